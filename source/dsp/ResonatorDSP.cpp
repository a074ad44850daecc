#include "dsp/ResonatorDSP.h"

#include <cmath>

namespace vellicor
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double ln1000 = 6.907755278982137;


// The wet saturator maps 1.0 to 1.0: 1.178851 is 1 / tanh (1.25).
constexpr float wetDrive = 1.25f;
constexpr float wetNormaliser = 1.178851f;
constexpr float excitationBleed = 0.18f;

template <typename Smoother>
void restart (Smoother& smoother, double steps, float value)
{
    smoother.reset ((int) std::floor (steps));
    smoother.setCurrentAndTargetValue (value);
}

// Advances a smoother by numSamples steps and returns the value after the first step, which is
// what this call's coefficients are computed from.
template <typename Smoother>
float advance (Smoother& smoother, int numSamples)
{
    const float first = smoother.getNextValue();
    if (numSamples > 1)
        smoother.skip (numSamples - 1);
    return first;
}
} // namespace

void ResonatorDSP::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    restart (frequencySmoother, 0.03 * sampleRate, 220.0f);
    restart (decaySmoother, 0.04 * sampleRate, 1.2f);
    restart (qSmoother, 0.04 * sampleRate, 1.0f);
    restart (harmonicitySmoother, 0.05 * sampleRate, 0.0f);
    restart (spreadSmoother, 0.05 * sampleRate, 0.0f);

    reset();
}

void ResonatorDSP::reset()
{
    for (int k = 0; k < maxModes; ++k)
    {
        leftModes[k].z1 = leftModes[k].z2 = 0.0f;
        rightModes[k].z1 = rightModes[k].z2 = 0.0f;
    }

    cachedModeCount = -1;
}

void ResonatorDSP::updateCoefficients (float frequency, float decay, float qMultiplier, float harmonicity,
                                       float spread, int numModes, int channelMode)
{
    const bool unchanged = frequency == cachedFrequency && decay == cachedDecay && qMultiplier == cachedQ
                        && harmonicity == cachedHarmonicity && spread == cachedSpread
                        && numModes == cachedModeCount && channelMode == cachedChannelMode;
    if (unchanged)
        return;

    cachedFrequency = frequency;
    cachedDecay = decay;
    cachedQ = qMultiplier;
    cachedHarmonicity = harmonicity;
    cachedSpread = spread;
    cachedModeCount = numModes;
    cachedChannelMode = channelMode;

    // Harmonicity bends the partial series away from 1, 2, 3, ...: positive values stretch it,
    // negative values compress it.
    double ratios[maxModes];
    for (int k = 0; k < numModes; ++k)
        ratios[k] = std::pow ((double) (k + 1), 1.0 + 0.18 * harmonicity);

    // Spread detunes the banks symmetrically; a single channel has no partner to detune against.
    const double detune[2] = { channelMode == 2 ? std::exp2 (-(spread * 0.5) / 1200.0) : 1.0,
                               std::exp2 ((spread * 0.5) / 1200.0) };
    const double nyquistGuard = 0.45 * sampleRate;

    for (int c = 0; c < channelMode; ++c)
    {
        auto* modes = c == 0 ? leftModes : rightModes;
        auto* gains = c == 0 ? leftModeGains : rightModeGains;

        for (int k = 0; k < maxModes; ++k)
        {
            gains[k] = 0.0f;

            if (k >= numModes)
                continue;

            const double modeHz = ratios[k] * frequency * detune[c];

            // A mode that would alias stays silent and keeps its filter as it was.
            if (modeHz >= nyquistGuard)
                continue;

            // Q chosen so the mode decays by 60 dB in the decay time (at Q multiplier 1).
            const double modeQ = juce::jlimit (0.35, 320.0, pi * modeHz * decay / ln1000 * qMultiplier);
            const double omega = 2.0 * pi * juce::jmax (modeHz, 5.0) / sampleRate;
            const double alpha = std::sin (omega) / (2.0 * modeQ);
            const double a0 = 1.0 + alpha;

            auto& mode = modes[k];
            mode.b0 = (float) (alpha / a0);
            mode.b1 = 0.0f;
            mode.b2 = (float) (-alpha / a0);
            mode.a1 = (float) (-2.0 * std::cos (omega) / a0);
            mode.a2 = (float) ((1.0 - alpha) / a0);

            // The band-pass has unity gain at its centre; narrow modes get a boost so that a
            // sharp, long-ringing resonance is not quieter than a broad one.
            gains[k] = (float) juce::jlimit (1.0, 24.0, 1.0 + 2.0 * std::sqrt (modeQ));
        }
    }
}

void ResonatorDSP::processChannel (ModeFilter* modes, const ActiveModes& active, const float* x, float* wet,
                                   int n, const Excitation& excitation)
{
    jassert (n <= chunkSize);
    float e[chunkSize];
    float sum[chunkSize];

    for (int i = 0; i < n; ++i)
    {
        e[i] = excitation.saturate ? std::tanh (excitation.gain * x[i]) * excitation.scale : x[i];
        sum[i] = 0.0f;
    }

    // Mode by mode over the chunk: each mode's recursion stays in registers, and the sum still
    // adds the modes in ascending order for every sample.
    for (int a = 0; a < active.count; ++a)
    {
        auto& mode = modes[active.index[a]];
        const float gain = active.gain[a];
        const float b0 = mode.b0, b1 = mode.b1, b2 = mode.b2, a1 = mode.a1, a2 = mode.a2;
        float z1 = mode.z1, z2 = mode.z2;

        for (int i = 0; i < n; ++i)
        {
            const float y = b0 * e[i] + z1;
            z1 = b1 * e[i] - a1 * y + z2;
            z2 = b2 * e[i] - a2 * y;
            sum[i] += gain * y;
        }

        mode.z1 = z1;
        mode.z2 = z2;
    }

    for (int i = 0; i < n; ++i)
        wet[i] = std::tanh (wetDrive * (excitationBleed * e[i] + sum[i])) * wetNormaliser;
}

void ResonatorDSP::process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                            float frequencyHz, float decaySeconds, float q, int numModes,
                            float harmonicity, float damping, float brightness, float driveDb,
                            float spread, float width, float mix)
{
    const int numBufferChannels = buffer.getNumChannels();
    if (numBufferChannels == 0)
        return;

    startSample = juce::jlimit (0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit (0, buffer.getNumSamples() - startSample, numSamples);

    const float maxFrequency = (float) (0.45 * sampleRate);
    frequencySmoother.setTargetValue (juce::jlimit (22.0f, maxFrequency, frequencyHz));
    decaySmoother.setTargetValue (juce::jlimit (0.01f, 10.0f, decaySeconds));
    qSmoother.setTargetValue (juce::jlimit (0.25f, 4.0f, q));
    harmonicitySmoother.setTargetValue (juce::jlimit (-1.0f, 1.0f, harmonicity));
    spreadSmoother.setTargetValue (juce::jlimit (0.0f, 100.0f, spread));

    modeCount = juce::jlimit (1, maxModes, numModes);

    Excitation excitation;
    excitation.gain = driveDb > -100.0f ? std::pow (10.0f, driveDb / 20.0f) : 0.0f;
    excitation.saturate = driveDb > 0.001f;
    excitation.scale = 1.0f / juce::jmax (std::tanh (excitation.gain), 0.001f);

    // Level across the modes: brightness sets how slowly the partials fall off, damping tilts the
    // upper ones down further. The sum is normalised so the bank's overall level stays put.
    float weights[maxModes];
    const double rollOff = 2.2 - 2.05 * brightness;
    double weightSum = 0.0;
    for (int k = 0; k < modeCount; ++k)
    {
        weights[k] = k == 0 ? 1.0f : (float) (std::exp (-0.45 * damping * k) / std::pow ((double) (k + 1), rollOff));
        weightSum += weights[k];
    }
    const float norm = weightSum > 0.0 ? (float) (1.5 / weightSum) : 1.0f;

    // The tuning moves at control rate: one coefficient set per call, from the first smoothed
    // step, while the ramps still advance by the whole sub-block.
    const float frequency = advance (frequencySmoother, numSamples);
    const float decay = advance (decaySmoother, numSamples);
    const float qMultiplier = advance (qSmoother, numSamples);
    const float stretch = advance (harmonicitySmoother, numSamples);
    const float detune = advance (spreadSmoother, numSamples);

    const int channelMode = numBufferChannels == 1 ? 1 : 2;
    updateCoefficients (frequency, decay, qMultiplier, stretch, detune, modeCount, channelMode);

    const double m = juce::jlimit (0.0, 1.0, (double) mix);
    const float wetGain = (float) std::sin (m * pi * 0.5);
    const float dryGain = (float) std::cos (m * pi * 0.5);

    const auto collectActive = [&] (const float* gains)
    {
        ActiveModes active;
        for (int k = 0; k < modeCount; ++k)
        {
            if (gains[k] > 0.0f)
            {
                active.index[active.count] = k;
                active.gain[active.count] = gains[k] * weights[k] * norm;
                ++active.count;
            }
        }
        return active;
    };

    float wetLeft[chunkSize];
    float wetRight[chunkSize];
    const auto leftActive = collectActive (leftModeGains);
    const auto rightActive = channelMode == 2 ? collectActive (rightModeGains) : ActiveModes {};
    auto* left = buffer.getWritePointer (0, startSample);
    auto* right = channelMode == 2 ? buffer.getWritePointer (1, startSample) : nullptr;

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, numSamples - start);
        processChannel (leftModes, leftActive, left + start, wetLeft, n, excitation);

        if (right == nullptr)
        {
            for (int i = 0; i < n; ++i)
                left[start + i] = wetLeft[i] * wetGain + left[start + i] * dryGain;
            continue;
        }

        processChannel (rightModes, rightActive, right + start, wetRight, n, excitation);

        for (int i = 0; i < n; ++i)
        {
            const float mid = (wetLeft[i] + wetRight[i]) * 0.5f;
            const float side = (wetLeft[i] - wetRight[i]) * 0.5f * width;
            left[start + i] = (mid + side) * wetGain + left[start + i] * dryGain;
            right[start + i] = (mid - side) * wetGain + right[start + i] * dryGain;
        }
    }
}
} // namespace vellicor
