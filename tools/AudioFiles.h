#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace vellicor::render
{
// Opens a WAV or AIFF file for reading, with a reason when it is missing, unreadable or not audio.
juce::Result openAudioFile (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader);

// Reads a whole WAV or AIFF file into memory.
juce::Result readAudioFile (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate);

// A WAV writer on a new file: 32 bits means floating point (nothing clips), 16 and 24 bits integer.
juce::Result createWavWriter (const juce::File& file, double sampleRate, int numChannels, int bitsPerSample,
                              std::unique_ptr<juce::AudioFormatWriter>& writer);

// Closes the writer, which completes the file's header, and reads the header back: a disk that
// filled up or a header that could not be finished shows here as a wrong length, not later as a
// truncated file someone trusts.
juce::Result finishWavFile (std::unique_ptr<juce::AudioFormatWriter>& writer, const juce::File& file,
                            int numChannels, juce::int64 numSamples);

// Writes a buffer as a complete WAV file, replacing the target only on success.
juce::Result writeWavFile (const juce::File& target, const juce::AudioBuffer<float>& audio, double sampleRate,
                           int bitsPerSample);
} // namespace vellicor::render
