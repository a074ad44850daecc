#pragma once

#include "processor/PluginProcessor.h"

#include <memory>

namespace vellicor::test
{
// A play head whose position the test sets directly.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        return info;
    }

    void setTransport (bool playing, juce::Optional<double> ppq, juce::Optional<double> tempo = 120.0)
    {
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        info.setBpm (tempo);
    }

    bool hasPosition = true;
    PositionInfo info;
};

// A prepared processor and the calls a host makes around it.
struct ProcessorHarness
{
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512, int numChannels = 2);

    // Sets a parameter from its plain value, as automation from the host would.
    void setPlain (const juce::String& id, float plainValue);
    float plain (const juce::String& id) const;

    // Runs the buffer through processBlock in blocks of the prepared size (or the given size).
    void process (juce::AudioBuffer<float>& buffer, int blockSize = 0);
    void processBlock (juce::AudioBuffer<float>& buffer);
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    std::unique_ptr<VellicorAudioProcessor> processor;
    FakePlayHead playHead;
    double sampleRate;
    int blockSize;
};

// Test signals.
juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position = 0, float level = 1.0f);
juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double frequency, double sampleRate, float level = 0.5f);
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, juce::int64 seed, float level = 0.5f);

float peakOf (const juce::AudioBuffer<float>& buffer);
bool allFinite (const juce::AudioBuffer<float>& buffer);

// The output limiter in "Limiter Off" is the last step of the audio path: a pure delay of its
// look-ahead. These give the path's expected output for a known signal before the limiter, and
// the delay itself, from a freshly prepared limiter of the plug-in's own kind.
juce::AudioBuffer<float> throughLimiterOff (const juce::AudioBuffer<float>& signal, double sampleRate);
int limiterOffDelay (double sampleRate);
} // namespace vellicor::test
