#include "dsp/CombDSP.h"

#include "dsp/FastTanh.h"

#include <cmath>

namespace vellicor
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// The resonance saturator is normalised so that a full-scale input still comes out at full scale.
const float resonanceSaturationLimit = std::tanh (0.82f);

// One-pole low-pass coefficient for a cutoff in Hz.
float onePoleCoefficient (double cutoffHz, double sampleRate)
{
    return (float) std::exp (-twoPi * cutoffHz / sampleRate);
}

// Tuning factor for a detune in cents.
float centsToRatio (float cents)
{
    return std::exp2 (cents / 1200.0f);
}
} // namespace

void CombDSP::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    // Two seconds of delay covers the lowest comb frequency (22 Hz) with ample headroom.
    bufferLength = (int) std::ceil (2.0 * sampleRate) + 8;
    delayLines.assign (2, std::vector<float> ((size_t) juce::jmax (0, bufferLength), 0.0f));
    writeIndex = 0;

    frequencySmoother.reset ((int) std::floor (0.025 * sampleRate));
    frequencySmoother.setCurrentAndTargetValue (220.0f);
    feedbackSmoother.reset ((int) std::floor (0.02 * sampleRate));
    feedbackSmoother.setCurrentAndTargetValue (0.65f);

    // The kept coefficients belong to the old rate.
    settings = {};
    resonanceSettings = {};
    clearFilterStates();
}

void CombDSP::reset()
{
    for (auto& line : delayLines)
        std::fill (line.begin(), line.end(), 0.0f);

    writeIndex = 0;
    clearFilterStates();
}

void CombDSP::clearFilterStates()
{
    for (int c = 0; c < 2; ++c)
    {
        dampingState[c] = highCutState[c] = 0.0f;
        lowCutOutput[c] = lowCutInput[c] = 0.0f;
        resonanceY1[c] = resonanceY2[c] = 0.0f;
    }

    resonanceActive = false;
}

void CombDSP::updateLoopSettings (float damping, float lowCutHz, float highCutHz, float driveDb, float spread,
                                  int numChannels)
{
    auto& s = settings;
    if (damping == s.damping && lowCutHz == s.lowCutHz && highCutHz == s.highCutHz && driveDb == s.driveDb
        && spread == s.spread && numChannels == s.numChannels)
        return;

    s.damping = damping;
    s.lowCutHz = lowCutHz;
    s.highCutHz = highCutHz;
    s.driveDb = driveDb;
    s.spread = spread;
    s.numChannels = numChannels;

    s.maxFrequency = (float) (0.45 * sampleRate);
    s.maxDelay = (double) (bufferLength - 3);

    // Damping sweeps the loop low-pass from 20 kHz (none) down to 80 Hz on a square law, so most
    // of the knob's travel acts on the upper, audible part of the range.
    const float undamped = 1.0f - damping;
    const float dampingHz = 80.0f + 19920.0f * undamped * undamped;
    s.dampingCoefficient = onePoleCoefficient (juce::jmin (dampingHz, s.maxFrequency), sampleRate);
    s.highCutCoefficient = onePoleCoefficient (juce::jmin (juce::jmax (highCutHz, 1.0f), s.maxFrequency), sampleRate);

    const double rc = 1.0 / (twoPi * juce::jmax (lowCutHz, 10.0f));
    s.lowCutAlpha = (float) (rc / (rc + 1.0 / sampleRate));

    s.driveGain = driveDb > -100.0f ? std::pow (10.0f, driveDb / 20.0f) : 0.0f;
    s.saturate = driveDb > 0.001f;
    s.driveScale = 1.0f / juce::jmax (std::tanh (s.driveGain), 0.001f);

    // Spread detunes the pair symmetrically: left down, right up, by half the spread each.
    s.tuning[0] = s.tuning[1] = 1.0f;
    if (numChannels > 1)
    {
        s.tuning[0] = centsToRatio (-spread * 0.5f);
        s.tuning[1] = centsToRatio (spread * 0.5f);
    }
}

void CombDSP::updateResonanceSettings (float resonance, int numChannels)
{
    auto& r = resonanceSettings;
    const float amount = juce::jlimit (0.0f, 1.0f, resonance);
    r.on = amount > 0.0001f;

    if (! r.on)
    {
        // Clear once on switch-off, so that turning resonance back up starts from silence.
        if (resonanceActive)
        {
            for (int c = 0; c < 2; ++c)
                resonanceY1[c] = resonanceY2[c] = 0.0f;

            resonanceActive = false;
        }
        return;
    }

    resonanceActive = true;

    // The two-pole section tracks the comb fundamental at control rate: its tuning is taken from
    // where the frequency ramp stands at the start of the sub-block and held for the sub-block.
    const float currentHz = frequencySmoother.getCurrentValue();
    const auto* tuning = settings.tuning;
    if (amount == r.amount && currentHz == r.frequencyHz && numChannels == r.numChannels
        && tuning[0] == r.tuning[0] && tuning[1] == r.tuning[1])
        return;

    r.amount = amount;
    r.frequencyHz = currentHz;
    r.numChannels = numChannels;
    r.tuning[0] = tuning[0];
    r.tuning[1] = tuning[1];
    r.poleRadius = 0.62f + 0.36f * std::sqrt (amount);

    for (int c = 0; c < numChannels; ++c)
    {
        const double theta = twoPi * juce::jlimit (22.0f, settings.maxFrequency, currentHz * tuning[c]) / sampleRate;
        r.feedbackB[c] = 2.0f * r.poleRadius * (float) std::cos (theta);
    }
}

CombDSP::ChannelLoop CombDSP::loadChannel (int c)
{
    return { delayLines[(size_t) c].data(), settings.tuning[c], resonanceSettings.feedbackB[c],
             dampingState[c], highCutState[c], lowCutOutput[c], lowCutInput[c], resonanceY1[c], resonanceY2[c] };
}

void CombDSP::storeChannel (int c, const ChannelLoop& loop)
{
    dampingState[c] = loop.damping;
    highCutState[c] = loop.highCut;
    lowCutOutput[c] = loop.lowCutOutput;
    lowCutInput[c] = loop.lowCutInput;
    resonanceY1[c] = loop.resonanceY1;
    resonanceY2[c] = loop.resonanceY2;
}

forcedinline float CombDSP::tickChannel (ChannelLoop& loop, float x, float feedbackGain, int write, int length,
                            const LoopSettings& s, const ResonanceSettings& res)
{
    int newer = write - loop.delayWhole;
    if (newer < 0)
        newer += length;
    const int older = newer == 0 ? length - 1 : newer - 1;
    const float read = (1.0f - loop.delayFraction) * loop.line[newer] + loop.delayFraction * loop.line[older];

    // Loop filters: damping and high-cut low-passes, then the low-cut high-pass.
    loop.damping += (1.0f - s.dampingCoefficient) * (read - loop.damping);
    loop.highCut += (1.0f - s.highCutCoefficient) * (loop.damping - loop.highCut);
    const float highPassed = s.lowCutAlpha * (loop.lowCutOutput + loop.highCut - loop.lowCutInput);
    loop.lowCutOutput = highPassed;
    loop.lowCutInput = loop.highCut;

    // Drive saturates only what is fed back; the filters keep the clean signal.
    const float fed = s.saturate ? fastTanh (s.driveGain * highPassed) * s.driveScale : highPassed;
    loop.line[write] = fed * feedbackGain + x;

    if (! res.on)
        return read;

    const float r = res.poleRadius;
    const float y = (1.0f - r) * read + loop.resonanceB * loop.resonanceY1 - r * r * loop.resonanceY2;
    loop.resonanceY2 = loop.resonanceY1;
    loop.resonanceY1 = y;
    return fastTanh (0.82f * (read + 2.0f * res.amount * y)) / resonanceSaturationLimit;
}

template <size_t NumChannels>
void CombDSP::processSamples (float* const* channels, int numSamples, float width, float mix)
{
    // Work on local copies: the delay-line stores could otherwise alias every member float and
    // force the filter states and smoothers through memory on every sample.
    ChannelLoop left = loadChannel (0);
    ChannelLoop right = NumChannels > 1 ? loadChannel (1) : left;

    auto frequency = frequencySmoother;
    auto feedbackGain = feedbackSmoother;
    const auto s = settings;
    const auto res = resonanceSettings;
    const int length = bufferLength;
    int write = writeIndex;

    // The delay follows the frequency ramp per sample; once the ramp has settled it stays put, so
    // it is only recomputed when the smoothed frequency moves.
    float delayFrequency = -1.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float fs = frequency.getNextValue();
        const float fb = feedbackGain.getNextValue();

        if (fs != delayFrequency)
        {
            delayFrequency = fs;
            setDelay (left, fs, s);
            if constexpr (NumChannels > 1)
                setDelay (right, fs, s);
        }

        const float xL = channels[0][i];
        const float wL = tickChannel (left, xL, fb, write, length, s, res);

        if constexpr (NumChannels == 1)
        {
            channels[0][i] = xL + mix * (wL - xL);
        }
        else
        {
            const float xR = channels[1][i];
            const float wR = tickChannel (right, xR, fb, write, length, s, res);

            // Width scales the side of the wet pair; the dry signal keeps its own image.
            const float mid = (wL + wR) * 0.5f;
            const float side = (wL - wR) * 0.5f * width;
            channels[0][i] = xL + mix * (mid + side - xL);
            channels[1][i] = xR + mix * (mid - side - xR);
        }

        if (++write >= length)
            write = 0;
    }

    storeChannel (0, left);
    if constexpr (NumChannels > 1)
        storeChannel (1, right);

    frequencySmoother = frequency;
    feedbackSmoother = feedbackGain;
    writeIndex = write;
}

void CombDSP::setDelay (ChannelLoop& loop, float frequencyHz, const LoopSettings& s) const
{
    // One period of the channel's frequency, read with linear interpolation.
    const double delay = juce::jlimit (1.0, s.maxDelay,
                                       sampleRate / (double) juce::jlimit (22.0f, s.maxFrequency, frequencyHz * loop.tuning));
    loop.delayWhole = (int) delay;
    loop.delayFraction = (float) (delay - loop.delayWhole);
}

void CombDSP::process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                       float frequencyHz, float feedback, float resonance, float damping,
                       float lowCutHz, float highCutHz, float fineCents, float driveDb,
                       float spread, float width, float mix)
{
    const int numBufferChannels = buffer.getNumChannels();
    if (numBufferChannels == 0 || bufferLength < 1)
        return;

    startSample = juce::jlimit (0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit (0, buffer.getNumSamples() - startSample, numSamples);
    const int numChannels = numBufferChannels > 1 ? 2 : 1;

    frequencySmoother.setTargetValue (juce::jlimit (22.0f, 20000.0f, frequencyHz) * centsToRatio (fineCents));
    feedbackSmoother.setTargetValue (juce::jlimit (-0.98f, 0.98f, feedback));
    updateLoopSettings (damping, lowCutHz, highCutHz, driveDb, spread, numChannels);
    updateResonanceSettings (resonance, numChannels);

    float* channels[2] = { buffer.getWritePointer (0, startSample),
                           numChannels > 1 ? buffer.getWritePointer (1, startSample) : nullptr };

    if (numChannels == 1)
        processSamples<1> (channels, numSamples, width, mix);
    else
        processSamples<2> (channels, numSamples, width, mix);
}
} // namespace vellicor
