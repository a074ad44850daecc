#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace vellicor::test
{
// The processor hands the stages sub-blocks of at most 16 samples; the stage tests do the same.
constexpr int stageSubBlock = 16;

// Calls process (buffer, start, n) over [start, start + numSamples) in sub-blocks.
template <typename ProcessSubBlock>
void runInSubBlocks (juce::AudioBuffer<float>& buffer, ProcessSubBlock&& processSubBlock, int start = 0, int numSamples = -1)
{
    const int end = numSamples < 0 ? buffer.getNumSamples() : start + numSamples;
    for (int s = start; s < end; s += stageSubBlock)
        processSubBlock (buffer, s, juce::jmin (stageSubBlock, end - s));
}

inline juce::AudioBuffer<float> silence (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    return buffer;
}

inline bool samplesEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    if (a.getNumSamples() != b.getNumSamples())
        return false;

    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (channel, i) != b.getSample (channel, i))
            return false;

    return true;
}

// The largest difference between a channel of one buffer and a channel of another, over the
// samples they both hold.
inline float largestDifference (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    float largest = 0.0f;
    for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
        largest = juce::jmax (largest, std::abs (a.getSample (channelA, i) - b.getSample (channelB, i)));
    return largest;
}
} // namespace vellicor::test
