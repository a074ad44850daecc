#include "dsp/CombDSP.h"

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

CombDSP::LoopSettings CombDSP::prepareLoopSettings (float frequencyHz, float feedback, float resonance,
                                                    float damping, float lowCutHz, float highCutHz,
                                                    float fineCents, float driveDb, float spread,
                                                    int numChannels)
{
    frequencySmoother.setTargetValue (juce::jlimit (22.0f, 20000.0f, frequencyHz) * centsToRatio (fineCents));
    feedbackSmoother.setTargetValue (juce::jlimit (-0.98f, 0.98f, feedback));

    LoopSettings s;
    s.maxFrequency = (float) (0.45 * sampleRate);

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

    s.resonanceAmount = juce::jlimit (0.0f, 1.0f, resonance);
    s.resonanceOn = s.resonanceAmount > 0.0001f;

    if (! s.resonanceOn && resonanceActive)
    {
        // Clear once on switch-off, so that turning resonance back up starts from silence.
        for (int c = 0; c < 2; ++c)
            resonanceY1[c] = resonanceY2[c] = 0.0f;

        resonanceActive = false;
    }

    if (s.resonanceOn)
    {
        // The two-pole section tracks the comb fundamental at control rate; its tuning is taken
        // from where the frequency ramp stands now and held for the sub-block.
        s.poleRadius = 0.62f + 0.36f * std::sqrt (s.resonanceAmount);
        const float currentHz = frequencySmoother.getCurrentValue();

        for (int c = 0; c < numChannels; ++c)
        {
            const double theta = twoPi * juce::jlimit (22.0f, s.maxFrequency, currentHz * s.tuning[c]) / sampleRate;
            s.resonanceB[c] = 2.0f * s.poleRadius * (float) std::cos (theta);
        }

        resonanceActive = true;
    }

    s.maxDelay = (double) (bufferLength - 3);
    return s;
}

float CombDSP::processLoop (int c, float x, float frequencyHz, float feedbackGain, const LoopSettings& s)
{
    auto* line = delayLines[(size_t) c].data();

    const double delay = juce::jlimit (1.0, s.maxDelay,
                                       sampleRate / (double) juce::jlimit (22.0f, s.maxFrequency, frequencyHz * s.tuning[c]));
    const int whole = (int) delay;
    const float frac = (float) (delay - whole);

    int newer = writeIndex - whole;
    if (newer < 0)
        newer += bufferLength;
    const int older = newer == 0 ? bufferLength - 1 : newer - 1;
    const float read = (1.0f - frac) * line[newer] + frac * line[older];

    // Loop filters: damping and high cut low-passes, then the low-cut high-pass.
    dampingState[c] += (1.0f - s.dampingCoefficient) * (read - dampingState[c]);
    highCutState[c] += (1.0f - s.highCutCoefficient) * (dampingState[c] - highCutState[c]);
    const float highPassed = s.lowCutAlpha * (lowCutOutput[c] + highCutState[c] - lowCutInput[c]);
    lowCutOutput[c] = highPassed;
    lowCutInput[c] = highCutState[c];

    // Drive saturates only what is fed back; the filters keep the clean signal.
    const float loop = s.saturate ? std::tanh (s.driveGain * highPassed) * s.driveScale : highPassed;
    line[writeIndex] = loop * feedbackGain + x;

    if (! s.resonanceOn)
        return read;

    const float r = s.poleRadius;
    const float y = (1.0f - r) * read + s.resonanceB[c] * resonanceY1[c] - r * r * resonanceY2[c];
    resonanceY2[c] = resonanceY1[c];
    resonanceY1[c] = y;

    return std::tanh (0.82f * (read + 2.0f * s.resonanceAmount * y)) / resonanceSaturationLimit;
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
    const auto s = prepareLoopSettings (frequencyHz, feedback, resonance, damping, lowCutHz, highCutHz,
                                        fineCents, driveDb, spread, numChannels);

    auto* left = buffer.getWritePointer (0, startSample);

    if (numChannels == 1)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float fs = frequencySmoother.getNextValue();
            const float fb = feedbackSmoother.getNextValue();
            const float x = left[i];
            const float w = processLoop (0, x, fs, fb, s);
            left[i] = x + mix * (w - x);
            advanceWriteIndex();
        }
        return;
    }

    auto* right = buffer.getWritePointer (1, startSample);

    for (int i = 0; i < numSamples; ++i)
    {
        const float fs = frequencySmoother.getNextValue();
        const float fb = feedbackSmoother.getNextValue();
        const float xL = left[i];
        const float xR = right[i];
        const float wL = processLoop (0, xL, fs, fb, s);
        const float wR = processLoop (1, xR, fs, fb, s);

        // Width scales the side of the wet pair; the dry signal keeps its own image.
        const float mid = (wL + wR) * 0.5f;
        const float side = (wL - wR) * 0.5f * width;
        left[i] = xL + mix * (mid + side - xL);
        right[i] = xR + mix * (mid - side - xR);
        advanceWriteIndex();
    }
}
} // namespace vellicor
