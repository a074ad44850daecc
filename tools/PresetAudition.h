#pragma once

#include "OfflineRenderer.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// How a preset is heard for judging it: the tempo its synced LFOs run at and how long the tails
// may ring after the input ends.
struct Audition
{
    double sampleRate = 48000.0;
    double tempoBpm = 120.0;
    double tailSeconds = 3.0;
    int blockSize = 512;
};

// What one preset did to the input: the output (input plus tail long, stereo like the input) and
// the render's summary. applied is false when the plug-in refused the preset bytes; the output is
// then empty.
struct AuditionResult
{
    bool applied = false;
    juce::AudioBuffer<float> output;
    RenderSummary summary;
};

// Renders input through a fresh processor after applying presetBytes exactly as the preset browser
// does, with the offline renderer's latency compensation. A preset whose stages play their pitch
// from MIDI notes (KEY on) hears the demo's chord progression meanwhile; the others hear no MIDI.
AuditionResult auditionPreset (const juce::MemoryBlock& presetBytes, const juce::AudioBuffer<float>& input,
                               const Audition& audition);
} // namespace vellicor::render
