#include "ProcessBlockRunner.h"
#include "support/HeaviestPatch.h"
#include "state/tree/BatchEditing.h"

namespace
{
void BM_ProcessBlockDefaultPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor&) {});
}

void BM_ProcessBlockHeaviestPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, vellicor::test::setHeaviestStages);
}
// A melody of quarter notes at 120 BPM (a new note every 47 blocks of 512 samples, 0.5 s), in the
// default patch (no glide). The two cases differ only in whether the stages follow the notes.
void playQuarterNotes (juce::MidiBuffer& midi, juce::int64 block)
{
    if (block % 47 == 0)
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + (int) ((block / 47 * 5) % 24), (juce::uint8) 100), 100);
}

void tracking (VellicorAudioProcessor& processor, bool on)
{
    vellicor::setPlainWithGesture (processor.parameters, vellicor::ParameterId::combKeyTrack, on ? 1.0f : 0.0f);
    vellicor::setPlainWithGesture (processor.parameters, vellicor::ParameterId::resKeyTrack, on ? 1.0f : 0.0f);
}

void BM_DefaultPatchMelodyNotTracked (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& p) { tracking (p, false); }, nullptr,
                                      playQuarterNotes);
}

void BM_DefaultPatchMelodyTracked (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& p) { tracking (p, true); }, nullptr,
                                      playQuarterNotes);
}

// The same melody gliding 400 ms from note to note: the stages' pitch moves most of the time, and
// each stage recomputes its filters whenever its frequency moves (as under frequency modulation).
void BM_DefaultPatchMelodyTrackedGliding (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& p)
    {
        tracking (p, true);
        vellicor::setPlainWithGesture (p.parameters, vellicor::ParameterId::keyGlide, 400.0f);
    }, nullptr, playQuarterNotes);
}

// A held chord in the default patch, the resonator ringing in it, against one held note: the
// chord only shares the same modes among its notes, so it should cost about as much.
void holdNotes (juce::MidiBuffer& midi, juce::int64 block, std::initializer_list<int> notes)
{
    if (block == 0)
        for (const int note : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
}

void resonatorChord (VellicorAudioProcessor& processor)
{
    tracking (processor, true);
    vellicor::setPlainWithGesture (processor.parameters, vellicor::ParameterId::resChord, 1.0f);
}

void BM_DefaultPatchChordOfOneNote (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, resonatorChord, nullptr,
                                      [] (juce::MidiBuffer& midi, juce::int64 block) { holdNotes (midi, block, { 57 }); });
}

void BM_DefaultPatchChordOfFourNotes (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, resonatorChord, nullptr, [] (juce::MidiBuffer& midi, juce::int64 block)
                                      { holdNotes (midi, block, { 57, 61, 64, 67 }); });
}
} // namespace

BENCHMARK (BM_ProcessBlockDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchMelodyNotTracked)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchMelodyTracked)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchMelodyTrackedGliding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchChordOfOneNote)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchChordOfFourNotes)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeaviestPatch)->Unit (benchmark::kMicrosecond);
