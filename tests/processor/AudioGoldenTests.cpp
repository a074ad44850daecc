#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

// The exact output of a busy session: a randomised patch with routes from the performance
// sources, a playing transport, notes, pitch bend, the mod wheel and pressure, in blocks of an odd
// size. Any change to what the plug-in plays shows up here as a different checksum; when such a
// change is intended, the fixture gets the checksum the failure prints. Compilers and
// instrumentation round differently, so the instrumented builds leave this suite out.
namespace
{
using namespace vellicor::test;

juce::uint64 checksumOf (const juce::AudioBuffer<float>& buffer, juce::uint64 hash)
{
    // FNV-1a over the samples' bit patterns.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const auto* bytes = reinterpret_cast<const juce::uint8*> (buffer.getReadPointer (ch));

        for (size_t i = 0; i < (size_t) buffer.getNumSamples() * sizeof (float); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }

    return hash;
}

juce::MidiBuffer performanceFor (int block, int blockSize)
{
    juce::MidiBuffer midi;
    const int note = 48 + (block * 7) % 24;

    if (block % 8 == 0)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (40 + block % 80)), blockSize / 3);
    if (block % 8 == 5)
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 17);
    if (block % 3 == 0)
        midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 977) % 16384), blockSize - 1);
    if (block % 4 == 1)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (block * 13) % 128), 5);
    if (block % 6 == 2)
        midi.addEvent (juce::MidiMessage::channelPressureChange (1, (block * 29) % 128), blockSize / 2);

    return midi;
}
} // namespace

TEST (AudioGolden, ABusySessionPlaysTheSameSamplesAsBefore)
{
    constexpr int blockSize = 480;
    ProcessorHarness harness (48000.0, blockSize);
    auto& processor = *harness.processor;

    processor.randomiseAll();
    harness.setPlain ("limiterMode", 3.0f);

    const int routes[][3] { { 9, 2, 40 }, { 10, 12, -30 }, { 11, 16, 25 }, { 3, 1, 20 } }; // source, destination, depth
    for (int slot = 0; slot < 4; ++slot)
    {
        harness.setPlain (VellicorAudioProcessor::modID (20 + slot, "Enabled"), 1.0f);
        harness.setPlain (VellicorAudioProcessor::modID (20 + slot, "Source"), (float) routes[slot][0]);
        harness.setPlain (VellicorAudioProcessor::modID (20 + slot, "Destination"), (float) routes[slot][1]);
        harness.setPlain (VellicorAudioProcessor::modID (20 + slot, "Depth"), (float) routes[slot][2]);
    }

    harness.playHead.hasPosition = true;
    const auto input = makeNoise (2, blockSize * 200, 7, 0.3f);
    juce::uint64 checksum = 14695981039346656037ull;
    float peak = 0.0f;

    for (int block = 0; block < 200; ++block)
    {
        harness.playHead.setTransport (true, block * blockSize / 48000.0 * 2.0, 120.0);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input, ch, block * blockSize, blockSize);

        auto midi = performanceFor (block, blockSize);
        harness.processBlock (buffer, midi);
        checksum = checksumOf (buffer, checksum);
        peak = juce::jmax (peak, peakOf (buffer));
        ASSERT_TRUE (allFinite (buffer)) << "block " << block;
    }

    EXPECT_GT (peak, 0.05f) << "the session must be heard for its checksum to mean anything";

    const auto fixture = juce::File (VELLICOR_PROCESSOR_FIXTURES).getChildFile ("busy-session-checksum.txt");
    const auto actual = juce::String::toHexString ((juce::int64) checksum);
    EXPECT_EQ (fixture.loadFileAsString().trim(), actual) << "the checksum of the output now is " << actual;
}
