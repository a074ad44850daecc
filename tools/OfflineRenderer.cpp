/*
 * Drives a processor over an input block by block and writes what comes out, minus the leading
 * latency. Each pass of renderOffline fills a block with input, has the scheduler collect that
 * block's MIDI, moves the transport, processes in place, then measures and writes the part to
 * keep. The scheduler remembers its place between calls, so blocks must be asked for in ascending
 * order.
 */
#include "OfflineRenderer.h"

namespace vellicor::render
{
namespace
{
// Hands a block the MIDI events whose time falls inside it, at their sample offsets.
class MidiScheduler
{
public:
    MidiScheduler (const juce::MidiMessageSequence* sequence, double rate)
        : events (sequence), sampleRate (rate)
    {
    }

    void fill (juce::MidiBuffer& buffer, juce::int64 blockStart, int numSamples)
    {
        buffer.clear();

        if (events == nullptr)
            return;

        for (; next < events->getNumEvents(); ++next)
        {
            const auto& message = events->getEventPointer (next)->message;
            const auto sample = juce::jmax ((juce::int64) 0, (juce::int64) std::llround (message.getTimeStamp() * sampleRate));

            // The event is left unconsumed for a later call. With blocks of 512, an event at
            // sample 512 ends the first fill and lands at offset 0 in the second.
            if (sample >= blockStart + numSamples)
                break;

            buffer.addEvent (message, (int) juce::jmax ((juce::int64) 0, sample - blockStart));
        }
    }

private:
    const juce::MidiMessageSequence* events;
    double sampleRate;
    int next = 0;
};

void noteLevels (const juce::AudioBuffer<float>& block, int start, int numSamples, RenderSummary& summary)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        const auto* samples = block.getReadPointer (ch, start);

        for (int i = 0; i < numSamples; ++i)
        {
            // A non-finite sample only clears the flag, so an infinity cannot become the peak.
            if (! std::isfinite (samples[i]))
                summary.allFinite = false;
            else
                summary.peak = juce::jmax (summary.peak, std::abs (samples[i]));
        }
    }
}
} // namespace

juce::Result renderOffline (juce::AudioProcessor& processor, juce::AudioFormatReader& input,
                            juce::AudioFormatWriter& output, const RenderRequest& request, RenderSummary& summary)
{
    const int numChannels = (int) input.numChannels;
    const auto inputLength = input.lengthInSamples;
    const int latency = juce::jmax (0, processor.getLatencySamples());
    // An input of 48000 samples with a tail of 24000 and a latency of 256 means 72256 processed
    // and 72000 written.
    const auto total = inputLength + request.tailSamples + latency;

    summary = {};
    summary.latencySamples = latency;

    // Processing happens in place, so the storage must be wide enough for the input's channels and
    // for the processor's outputs, whichever are more.
    juce::AudioBuffer<float> storage (juce::jmax (numChannels, processor.getTotalNumOutputChannels()), request.blockSize);
    juce::MidiBuffer midi;
    MidiScheduler scheduler (request.midi, input.sampleRate);

    for (juce::int64 position = 0; position < total;)
    {
        const int numSamples = (int) juce::jmin ((juce::int64) request.blockSize, total - position);
        // A view into storage, not a copy, so the last block can be shorter: 72256 samples in
        // blocks of 512 end with one of 64.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), storage.getNumChannels(), numSamples);
        // Without this, whatever the read leaves unfilled would still hold the previous block's
        // output and be fed back into the processor.
        block.clear();

        // Past the input's end the processor keeps running on silence: that is the tail.
        const auto toRead = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, inputLength - position);
        if (toRead > 0 && ! input.read (&block, 0, toRead, position, true, true))
            return juce::Result::fail ("cannot read the input at sample " + juce::String (position));

        scheduler.fill (midi, position, numSamples);

        if (request.transport != nullptr)
            request.transport->setPosition (position);

        processor.processBlock (block, midi);

        // The first `latency` samples the processor produces precede the input's first sample.
        const auto firstKept = juce::jmax (position, (juce::int64) latency);
        if (firstKept < position + numSamples)
        {
            // With a latency of 700 and blocks of 512, the first block is dropped whole, and the
            // second starts at offset 188 and keeps 324 samples.
            const auto offset = (int) (firstKept - position);
            const auto count = numSamples - offset;
            noteLevels (block, offset, count, summary);

            // Uses the input's channel count, so extra processor outputs are measured but not
            // written.
            juce::AudioBuffer<float> kept (block.getArrayOfWritePointers(), numChannels, offset, count);
            if (! output.writeFromAudioSampleBuffer (kept, 0, count))
                return juce::Result::fail ("cannot write the output (disk full?)");

            summary.samplesWritten += count;
        }

        position += numSamples;

        // The position has already moved on, so the last call reports 1.0, and returning false
        // even then makes the render fail.
        if (request.onProgress != nullptr && ! request.onProgress ((double) position / (double) total))
            return juce::Result::fail ("render interrupted");
    }

    return juce::Result::ok();
}
} // namespace vellicor::render
