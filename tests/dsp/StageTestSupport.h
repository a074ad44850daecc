#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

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
// A host may prepare a stage again on every transport start, at another rate or after other
// settings. The first call after each preparation must start the stage's ramps where its settings
// stand, with nothing left from the old rate: the stage must answer as one whose ramps have long
// reached the settings at the new rate. Later calls glide from there, towards `lower`. The stage
// comes settled at `settings` and another rate; settled (settings, rate) makes a stage settled at
// the new rate, run (stage, buffer, settings) plays a buffer through a stage, and
// responseOf (stage, settings) plays an impulse through it and returns what came out.
template <typename Stage, typename Settings, typename Settle, typename Run, typename Respond>
void expectPreparingAgainStartsAtTheSettings (Stage& stage, const Settings& settings, const Settings& lower, double newRate,
                                             Settle&& settled, Run&& run, Respond&& responseOf)
{
    // The first preparation changes the rate under unchanged settings. Before the second the stage
    // plays other settings, which its ramps must not glide in from.
    Stage reference;
    for (int preparation = 0; preparation < 2; ++preparation)
    {
        if (preparation == 1)
        {
            auto elsewhere = silence (2, 4800);
            run (stage, elsewhere, Settings {});
        }

        stage.prepare (newRate);
        reference = settled (settings, newRate);
        const auto out = responseOf (stage, settings);
        const auto expected = responseOf (reference, settings);
        EXPECT_TRUE (samplesEqual (out, expected, 0)) << "preparation " << preparation;
        EXPECT_TRUE (samplesEqual (out, expected, 1)) << "preparation " << preparation;
    }

    // Later calls glide from where the ramps stand: like a stage that was never prepared again,
    // unlike one that has always been at the new settings.
    stage.reset();
    reference.reset();
    const auto glide = responseOf (stage, lower);
    EXPECT_TRUE (samplesEqual (glide, responseOf (reference, lower), 0));
    auto arrived = settled (lower, newRate);
    EXPECT_FALSE (samplesEqual (glide, responseOf (arrived, lower), 0));
}
} // namespace vellicor::test
