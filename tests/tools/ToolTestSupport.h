#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace vellicor::test
{
// A fresh folder for one test's files, removed with everything in it afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    // Every entry, hidden ones included, so a forgotten temporary file shows up.
    juce::StringArray entries() const;

    const juce::File folder;
};

// Test files are written with JUCE's writer directly, independent of the renderer's own writing code.
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample = 32);
juce::AudioBuffer<float> readWav (const juce::File& file);

// A WAV image in memory and a reader over it, for feeding the renderer without touching the disk.
juce::MemoryBlock wavBytes (const juce::AudioBuffer<float>& audio, double sampleRate);
std::unique_ptr<juce::AudioFormatReader> readerFor (const juce::MemoryBlock& wav);

// A user preset as the plug-in writes it, with the given plain parameter values.
void writePreset (const juce::File& file, const std::vector<std::pair<juce::String, float>>& values);

// Output and exit status of one run of the renderer.
struct CommandRun
{
    int status = -1;
    juce::String out;
    juce::String err;
};

// The command in this process, through the same entry point as the executable's main().
CommandRun runRenderCommand (const juce::StringArray& arguments, const std::atomic<bool>* interrupted = nullptr);

// The built vellicor-render executable as a child process, with stdout and stderr kept apart.
CommandRun runRenderExecutable (const juce::StringArray& arguments, const TemporaryFolder& scratch);

// How the processor moves its input with the stages mixed out and the limiter off: the latency it
// reports and the delay measured on an impulse. The renderer compensates the reported latency, so
// its dry output is shifted by their difference, which is zero once the limiter delays by exactly
// its look-ahead.
struct DryPath
{
    int reportedLatency = 0;
    int measuredDelay = 0;

    int uncompensatedShift() const { return reportedLatency - measuredDelay; }
};

DryPath measureDryPath (double sampleRate, int numChannels);
} // namespace vellicor::test
