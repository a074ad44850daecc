#include "support/MidiNotes.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Playing the comb's and the resonator's pitch from MIDI notes, heard in the output: the comb's
// echo period and the resonator's ringing frequency are measured from an impulse response.
namespace
{
using namespace vellicor::test;
using juce::MidiMessage;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

enum class Stage
{
    comb,
    resonator
};

void PrintTo (Stage stage, std::ostream* os) { *os << (stage == Stage::comb ? "comb" : "resonator"); }

// Only the measured stage sounds, as a clean, long-ringing tone.
void soloStage (ProcessorHarness& harness, Stage stage)
{
    harness.setPlain ("limiterMode", 0.0f);
    harness.setPlain ("masterMix", 100.0f);

    if (stage == Stage::comb)
    {
        harness.setPlain ("combKeyTrack", 1.0f);
        harness.setPlain ("combFeedback", 95.0f);
        harness.setPlain ("combDamping", 0.0f);
        harness.setPlain ("combHighCut", 20000.0f);
        harness.setPlain ("resMix", 0.0f);
    }
    else
    {
        harness.setPlain ("resKeyTrack", 1.0f);
        harness.setPlain ("resModes", 0.0f);
        harness.setPlain ("resDecay", 2.0f);
        harness.setPlain ("resQ", 4.0f);
        harness.setPlain ("combMix", 0.0f);
    }
}

// The strongest period of the signal between 50 Hz and 4 kHz, by autocorrelation with a
// parabola through the peak, as a frequency.
float pitchOf (const float* samples, int numSamples)
{
    const int shortest = (int) (rate / 4000.0), longest = (int) (rate / 50.0);
    std::vector<double> correlation ((size_t) longest + 2, 0.0);

    for (int lag = shortest - 1; lag <= longest + 1; ++lag)
        for (int i = 0; i + lag < numSamples; ++i)
            correlation[(size_t) lag] += (double) samples[i] * samples[i + lag];

    int best = shortest;
    for (int lag = shortest; lag <= longest; ++lag)
        if (correlation[(size_t) lag] > correlation[(size_t) best])
            best = lag;

    const double a = correlation[(size_t) best - 1], b = correlation[(size_t) best], c = correlation[(size_t) best + 1];
    const double offset = 0.5 * (a - c) / (a - 2.0 * b + c);
    return (float) (rate / (best + offset));
}

// How the host hands the notes over.
enum class Delivery
{
    inABlock,          // at the start of a block of silence
    pastTheBlocksEnd,  // placed by the host after the last sample of the block
    inAnEmptyBlock,    // with a block of no samples, as hosts send between audio blocks
    thenPrepareAgain   // in a block, after which the host prepares the plug-in again
};

// Sends the events as the delivery says, lets the stage settle, then measures its response to an
// impulse.
float playedPitch (ProcessorHarness& harness, const std::vector<MidiMessage>& events,
                   Delivery delivery = Delivery::inABlock)
{
    juce::MidiBuffer midi;
    const int firstPosition = delivery == Delivery::pastTheBlocksEnd ? blockSize + 10 : 0;
    for (size_t i = 0; i < events.size(); ++i)
        midi.addEvent (events[i], firstPosition + (int) i);

    juce::AudioBuffer<float> silence (2, delivery == Delivery::inAnEmptyBlock ? 0 : blockSize);
    silence.clear();
    harness.processBlock (silence, midi);

    if (delivery == Delivery::thenPrepareAgain)
        harness.processor->prepareToPlay (rate, blockSize);

    silence.setSize (2, blockSize);

    for (int i = 0; i < 8; ++i)
    {
        silence.clear();
        harness.processBlock (silence);
    }

    auto response = makeImpulse (2, blockSize * 16, 0, 0.5f);
    harness.process (response);
    return pitchOf (response.getReadPointer (0) + blockSize, blockSize * 12);
}


struct Sequence
{
    const char* name;
    std::vector<MidiMessage> events;
    float transpose;
    float expectedNote;
    Delivery delivery = Delivery::inABlock;
};
} // namespace

class KeyTracking : public ::testing::TestWithParam<Stage>
{
};

TEST_P (KeyTracking, TheStagePlaysTheMostRecentHeldNote)
{
    const Sequence sequences[] {
        { "one note", { on (60) }, 0.0f, 60.0f },
        { "legato overlap", { on (60), on (67) }, 0.0f, 67.0f },
        { "release returns to the previous note", { on (60), on (67), off (67) }, 0.0f, 60.0f },
        { "released notes keep the last pitch", { on (62), off (62) }, 0.0f, 62.0f },
        { "bend up to the end of two semitones", { on (60), MidiMessage::pitchWheel (1, 16383) }, 0.0f, 62.0f },
        { "bend down to the end", { on (60), MidiMessage::pitchWheel (1, 0) }, 0.0f, 58.0f },
        { "transpose an octave down", { on (76) }, -12.0f, 64.0f },
        { "a note placed past the block's end", { on (65) }, 0.0f, 65.0f, Delivery::pastTheBlocksEnd },
        { "a bend placed past the block's end", { on (60), MidiMessage::pitchWheel (1, 0) }, 0.0f, 58.0f,
          Delivery::pastTheBlocksEnd },
        { "a note sent with an empty block", { on (63) }, 0.0f, 63.0f, Delivery::inAnEmptyBlock },
        // Preparing forgets the played note: the knob's 220 Hz (A3) plays until the next note.
        { "prepared again after a note", { on (72) }, 0.0f, 57.0f, Delivery::thenPrepareAgain },
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE (sequence.name);
        ProcessorHarness harness (rate, blockSize);
        soloStage (harness, GetParam());
        harness.setPlain ("keyTranspose", sequence.transpose);

        const float hz = playedPitch (harness, sequence.events, sequence.delivery);
        EXPECT_NEAR (hz, noteHz (sequence.expectedNote), 0.01f * hz); // a sixth of a semitone
    }
}

// Until a note comes, a tracking stage plays its own frequency; so does a stage that does not
// track while notes play.
TEST_P (KeyTracking, WithoutANoteOrWithTrackingOffTheKnobsFrequencyPlays)
{
    const auto frequencyID = GetParam() == Stage::comb ? "combFrequency" : "resFrequency";
    const auto trackingID = GetParam() == Stage::comb ? "combKeyTrack" : "resKeyTrack";

    for (const bool tracking : { true, false })
    {
        SCOPED_TRACE (tracking ? "tracking, no note" : "tracking off, a note");
        ProcessorHarness harness (rate, blockSize);
        soloStage (harness, GetParam());
        harness.setPlain (trackingID, tracking ? 1.0f : 0.0f);
        harness.setPlain (frequencyID, 330.0f);

        const float hz = playedPitch (harness, tracking ? std::vector<MidiMessage> {} : std::vector<MidiMessage> { on (45) });
        EXPECT_NEAR (hz, 330.0f, 3.3f);
    }
}

INSTANTIATE_TEST_SUITE_P (Stages, KeyTracking, ::testing::Values (Stage::comb, Stage::resonator),
                          [] (const ::testing::TestParamInfo<Stage>& testCase)
                          { return testCase.param == Stage::comb ? "Comb" : "Resonator"; });

// A glide covers the interval in the glide time: halfway (in pitch) at half the time, there at the
// end, as the published tracked frequency shows block by block.
TEST (KeyTrackingGlide, ReachesTheNewNoteInTheGlideTime)
{
    ProcessorHarness harness (rate, 480); // 10 ms blocks
    harness.setPlain ("combKeyTrack", 1.0f);
    harness.setPlain ("keyGlide", 200.0f);

    juce::AudioBuffer<float> block (2, 480);
    const auto play = [&] (std::vector<MidiMessage> events)
    {
        juce::MidiBuffer midi;
        for (auto& event : events)
            midi.addEvent (event, 0);
        block.clear();
        harness.processBlock (block, midi);
        return harness.processor->trackedFrequencies[0].load();
    };

    EXPECT_NEAR (play ({ on (57) }), noteHz (57.0f), 0.01f) << "the first note has nothing to glide from";

    std::vector<float> heard;
    heard.push_back (play ({ on (69) }));
    for (int i = 1; i < 25; ++i)
        heard.push_back (play ({}));

    // Each block publishes the pitch of its last sub-block: block k (10 ms) started at k × 10 ms.
    const auto noteAt = [] (float hz) { return 69.0f + 12.0f * std::log2 (hz / 440.0f); };
    EXPECT_NEAR (noteAt (heard[9]), 57.0f + 12.0f * (99.0f / 100.0f) / 2.0f, 0.05f);
    EXPECT_LT (noteAt (heard[19]), 69.0f);
    EXPECT_NEAR (noteAt (heard[20]), 69.0f, 1.0e-3f);
    EXPECT_NEAR (noteAt (heard[24]), 69.0f, 1.0e-3f);
}

// A note in the middle of a block acts from the sub-block it falls in, exactly as when the host
// sends the same note at the start of a 16-sample block there.
TEST (KeyTrackingTiming, ANoteActsFromTheSubBlockItFallsIn)
{
    const auto render = [] (int size, int noteBlock, int notePosition)
    {
        ProcessorHarness harness (rate, size);
        soloStage (harness, Stage::comb);
        const auto input = makeNoise (2, 4096, 3, 0.3f);
        juce::AudioBuffer<float> output (2, 4096);

        for (int start = 0, b = 0; start < 4096; start += size, ++b)
        {
            juce::AudioBuffer<float> buffer (2, size);
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input, ch, start, size);

            juce::MidiBuffer midi;
            if (b == noteBlock)
                midi.addEvent (on (64), notePosition);

            harness.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, buffer, ch, 0, size);
        }

        return output;
    };

    const auto whole = render (512, 1, 300); // sample 812, in the sub-block starting at 800
    const auto split = render (16, 50, 12);  // the same sample, at the start of that sub-block's block
    const auto noNote = render (512, -1, 0);

    // The note must be heard, or the two renders would agree without showing anything.
    bool noteHeard = false;
    for (int i = 0; i < 4096 && ! noteHeard; ++i)
        noteHeard = whole.getSample (0, i) != noNote.getSample (0, i);
    ASSERT_TRUE (noteHeard);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (whole.getSample (ch, i), split.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

// A pitch-bend wheel learnt onto a knob goes on moving that knob while it bends the played pitch.
TEST (KeyTrackingBend, ALearntPitchBendMovesItsKnobAndBendsThePitch)
{
    ProcessorHarness harness (rate, blockSize);
    auto& processor = *harness.processor;
    harness.setPlain ("combKeyTrack", 1.0f);
    harness.setPlain ("keyBendRange", 12.0f);

    const int combMix = vellicor::learnableParameterIDs().indexOf ("combMix");
    processor.midiCc.setSlot (0, { 128, 0, combMix, false, false });

    juce::MidiBuffer midi;
    midi.addEvent (on (60), 0);
    midi.addEvent (MidiMessage::pitchWheel (1, 0), 1);
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    harness.processBlock (block, midi);

    EXPECT_NEAR (harness.plain ("combMix"), 0.0f, 1.0e-3f);
    EXPECT_NEAR (processor.trackedFrequencies[0].load(), noteHz (48.0f), 0.01f);
}

// Key Priority picks the held note the comb follows, heard in its echo period.
TEST (KeyTrackingPriority, TheCombFollowsTheNoteThePriorityPicks)
{
    struct PriorityCase
    {
        const char* name;
        float priorityItem; // "Last", "Lowest", "Highest"
        std::vector<MidiMessage> events;
        float expectedNote;
    };

    const PriorityCase cases[] {
        { "last", 0.0f, { on (64), on (67), on (60) }, 60.0f },
        { "lowest", 1.0f, { on (64), on (60), on (67) }, 60.0f },
        { "highest", 2.0f, { on (64), on (67), on (60) }, 67.0f },
        { "lowest, the lowest released", 1.0f, { on (64), on (60), on (67), off (60) }, 64.0f },
        { "highest, the highest released", 2.0f, { on (64), on (67), on (60), off (67) }, 64.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness harness (rate, blockSize);
        soloStage (harness, Stage::comb);
        harness.setPlain ("keyPriority", c.priorityItem);

        const float hz = playedPitch (harness, c.events);
        EXPECT_NEAR (hz, noteHz (c.expectedNote), 0.01f * hz);
    }
}
