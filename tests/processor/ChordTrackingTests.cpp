#include "support/MidiNotes.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// The resonator ringing in every held note, heard through processBlock: the spectrum of its
// impulse response shows each note's group of modes, and its level and steps show how a chord
// change sounds.
namespace
{
using namespace vellicor::test;
using juce::MidiMessage;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;


// Only the resonator sounds, tracking the keys, with long-ringing narrow modes.
void soloResonator (ProcessorHarness& harness, float modesItem, bool chord = true)
{
    harness.setPlain ("limiterMode", 0.0f);
    harness.setPlain ("masterMix", 100.0f);
    harness.setPlain ("combMix", 0.0f);
    harness.setPlain ("resKeyTrack", 1.0f);
    harness.setPlain ("resChord", chord ? 1.0f : 0.0f);
    harness.setPlain ("resModes", modesItem);
    harness.setPlain ("resDecay", 2.0f);
    harness.setPlain ("resQ", 4.0f);
}

constexpr float eightModes = 5.0f; // the "Resonator Modes" item

juce::AudioBuffer<float> silentBlock()
{
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    return block;
}

// Each step's messages go out in a block of their own, 10.7 ms apart; then the chord settles
// (past the gathering of released notes and the modes' glides).
void play (ProcessorHarness& harness, const std::vector<std::vector<MidiMessage>>& steps)
{
    for (const auto& step : steps)
    {
        juce::MidiBuffer midi;
        for (size_t i = 0; i < step.size(); ++i)
            midi.addEvent (step[i], (int) i);

        auto block = silentBlock();
        harness.processBlock (block, midi);
    }

    for (int i = 0; i < 16; ++i)
    {
        auto block = silentBlock();
        harness.processBlock (block);
    }
}

juce::AudioBuffer<float> impulseResponse (ProcessorHarness& harness)
{
    auto response = makeImpulse (2, blockSize * 26, 0, 0.5f);
    harness.process (response);
    return response;
}

// The Hann-windowed spectrum's magnitude at one frequency.
double magnitudeAt (const float* x, int n, double hz)
{
    std::complex<double> sum;
    const std::complex<double> turn = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * hz / rate);
    std::complex<double> phase = 1.0;

    for (int i = 0; i < n; ++i, phase *= turn)
        sum += phase * (double) x[i] * (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / n));

    return std::abs (sum);
}

struct Peak
{
    double hz, magnitude;
};

// The strongest frequency within a fraction (3 %) of hz.
Peak peakNear (const float* x, int n, double hz, double within = 0.03)
{
    Peak best { hz, 0.0 };
    for (double f = hz * (1.0 - within); f <= hz * (1.0 + within); f += hz * 0.0005)
        if (const double m = magnitudeAt (x, n, f); m > best.magnitude)
            best = { f, m };
    return best;
}

struct ChordCase
{
    const char* name;
    std::vector<std::vector<MidiMessage>> steps;
    std::vector<float> ringing;  // peaks the response must have
    std::vector<float> silent;   // frequencies with no mode on them
    std::vector<std::pair<const char*, float>> settings {};
    float spreadCents = 0.0f;
};
} // namespace

TEST (ChordTracking, EveryHeldNoteRingsInItsOwnGroupOfModes)
{
    const float a3 = noteHz (57), cs4 = noteHz (61), d4 = noteHz (62), e4 = noteHz (64), fs4 = noteHz (66);
    const float stretched = std::pow (2.0f, 1.18f); // the second partial at harmonicity +100 %

    const ChordCase cases[] {
        { "A3 C#4 E4: fundamentals and second partials", { { on (57), on (61), on (64) } },
          { a3, cs4, e4, 2 * a3, 2 * cs4, 2 * e4 }, { noteHz (60), noteHz (66) } },
        { "a fourth note: two modes each", { { on (57), on (61), on (64) }, { on (62) } },
          { a3, cs4, d4, e4, 2 * a3, 2 * cs4, 2 * d4, 2 * e4 }, { 3 * d4 } },
        { "releasing C#4 hands its modes to the others", { { on (57), on (61), on (64) }, { off (61) } },
          { a3, e4, 2 * a3, 2 * e4, 4 * a3 }, { cs4, 2 * cs4 } },
        { "a voicing change moves one note", { { on (57), on (61), on (64) }, { off (64), on (66) } },
          { a3, cs4, fs4, 2 * a3, 2 * fs4 }, { e4 } },
        { "nine notes on eight modes: the eight most recent, a mode each",
          { { on (45), on (58), on (59), on (60), on (61), on (62), on (63), on (64), on (65) } },
          { noteHz (58), noteHz (61), noteHz (65) }, { noteHz (45), 2 * noteHz (45), 2 * noteHz (58) } },
        { "let go note by note, the chord rings on", { { on (57), on (61), on (64) }, { off (64) }, { off (57) }, { off (61) } },
          { a3, cs4, e4, 2 * a3, 2 * cs4, 2 * e4 }, {} },
        { "transposed an octave down", { { on (57), on (61), on (64) } }, { a3 / 2, cs4 / 2, e4 / 2 }, { noteHz (60) }, { { "keyTranspose", -12.0f } } },
        { "bent two semitones up", { { on (57), on (61), on (64), MidiMessage::pitchWheel (1, 16383) } },
          { noteHz (59), noteHz (63), noteHz (66) }, { a3 }, {} },
        { "harmonicity stretches each group's partials", { { on (57), on (61), on (64) } },
          { a3, cs4, e4, stretched * a3, stretched * cs4, stretched * e4 }, { 2 * a3, 2 * e4 }, { { "resHarmonicity", 100.0f } } },
        { "spread detunes every note", { { on (57), on (61), on (64) } }, { a3, cs4, e4 }, {}, { { "resSpread", 100.0f } }, 100.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness harness (rate, blockSize);
        soloResonator (harness, eightModes);
        for (const auto& [id, value] : c.settings)
            harness.setPlain (id, value);

        play (harness, c.steps);
        const auto response = impulseResponse (harness);
        const int n = blockSize * 24;

        for (int ch = 0; ch < 2; ++ch)
        {
            SCOPED_TRACE (ch == 0 ? "left" : "right");
            const float* x = response.getReadPointer (ch) + blockSize;
            const double detune = std::exp2 ((ch == 0 ? -0.5 : 0.5) * c.spreadCents / 1200.0);

            double strongest = 0.0;
            for (const float hz : c.ringing)
            {
                const auto peak = peakNear (x, n, hz * detune);
                strongest = std::max (strongest, peak.magnitude);
                EXPECT_NEAR (peak.hz, hz * detune, 0.01 * hz) << hz << " Hz";
            }

            for (const float hz : c.ringing)
                EXPECT_GT (magnitudeAt (x, n, hz * detune), 0.03 * strongest) << hz << " Hz rings";

            for (const float hz : c.silent)
                EXPECT_LT (magnitudeAt (x, n, hz * detune), 0.01 * strongest) << hz << " Hz is silent";
        }
    }
}

// The editor reads the chord's notes from the processor: the notes while the chord plays, and all
// NaN again once the resonator goes back to one pitch.
TEST (ChordTracking, TheEditorSeesTheNotesOnlyWhileTheChordPlays)
{
    ProcessorHarness harness (rate, blockSize);
    soloResonator (harness, eightModes);

    const auto published = [&harness]
    {
        std::vector<float> notes;
        for (const auto& note : harness.processor->playedChordNotes)
            notes.push_back (note.load());
        return notes;
    };
    const auto isNaN = [] (float x) { return std::isnan (x); };

    auto notes = published();
    EXPECT_TRUE (std::all_of (notes.begin(), notes.end(), isNaN)) << "nothing played yet";

    play (harness, { { on (57), on (61), on (64) } });
    notes = published();
    EXPECT_EQ (std::vector<float> (notes.begin(), notes.begin() + 3), (std::vector<float> { 57.0f, 61.0f, 64.0f }));
    EXPECT_TRUE (std::all_of (notes.begin() + 3, notes.end(), isNaN));

    harness.setPlain ("resChord", 0.0f);
    play (harness, {});
    notes = published();
    EXPECT_TRUE (std::all_of (notes.begin(), notes.end(), isNaN)) << "one pitch again";

    harness.setPlain ("resChord", 1.0f);
    play (harness, { { on (62) } });
    notes = published();
    EXPECT_FALSE (std::isnan (notes[0])) << "a chord again after the switch came back";
}

// Resonator Chord acts only while the resonator tracks the keys: otherwise the output is the same,
// sample for sample, as with the switch off.
TEST (ChordTracking, WithoutKeyTrackingTheSwitchChangesNothing)
{
    const auto render = [] (bool chord)
    {
        ProcessorHarness harness (rate, blockSize);
        soloResonator (harness, eightModes, chord);
        harness.setPlain ("resKeyTrack", 0.0f);
        harness.setPlain ("combKeyTrack", 1.0f);
        harness.setPlain ("combMix", 60.0f);
        play (harness, { { on (57), on (61), on (64) } });
        auto noise = makeNoise (2, blockSize * 8, 5, 0.3f);
        harness.process (noise);
        return noise;
    };

    const auto off = render (false), on = render (true);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < off.getNumSamples(); ++i)
            ASSERT_EQ (off.getSample (ch, i), on.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

// The matrix moves every note of the chord by the ratio it moves the single pitch by.
TEST (ChordTracking, TheMatrixScalesEveryNoteAsItScalesTheSinglePitch)
{
    const auto peaksOf = [] (bool chord, std::vector<float> expected, double within)
    {
        ProcessorHarness harness (rate, blockSize);
        soloResonator (harness, eightModes, chord);
        harness.setPlain (vellicor::modID (0, "Enabled"), 1.0f);
        harness.setPlain (vellicor::modID (0, "Source"), (float) vellicor::modWheelSource + 1.0f);
        harness.setPlain (vellicor::modID (0, "Destination"), (float) vellicor::Destination::resFrequency + 1.0f);
        harness.setPlain (vellicor::modID (0, "Depth"), 3.0f);
        play (harness, { { MidiMessage::controllerEvent (1, 1, 127), on (57), on (64) } });

        const auto response = impulseResponse (harness);
        std::vector<double> found;
        for (const float hz : expected)
            found.push_back (peakNear (response.getReadPointer (0) + blockSize, blockSize * 24, hz, within).hz);
        return found;
    };

    // With "Last" priority the single pitch is E4; the route moves it up by a few semitones.
    const double ratio = peaksOf (false, { noteHz (64) }, 0.4)[0] / noteHz (64);
    ASSERT_GT (ratio, 1.03);

    const auto chord = peaksOf (true, { (float) (noteHz (57) * ratio), (float) (noteHz (64) * ratio) }, 0.03);
    EXPECT_NEAR (chord[0], noteHz (57) * ratio, 0.005 * chord[0]);
    EXPECT_NEAR (chord[1], noteHz (64) * ratio, 0.005 * chord[1]);
}

// The same noise through a chord of one to four notes stays within 3 dB of one note played as
// before chords existed, on four modes and on eight.
TEST (ChordTracking, AChordIsAsLoudAsOneNote)
{
    const auto rmsDb = [] (float modesItem, bool chord, std::vector<MidiMessage> notes)
    {
        ProcessorHarness harness (rate, blockSize);
        harness.setPlain ("limiterMode", 0.0f);
        harness.setPlain ("masterMix", 100.0f);
        harness.setPlain ("combMix", 0.0f);
        harness.setPlain ("resKeyTrack", 1.0f);
        harness.setPlain ("resChord", chord ? 1.0f : 0.0f);
        harness.setPlain ("resModes", modesItem);
        play (harness, { notes });

        auto noise = makeNoise (2, (int) rate * 2, 11, 0.1f);
        harness.process (noise);

        double sum = 0.0;
        const int from = (int) rate / 2;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = from; i < noise.getNumSamples(); ++i)
                sum += (double) noise.getSample (ch, i) * noise.getSample (ch, i);
        return 10.0 * std::log10 (sum / (2.0 * (noise.getNumSamples() - from)));
    };

    const std::vector<MidiMessage> chords[] { { on (57) }, { on (57), on (64) }, { on (57), on (61), on (64) },
                                              { on (57), on (61), on (64), on (67) } };

    for (const float modesItem : { 3.0f, eightModes })
    {
        SCOPED_TRACE (modesItem == eightModes ? "eight modes" : "four modes");
        const double oneNote = rmsDb (modesItem, false, { on (57) });

        for (const auto& notes : chords)
            EXPECT_NEAR (rmsDb (modesItem, true, notes), oneNote, 3.0) << notes.size() << " notes";
    }
}

namespace
{
// How much harder a change steps from one sample to the next than the ringing it changes: the
// largest step on either channel over the 40 ms from the block where the modes start to move,
// over the largest step of the same render without the change. The modes ring from a burst of
// noise; the change comes 64 ms after it.
float stepGrowth (bool chord, const std::vector<MidiMessage>& held, const std::vector<MidiMessage>& change, int movesInBlock)
{
    const auto largestStep = [&] (bool changed)
    {
        ProcessorHarness harness (rate, blockSize);
        soloResonator (harness, eightModes, chord);
        play (harness, { held });

        auto burst = makeNoise (2, blockSize * 4, 21, 0.3f);
        harness.process (burst);

        float largest = 0.0f, last0 = 0.0f, last1 = 0.0f;
        for (int block = 0; block < 6 + movesInBlock + 4; ++block)
        {
            juce::MidiBuffer midi;
            if (block == 6 && changed)
                for (size_t i = 0; i < change.size(); ++i)
                    midi.addEvent (change[i], (int) i);

            auto buffer = silentBlock();
            harness.processBlock (buffer, midi);

            for (int i = 0; i < blockSize; ++i)
            {
                if (block >= 6 + movesInBlock)
                    largest = std::max ({ largest, std::abs (buffer.getSample (0, i) - last0),
                                          std::abs (buffer.getSample (1, i) - last1) });
                last0 = buffer.getSample (0, i);
                last1 = buffer.getSample (1, i);
            }
        }

        return largest;
    };

    return largestStep (true) / largestStep (false);
}
} // namespace

// At glide 0 a chord change steps no harder from sample to sample than the same change of a
// single note did before chords existed: only the modes that change hands move, over the same
// ramp the single frequency takes, and a mode's ringing keeps its loudness when it changes hands.
TEST (ChordTracking, AChordChangeStepsNoHarderThanASingleNoteChange)
{
    struct Change
    {
        const char* name;
        std::vector<MidiMessage> chordHeld, singleHeld, change;
        int movesInBlock; // counted from the change's block: a release acts after the gathering time
    };

    const Change changes[] {
        { "E4 to F#4", { on (57), on (61), on (64) }, { on (64) }, { off (64), on (66) }, 0 },
        { "E4 added", { on (57), on (61) }, { on (61) }, { on (64) }, 0 },
        { "E4 released", { on (57), on (61), on (64) }, { on (61), on (64) }, { off (64) }, 5 },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        const float chord = stepGrowth (true, c.chordHeld, c.change, c.movesInBlock);
        const float single = stepGrowth (false, c.singleHeld, c.change, 0); // a single note moves at once
        EXPECT_LE (chord, single);
    }
}
