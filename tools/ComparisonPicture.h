#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

namespace vellicor::render
{
// A picture of what the plug-in did to a signal: the waveform and the spectrogram of the input,
// then of the output, on one shared time axis, each panel labelled, with a title on top.
juce::Image drawComparison (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                            double sampleRate, const juce::String& title);

// Saves an image as PNG, replacing the target only once the file is complete.
juce::Result writePng (const juce::File& target, const juce::Image& image);
} // namespace vellicor::render
