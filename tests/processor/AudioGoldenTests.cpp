#include "support/ProcessorHarness.h"
#include "support/RecordedAudio.h"

#include <gtest/gtest.h>

// The output of a busy session: a randomised patch with routes from the performance sources, a
// playing transport, notes, pitch bend, the mod wheel and pressure, in blocks of an odd size. It
// is compared with a recording (per-block levels and short excerpts) and a failure says how far
// off it is; when a change of sound is intended, record the fixture afresh (see RecordedAudio.h).
namespace
{
using namespace vellicor::test;

// Another compiler or an instrumented build rounds differently, and the feedback loops carry that
// rounding along; it stays far below this, while any change of behaviour is far above it.
constexpr double roundingTolerance = 1.0e-5;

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

    // Recorded before the resonator's drive could run clean: the session plays the Classic drive.
    processor.batchEdits.randomiseAll();
    harness.setPlain ("limiterMode", 3.0f);
    harness.setPlain ("driveQuality", 0.0f);

    const int routes[][3] { { 9, 2, 40 }, { 10, 12, -30 }, { 11, 16, 25 }, { 3, 1, 20 } }; // source, destination, depth
    for (int slot = 0; slot < 4; ++slot)
    {
        harness.setPlain (vellicor::modID (20 + slot, "Enabled"), 1.0f);
        harness.setPlain (vellicor::modID (20 + slot, "Source"), (float) routes[slot][0]);
        harness.setPlain (vellicor::modID (20 + slot, "Destination"), (float) routes[slot][1]);
        harness.setPlain (vellicor::modID (20 + slot, "Depth"), (float) routes[slot][2]);
    }

    harness.playHead.hasPosition = true;
    const auto input = makeNoise (2, blockSize * 200, 7, 0.3f);
    juce::AudioBuffer<float> output (2, blockSize * 200);
    float peak = 0.0f;

    for (int block = 0; block < 200; ++block)
    {
        harness.playHead.setTransport (true, block * blockSize / 48000.0 * 2.0, 120.0);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input, ch, block * blockSize, blockSize);

        auto midi = performanceFor (block, blockSize);
        harness.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, block * blockSize, buffer, ch, 0, blockSize);
        peak = juce::jmax (peak, peakOf (buffer));
        ASSERT_TRUE (allFinite (buffer)) << "block " << block;
    }

    EXPECT_GT (peak, 0.05f) << "the session must be heard for its recording to mean anything";

    const auto fixture = juce::File (VELLICOR_PROCESSOR_FIXTURES).getChildFile ("busy-session.json");
    const auto difference = compareWithRecording (fixture, "busy session", output, { blockSize, 64, 24000 });
    EXPECT_EQ (difference.problem, juce::String());
    EXPECT_LE (difference.largest, roundingTolerance) << "largest difference at " << difference.where;
}
