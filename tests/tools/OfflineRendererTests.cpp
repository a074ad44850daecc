/*
 * Runs the offline renderer on a probe processor whose output is known sample by sample, so that
 * latency compensation, MIDI timing, transport and stopping can be checked exactly. renderThrough
 * turns an input buffer into WAV bytes in memory, hands reader, writer and request to
 * renderOffline, and reads the written WAV back. Meanwhile the probe notes what reaches
 * processBlock, and the tests compare those notes and the returned audio with positions worked out
 * by hand. The probe's sample count starts at zero and is not reset, so each render needs a new
 * probe.
 */
#include "MidiFileLoading.h"
#include "OfflineRenderer.h"
#include "ToolTestSupport.h"

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace vellicor::render;
using namespace vellicor::test;

namespace
{
// A processor that delays its input by exactly the latency it reports and records what reaches
// processBlock: each MIDI event's absolute sample position and each block's play-head position.
class DelayProbe : public juce::AudioProcessor
{
public:
    // The line has one slot more than the latency, so the slot after the one being written holds
    // the sample from exactly that many samples ago. At latency 0 it is a single slot.
    explicit DelayProbe (int latency)
        : AudioProcessor (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                              .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          delayLine (2, latency + 1)
    {
        setLatencySamples (latency);
        // A new AudioBuffer is not zeroed, and the first `latency` outputs are read from slots
        // that have not been written yet.
        delayLine.clear();
    }

    using AudioProcessor::processBlock;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        // Event positions count from the start of their block; adding samplesSeen makes them
        // absolute. Offset 100 in the block that starts at 3900 is recorded as 4000.
        for (const auto event : midi)
            midiPositions.push_back ({ samplesSeen + event.samplePosition, event.getMessage() });

        // A play head may only be asked for its position during processBlock. A missing beat
        // position is stored as -1 so that it can't pass for beat zero; without a play head or a
        // position nothing is recorded.
        if (const auto* head = getPlayHead())
            if (const auto position = head->getPosition())
                transport.push_back ({ samplesSeen, position->getIsPlaying(), position->getPpqPosition().orFallback (-1.0) });

        const int size = delayLine.getNumSamples();
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            {
                // With latency 2 there are 3 slots: sample 5 goes into slot 2 while slot 0 still
                // holds sample 3, which goes out. The write must come first, or latency 0, where
                // both use the same slot, would return the previous sample.
                delayLine.setSample (ch, writeIndex, buffer.getSample (ch, i));
                buffer.setSample (ch, i, delayLine.getSample (ch, (writeIndex + 1) % size));
            }
            // Outside the channel loop, because the channels share one index.
            writeIndex = (writeIndex + 1) % size;
        }

        // Last, because the records above need the count as it stood at the start of the block.
        samplesSeen += buffer.getNumSamples();
    }

    struct MidiArrival
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    struct TransportSeen
    {
        juce::int64 blockStart;
        bool playing;
        double ppq;
    };

    std::vector<MidiArrival> midiPositions;
    std::vector<TransportSeen> transport;

    const juce::String getName() const override { return "DelayProbe"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::AudioBuffer<float> delayLine;
    int writeIndex = 0;
    juce::int64 samplesSeen = 0;
};

struct RenderedAudio
{
    juce::Result result = juce::Result::ok();
    juce::AudioBuffer<float> audio;
    RenderSummary summary;
};

// The output is read back even when the render failed, so a caller has to look at `result` before
// it relies on `audio`.
RenderedAudio renderThrough (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                             double sampleRate, const RenderRequest& request)
{
    const auto inputWav = wavBytes (input, sampleRate);
    auto reader = readerFor (inputWav);

    RenderedAudio rendered;
    juce::MemoryBlock outputWav;
    {
        // This scope destroys the writer, and with it the stream it owns, before outputWav is
        // read; only then are the header and the data complete. At 32 bits JUCE writes
        // floating-point samples, so the tests can compare for equality.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::MemoryOutputStream (outputWav, false), sampleRate,
                                 (unsigned int) input.getNumChannels(), 32, {}, 0));
        rendered.result = renderOffline (processor, *reader, *writer, request, rendered.summary);
    }

    auto outputReader = readerFor (outputWav);
    rendered.audio.setSize (input.getNumChannels(), (int) outputReader->lengthInSamples);
    outputReader->read (&rendered.audio, 0, rendered.audio.getNumSamples(), 0, true, true);
    return rendered;
}
} // namespace

// Aligned output means that the probe's first `latency` samples were dropped and that processing
// ran on past the tail by as many. With latency 72 and tail 480, 3000 input samples need 3552
// processed to give 3480 written.
TEST (OfflineRenderer, OutputIsInputPlusTailAndAlignedForAnyLatencyAndBlockSize)
{
    constexpr double rate = 48000.0;
    const auto input = makeNoise (2, 3000, 7);

    const struct
    {
        // Latencies shorter and longer than a block, one-sample blocks, no latency, no tail, and a
        // block of 4096 that is longer than the whole render.
        int latency, blockSize, tail;
    } cases[] = { { 72, 512, 480 }, { 72, 1, 10 }, { 100, 37, 0 }, { 0, 64, 64 }, { 1000, 256, 5 }, { 5, 4096, 100 } };

    for (const auto& c : cases)
    {
        DelayProbe probe (c.latency);
        RenderRequest request;
        request.blockSize = c.blockSize;
        request.tailSamples = c.tail;

        const auto rendered = renderThrough (probe, input, rate, request);
        const auto context = ::testing::Message() << "latency " << c.latency << ", block " << c.blockSize;
        ASSERT_TRUE (rendered.result.wasOk()) << context;
        ASSERT_EQ (rendered.audio.getNumSamples(), input.getNumSamples() + c.tail) << context;
        EXPECT_EQ (rendered.summary.samplesWritten, input.getNumSamples() + c.tail) << context;
        EXPECT_EQ (rendered.summary.latencySamples, c.latency) << context;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < rendered.audio.getNumSamples(); ++i)
            {
                // After the input the probe is fed silence, so the tail must be exactly zero.
                const float expected = i < input.getNumSamples() ? input.getSample (ch, i) : 0.0f;
                ASSERT_EQ (rendered.audio.getSample (ch, i), expected) << context << ", channel " << ch << ", sample " << i;
            }
    }
}

// Events keep to the input's timeline, so the probe's latency of 30 must not shift them. At 8000
// Hz tick 480 is 0.5 s, sample 4000; tick 1440 is one 60 BPM beat after the first second, so 2 s,
// sample 16000.
TEST (OfflineRenderer, MidiEventsArriveAtTheirSamplePositionsThroughTheFilesTempoMap)
{
    // 480 ticks per beat; 120 BPM for the first two beats (1 s), then 60 BPM.
    juce::MidiMessageSequence tempoTrack, notes;
    tempoTrack.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    tempoTrack.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 960.0);
    notes.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 480.0);    // 0.5 s
    notes.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 960.0);           // 1.0 s
    notes.addEvent (juce::MidiMessage::noteOff (1, 60), 1440.0);                     // 2.0 s
    notes.addEvent (juce::MidiMessage::controllerEvent (1, 1, 0), 4800.0);           // 8.0 s, after the render

    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);
    file.addTrack (tempoTrack);
    file.addTrack (notes);

    TemporaryFolder scratch;
    const auto midiFile = scratch.file ("notes.mid");
    {
        // Closed at the end of this scope, so the whole file is on disk before loadMidiFile opens
        // it.
        juce::FileOutputStream stream (midiFile);
        ASSERT_TRUE (file.writeTo (stream));
    }

    juce::MidiMessageSequence events;
    ASSERT_TRUE (loadMidiFile (midiFile, events).wasOk());

    constexpr double rate = 8000.0;
    DelayProbe probe (30);
    RenderRequest request;
    request.blockSize = 300; // none of the positions falls on a block boundary
    request.tailSamples = 8000;
    request.midi = &events;

    ASSERT_TRUE (renderThrough (probe, makeNoise (2, 16000, 3), rate, request).result.wasOk());

    // Input and tail end after 24000 samples, so the fourth event never arrives. Sample 16000 is
    // the first one after the input, so the note-off also shows that MIDI still flows during the
    // tail.
    ASSERT_EQ (probe.midiPositions.size(), 3u);
    EXPECT_EQ (probe.midiPositions[0].sample, 4000);
    EXPECT_TRUE (probe.midiPositions[0].message.isNoteOn());
    EXPECT_EQ (probe.midiPositions[1].sample, 8000);
    EXPECT_TRUE (probe.midiPositions[1].message.isController());
    EXPECT_EQ (probe.midiPositions[2].sample, 16000);
    EXPECT_TRUE (probe.midiPositions[2].message.isNoteOff());
}

// The probe and the request share one play head: the probe reads the position that the renderer is
// expected to move on between blocks.
TEST (OfflineRenderer, TransportPlaysFromBeatZeroAndAdvancesWithTheSamples)
{
    constexpr double rate = 44100.0;
    constexpr double bpm = 90.0;
    DelayProbe probe (66);
    TransportPlayHead transport (rate, bpm);
    probe.setPlayHead (&transport);

    RenderRequest request;
    request.blockSize = 441;
    request.transport = &transport;
    ASSERT_TRUE (renderThrough (probe, makeNoise (2, 44100, 5), rate, request).result.wasOk());

    ASSERT_FALSE (probe.transport.empty());
    EXPECT_EQ (probe.transport.front().ppq, 0.0);

    for (const auto& seen : probe.transport)
    {
        EXPECT_TRUE (seen.playing);
        // The second block starts at sample 441, which is 0.01 s and so 0.015 beats at 90 BPM.
        EXPECT_NEAR (seen.ppq, (double) seen.blockStart / rate * bpm / 60.0, 1.0e-9);
    }

    // The last block carries the latency's extra samples after one second of input: a beat and a half at 90 BPM.
    EXPECT_EQ (probe.transport.back().blockStart, 44100);
    EXPECT_NEAR (probe.transport.back().ppq, 1.5, 1.0e-9);
}

TEST (OfflineRenderer, StopsWhenTheProgressCallbackSaysSo)
{
    DelayProbe probe (10);
    RenderRequest request;
    request.blockSize = 100;
    int calls = 0;
    request.onProgress = [&] (double fraction)
    {
        EXPECT_GT (fraction, 0.0);
        EXPECT_LE (fraction, 1.0);
        // True for the first two calls, false for the third.
        return ++calls < 3;
    };

    const auto rendered = renderThrough (probe, makeNoise (2, 2000, 1), 48000.0, request);
    EXPECT_TRUE (rendered.result.failed());
    // Exactly 3, so the callback is not asked again once it has refused.
    EXPECT_EQ (calls, 3);
    EXPECT_LT (rendered.summary.samplesWritten, 2000);
}
