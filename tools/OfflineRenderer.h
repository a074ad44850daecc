#pragma once

#include "TransportPlayHead.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace vellicor::render
{
// What one offline pass needs besides the processor, its input and its output.
struct RenderRequest
{
    int blockSize = 512;
    juce::int64 tailSamples = 0;

    // Events timestamped in seconds from the start of the input; may be null.
    const juce::MidiMessageSequence* midi = nullptr;

    // Moved to each block's first sample before the block is processed; may be null (no transport).
    TransportPlayHead* transport = nullptr;

    // Called after every block with the fraction done; returning false stops the render.
    std::function<bool (double fractionDone)> onProgress;
};

// What a pass produced.
struct RenderSummary
{
    juce::int64 samplesWritten = 0;
    int latencySamples = 0;
    float peak = 0.0f;
    bool allFinite = true;
};

// Streams the input through a prepared processor into the writer, block by block, so files of any
// length render in constant memory. The processor runs over input + tail + its latency; the first
// latency samples of its output are dropped, so the written audio lines up with the input sample for
// sample and is exactly input + tail long. Fails when reading, writing or the progress callback does.
juce::Result renderOffline (juce::AudioProcessor& processor, juce::AudioFormatReader& input,
                            juce::AudioFormatWriter& output, const RenderRequest& request, RenderSummary& summary);
} // namespace vellicor::render
