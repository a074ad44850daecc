/*
 * Runs audio blocks through the processor and checks the modulation sources it derives from played
 * MIDI and from the input level. The MIDI tests send events and read back mod wheel, velocity and
 * aftertouch, or measure the gain change a routed wheel causes. The envelope tests feed known
 * levels and compare the follower with a rise of 45 % and a fall of 8 % of the remaining distance
 * per sub-block. Readings are taken after a processed block, because sources are updated while one
 * runs.
 */
#include "ModulationRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vellicor::test;

namespace
{
using juce::MidiMessage;

// The case table and publishedPerformance fill this by position, so reordering the fields means
// reordering every braced triple below.
struct Performance
{
    float modWheel;
    float velocity;
    float aftertouch;
};

Performance publishedPerformance (const ModulationRig& rig)
{
    return { rig.source (vellicor::modWheelSource), rig.source (vellicor::velocitySource),
             rig.source (vellicor::aftertouchSource) };
}

// Fills every channel of the rig's block with a constant level.
void fillBlock (ModulationRig& rig, float level)
{
    for (int ch = 0; ch < rig.block.getNumChannels(); ++ch)
        juce::FloatVectorOperations::fill (rig.block.getWritePointer (ch), level, rig.block.getNumSamples());
}
} // namespace

TEST (PerformanceSources, CaptureTheLastValueOfEachKindFromAnyChannel)
{
    struct Case
    {
        const char* name;
        std::vector<MidiMessage> events;
        Performance expected;
    };
    const Case cases[] = {
        { "mod wheel", { MidiMessage::controllerEvent (1, 1, 64) }, { 64.0f / 127.0f, 0.0f, 0.0f } },
        { "mod wheel on channel 16", { MidiMessage::controllerEvent (16, 1, 127) }, { 1.0f, 0.0f, 0.0f } },
        { "other controllers", { MidiMessage::controllerEvent (1, 2, 100), MidiMessage::controllerEvent (1, 11, 90) }, { 0.0f, 0.0f, 0.0f } },
        { "pitch bend", { MidiMessage::pitchWheel (1, 16383) }, { 0.0f, 0.0f, 0.0f } },
        { "note-on", { MidiMessage::noteOn (3, 60, (juce::uint8) 64) }, { 0.0f, 64.0f / 127.0f, 0.0f } },
        { "note-on with velocity 0",
          { MidiMessage::noteOn (1, 60, (juce::uint8) 64), MidiMessage::noteOn (1, 60, (juce::uint8) 0) },
          { 0.0f, 64.0f / 127.0f, 0.0f } },
        { "note-off",
          { MidiMessage::noteOn (1, 60, (juce::uint8) 64), MidiMessage::noteOff (1, 60, (juce::uint8) 100) },
          { 0.0f, 64.0f / 127.0f, 0.0f } },
        { "key pressure", { MidiMessage::aftertouchChange (2, 72, 100) }, { 0.0f, 0.0f, 100.0f / 127.0f } },
        { "channel pressure", { MidiMessage::channelPressureChange (5, 50) }, { 0.0f, 0.0f, 50.0f / 127.0f } },
        { "last of a kind wins",
          { MidiMessage::controllerEvent (1, 1, 100), MidiMessage::aftertouchChange (1, 60, 100),
            MidiMessage::noteOn (1, 60, (juce::uint8) 127), MidiMessage::controllerEvent (9, 1, 20),
            MidiMessage::noteOn (1, 64, (juce::uint8) 10), MidiMessage::channelPressureChange (1, 30) },
          { 20.0f / 127.0f, 10.0f / 127.0f, 30.0f / 127.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ModulationRig rig;
        juce::MidiBuffer midi;
        // Each event gets its own sample position, so the order in the table is the order the
        // processor sees, which the "last of a kind wins" case depends on.
        int position = 0;
        for (const auto& event : c.events)
            midi.addEvent (event, position++);

        rig.runBlock (midi);
        const auto published = publishedPerformance (rig);
        EXPECT_FLOAT_EQ (published.modWheel, c.expected.modWheel);
        EXPECT_FLOAT_EQ (published.velocity, c.expected.velocity);
        EXPECT_FLOAT_EQ (published.aftertouch, c.expected.aftertouch);
        EXPECT_EQ (midi.getNumEvents(), (int) c.events.size()); // MIDI is read, never consumed
    }
}

TEST (PerformanceSources, HoldUntilTheNextMessageAndAcrossPrepareToPlay)
{
    ModulationRig rig;
    juce::MidiBuffer midi;
    midi.addEvent (MidiMessage::controllerEvent (1, 1, 127), 0);
    midi.addEvent (MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);
    midi.addEvent (MidiMessage::channelPressureChange (1, 127), 0);
    rig.runBlock (midi);
    rig.runBlocks (3000);

    // Rate and block size both change here, and one more block runs before the reading, so the
    // held values have to survive the new preparation and the next update. Exact comparison works
    // because 127 / 127 is exactly 1.
    rig.processor.prepareToPlay (44100.0, 64);
    rig.runBlock();

    const auto published = publishedPerformance (rig);
    EXPECT_EQ (published.modWheel, 1.0f);
    EXPECT_EQ (published.velocity, 1.0f);
    EXPECT_EQ (published.aftertouch, 1.0f);
}

// Events are not placed at their sample position: a controller at the end of a block already
// acts on its first sub-block. Measured through Master Output at 0 % master mix, which makes the
// output the dry input times the output gain.
TEST (PerformanceSources, ApplyFromTheFirstSubBlockOfTheirBlock)
{
    // With 256 samples the block holds sixteen sub-blocks of 16, so an event at sample 255 lies in
    // the last one and an early effect can be told from a late one.
    ModulationRig rig (48000.0, 256);
    rig.set ("limiterMode", 0.0f);
    rig.set ("masterMix", 0.0f);
    rig.route (0, modWheelItem, destinationItem ("masterOutput"), -100.0f);

    // Reference block with the wheel still at 0: the route adds nothing, and the last sample comes
    // out at the input's 0.5.
    fillBlock (rig, 0.5f);
    rig.runBlockAsFilled();
    EXPECT_NEAR (rig.block.getSample (0, 255), 0.5f, 1.0e-6f);

    juce::MidiBuffer midi;
    midi.addEvent (MidiMessage::controllerEvent (1, 1, 127), 255);
    fillBlock (rig, 0.5f);
    rig.harness.processBlock (rig.block, midi);

    // -18 dB from the first sub-block on: past the limiter's look-ahead delay, the output
    // starts with the first input sample of this block.
    const float expected = 0.5f * juce::Decibels::decibelsToGain (-18.0f);

    // Samples before the latency still belong to the previous block, so they are skipped. From
    // there on 0.5 times about 0.126 gives about 0.063.
    for (int i = rig.processor.getLatencySamples(); i < 256; ++i)
        ASSERT_NEAR (rig.block.getSample (0, i), expected, 1.0e-5f) << "sample " << i;
}

TEST (InputEnvelope, RisesFastAndFallsSlowlyPerSubBlock)
{
    ModulationRig rig;
    // From 0 towards 1 the first step gives 0.45, the second 0.45 + 0.55 * 0.45 = 0.6975. Two
    // silent steps leave about 0.590, and the last step moves 8 % of the way down to 0.5, to about
    // 0.583.
    const std::pair<float, float> steps[] = {
        { 1.0f, 0.45f },
        { 1.0f, 0.6975f },
        { 0.0f, 0.6975f * 0.92f },
        { 0.0f, 0.6975f * 0.92f * 0.92f },
        { 0.5f, 0.6975f * 0.92f * 0.92f + (0.5f - 0.6975f * 0.92f * 0.92f) * 0.08f }, // below: still falling
    };

    for (const auto& [level, expected] : steps)
    {
        fillBlock (rig, level);
        rig.runBlockAsFilled();
        EXPECT_NEAR (rig.source (vellicor::inputEnvelopeSource), expected, 1.0e-6f);
    }

    // Unlike the performance sources, the envelope starts again from 0 after preparing. Ordinary
    // falling would still leave about 0.54 after one sub-block, so an exact 0 can only come from
    // the reset.
    rig.processor.prepareToPlay (48000.0, 16);
    rig.runBlock();
    EXPECT_EQ (rig.source (vellicor::inputEnvelopeSource), 0.0f);
}

TEST (InputEnvelope, FollowsTheLargestMagnitudeOfAnyChannelUpToFullScale)
{
    struct Case
    {
        const char* name;
        int channels;
        int channel;
        int sample;
        float level;
        float expected;
        int blockSize = 16;
    };
    // Each case puts a single peak into silence, and a new harness starts the envelope at 0, so
    // the result is 0.45 times the peak limited to 1: a peak of 2.0 gives 0.45, one of 0.5 gives
    // 0.225. The 7-sample block is shorter than a sub-block but still counts as one full step.
    const Case cases[] = {
        { "negative peak", 2, 0, 5, -1.0f, 0.45f },
        { "right channel only", 2, 1, 15, 1.0f, 0.45f },
        { "over full scale", 2, 0, 0, 2.0f, 0.45f },
        { "half scale", 2, 1, 8, 0.5f, 0.225f },
        { "mono", 1, 0, 7, 1.0f, 0.45f },
        { "last sample of a short block", 2, 1, 6, 0.5f, 0.225f, 7 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorHarness harness (48000.0, 16, c.channels);
        juce::AudioBuffer<float> block (c.channels, c.blockSize);
        block.clear();
        block.setSample (c.channel, c.sample, c.level);
        harness.processBlock (block);
        EXPECT_NEAR (harness.processor->modulation.sourceValues[vellicor::inputEnvelopeSource].load(), c.expected, 1.0e-6f);
    }
}

// A host may hand a stereo-configured plug-in a buffer with one channel; the envelope then follows
// that channel alone, never what an earlier block left in the other half of the dry copy.
TEST (InputEnvelope, IgnoresDryChannelsTheBlockDidNotBring)
{
    ProcessorHarness harness (48000.0, 16, 2);
    auto loud = makeSine (2, 16, 1000.0, 48000.0, 1.0f);
    harness.processBlock (loud);

    juce::AudioBuffer<float> silentMono (1, 16);
    for (int block = 0; block < 200; ++block)
    {
        // Processing writes its output into the same buffer, so it has to be silenced again before
        // every block.
        silentMono.clear();
        harness.processBlock (silentMono);
    }

    // Falling by 8 % per sub-block from at most 1, 200 silent sub-blocks leave next to nothing.
    EXPECT_LT (harness.processor->modulation.sourceValues[vellicor::inputEnvelopeSource].load(), 1.0e-6f);
}
