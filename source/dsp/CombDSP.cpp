#include "dsp/CombDSP.h"

#include "dsp/FastTanh.h"
#include "dsp/FiniteSamples.h"

#include <cmath>
#include <iterator>
#include <utility>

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
    feedbackSmoother.reset ((int) std::floor (0.02 * sampleRate));
    rampsStartAtNextCall = true;

    // The kept coefficients belong to the old rate.
    loopCoefficients = {};
    resonanceCoefficients = {};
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

void CombDSP::updateLoopCoefficients (const Settings& settings, int numChannels)
{
    auto& s = loopCoefficients;
    if (settings.damping == s.damping && settings.lowCutHz == s.lowCutHz && settings.highCutHz == s.highCutHz
        && settings.driveDb == s.driveDb && settings.spreadCents == s.spreadCents && numChannels == s.numChannels)
        return;

    s.damping = settings.damping;
    s.lowCutHz = settings.lowCutHz;
    s.highCutHz = settings.highCutHz;
    s.driveDb = settings.driveDb;
    s.spreadCents = settings.spreadCents;
    s.numChannels = numChannels;

    s.maxFrequency = (float) (0.45 * sampleRate);
    s.maxDelay = (double) (bufferLength - 3);

    // Damping sweeps the loop low-pass from 20 kHz (none) down to 80 Hz on a square law, so most
    // of the knob's travel acts on the upper, audible part of the range.
    const float undamped = 1.0f - s.damping;
    const float dampingHz = 80.0f + 19920.0f * undamped * undamped;
    s.dampingCoefficient = onePoleCoefficient (juce::jmin (dampingHz, s.maxFrequency), sampleRate);
    s.highCutCoefficient = onePoleCoefficient (juce::jmin (juce::jmax (s.highCutHz, 1.0f), s.maxFrequency), sampleRate);

    const double rc = 1.0 / (twoPi * juce::jmax (s.lowCutHz, 10.0f));
    s.lowCutAlpha = (float) (rc / (rc + 1.0 / sampleRate));

    s.driveGain = s.driveDb > -100.0f ? std::pow (10.0f, s.driveDb / 20.0f) : 0.0f;
    s.saturate = s.driveDb > 0.001f;
    s.driveScale = 1.0f / juce::jmax (std::tanh (s.driveGain), 0.001f);

    // Spread detunes the pair symmetrically: left down, right up, by half the spread each.
    s.tuning[0] = s.tuning[1] = 1.0f;
    if (numChannels > 1)
    {
        s.tuning[0] = centsToRatio (-s.spreadCents * 0.5f);
        s.tuning[1] = centsToRatio (s.spreadCents * 0.5f);
    }
}

void CombDSP::updateResonanceCoefficients (float resonance, int numChannels)
{
    auto& r = resonanceCoefficients;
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
    const auto* tuning = loopCoefficients.tuning;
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
        const double theta = twoPi * juce::jlimit (22.0f, loopCoefficients.maxFrequency, currentHz * tuning[c]) / sampleRate;
        r.feedbackB[c] = 2.0f * r.poleRadius * (float) std::cos (theta);
    }
}

// The loop state of the processed channels, copied into locals for one call: the delay-line
// stores could otherwise alias every member float and force the states and smoothers through
// memory on every sample. Each step runs across the channels side by side.
template <size_t NumChannels>
struct CombDSP::ChannelLoops
{
    explicit ChannelLoops (CombDSP& comb)
    {
        for (size_t c = 0; c < NumChannels; ++c)
        {
            line[c] = comb.delayLines[c].data();
            damping[c] = comb.dampingState[c];
            highCut[c] = comb.highCutState[c];
            lowCutOutput[c] = comb.lowCutOutput[c];
            lowCutInput[c] = comb.lowCutInput[c];
            resonanceY1[c] = comb.resonanceY1[c];
            resonanceY2[c] = comb.resonanceY2[c];
        }
    }

    void storeInto (CombDSP& comb) const
    {
        for (size_t c = 0; c < NumChannels; ++c)
        {
            comb.dampingState[c] = damping[c];
            comb.highCutState[c] = highCut[c];
            comb.lowCutOutput[c] = lowCutOutput[c];
            comb.lowCutInput[c] = lowCutInput[c];
            comb.resonanceY1[c] = resonanceY1[c];
            comb.resonanceY2[c] = resonanceY2[c];
        }
    }

    bool allFinite() const noexcept
    {
        const float states[] { damping[0], highCut[0], lowCutOutput[0], lowCutInput[0], resonanceY1[0], resonanceY2[0],
                               damping[NumChannels - 1], highCut[NumChannels - 1], lowCutOutput[NumChannels - 1],
                               lowCutInput[NumChannels - 1], resonanceY1[NumChannels - 1], resonanceY2[NumChannels - 1] };
        return vellicor::allFinite (states, std::size (states));
    }

    float* line[NumChannels];
    float damping[NumChannels], highCut[NumChannels], lowCutOutput[NumChannels], lowCutInput[NumChannels];
    float resonanceY1[NumChannels], resonanceY2[NumChannels];
    int delayWhole[NumChannels];
    float delayFraction[NumChannels];
};

template <size_t NumChannels>
void CombDSP::processSamples (float* const* channels, int numSamples, float width, float mix)
{
    ChannelLoops<NumChannels> loops (*this);
    auto frequency = frequencySmoother;
    auto feedbackGain = feedbackSmoother;
    const auto s = loopCoefficients;
    const auto res = resonanceCoefficients;
    const int length = bufferLength;
    int write = writeIndex;

    // The delay follows the frequency ramp per sample; once the ramp has settled it stays put, so
    // it is only recomputed when the smoothed frequency moves.
    float delayFrequency = -1.0f;

    // Runs in chunks: the loop itself goes sample by sample, while the wet saturation and the
    // mix, which nothing feeds back from, run over the chunk afterwards.
    constexpr int chunkSize = 32;
    float wet[NumChannels][chunkSize];

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, numSamples - start);

        for (int i = 0; i < n; ++i)
        {
            const float fs = frequency.getNextValue();
            const float fb = feedbackGain.getNextValue();

            if (fs != delayFrequency)
            {
                delayFrequency = fs;
                for (size_t c = 0; c < NumChannels; ++c)
                {
                    // One period of the channel's frequency, read with linear interpolation.
                    const double delay = juce::jlimit (1.0, s.maxDelay,
                                                       sampleRate / (double) juce::jlimit (22.0f, s.maxFrequency, fs * s.tuning[c]));
                    loops.delayWhole[c] = (int) delay;
                    loops.delayFraction[c] = (float) (delay - loops.delayWhole[c]);
                }
            }

            float read[NumChannels], highPassed[NumChannels], fed[NumChannels];

            for (size_t c = 0; c < NumChannels; ++c)
            {
                int newer = write - loops.delayWhole[c];
                if (newer < 0)
                    newer += length;
                const int older = newer == 0 ? length - 1 : newer - 1;
                const float frac = loops.delayFraction[c];
                read[c] = (1.0f - frac) * loops.line[c][newer] + frac * loops.line[c][older];
            }

            // Loop filters: damping and high-cut low-passes, then the low-cut high-pass.
            for (size_t c = 0; c < NumChannels; ++c)
            {
                loops.damping[c] += (1.0f - s.dampingCoefficient) * (read[c] - loops.damping[c]);
                loops.highCut[c] += (1.0f - s.highCutCoefficient) * (loops.damping[c] - loops.highCut[c]);
                highPassed[c] = s.lowCutAlpha * (loops.lowCutOutput[c] + loops.highCut[c] - loops.lowCutInput[c]);
                loops.lowCutOutput[c] = highPassed[c];
                loops.lowCutInput[c] = loops.highCut[c];
            }

            // Drive saturates only what is fed back; the filters keep the clean signal.
            if (s.saturate)
            {
                for (size_t c = 0; c < NumChannels; ++c)
                    fed[c] = fastTanh (s.driveGain * highPassed[c]) * s.driveScale;
            }
            else
            {
                for (size_t c = 0; c < NumChannels; ++c)
                    fed[c] = highPassed[c];
            }

            for (size_t c = 0; c < NumChannels; ++c)
                loops.line[c][write] = fed[c] * fb + channels[c][start + i];

            // The wet signal is the delay output, through the resonance section when it is on;
            // its saturator runs after the loop.
            if (res.on)
            {
                const float r = res.poleRadius;
                for (size_t c = 0; c < NumChannels; ++c)
                {
                    const float y = (1.0f - r) * read[c] + res.feedbackB[c] * loops.resonanceY1[c] - r * r * loops.resonanceY2[c];
                    loops.resonanceY2[c] = loops.resonanceY1[c];
                    loops.resonanceY1[c] = y;
                    wet[c][i] = 0.82f * (read[c] + 2.0f * res.amount * y);
                }
            }
            else
            {
                for (size_t c = 0; c < NumChannels; ++c)
                    wet[c][i] = read[c];
            }

            if (++write >= length)
                write = 0;
        }

        if (res.on)
        {
            for (size_t c = 0; c < NumChannels; ++c)
                for (int i = 0; i < n; ++i)
                    wet[c][i] = fastTanh (wet[c][i]) / resonanceSaturationLimit;
        }

        float* left = channels[0] + start;

        if constexpr (NumChannels == 1)
        {
            for (int i = 0; i < n; ++i)
                left[i] = left[i] + mix * (wet[0][i] - left[i]);
        }
        else
        {
            // Width scales the side of the wet pair; the dry signal keeps its own image.
            float* right = channels[1] + start;
            for (int i = 0; i < n; ++i)
            {
                const float mid = (wet[0][i] + wet[1][i]) * 0.5f;
                const float side = (wet[0][i] - wet[1][i]) * 0.5f * width;
                left[i] = left[i] + mix * (mid + side - left[i]);
                right[i] = right[i] + mix * (mid - side - right[i]);
            }
        }
    }

    loops.storeInto (*this);
    frequencySmoother = frequency;
    feedbackSmoother = feedbackGain;
    writeIndex = write;

    // Every sample read from the lines passes through the loop filters, whose states are
    // recursive: once anything non-finite got into the loop they hold it for good. Starting
    // over from silence is the only way back to sound.
    if (! loops.allFinite())
        reset();
}

void CombDSP::process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const Settings& settings)
{
    const int numBufferChannels = buffer.getNumChannels();
    if (numBufferChannels == 0 || bufferLength < 1)
        return;

    startSample = juce::jlimit (0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit (0, buffer.getNumSamples() - startSample, numSamples);
    const int numChannels = numBufferChannels > 1 ? 2 : 1;

    const float frequencyTarget = juce::jlimit (22.0f, 20000.0f, settings.frequencyHz) * centsToRatio (settings.fineCents);
    const float feedbackTarget = juce::jlimit (-0.98f, 0.98f, settings.feedback);

    // After prepare the ramps start where the parameters stand: a host that prepares again on
    // every transport start must not hear a glide in from somewhere else.
    if (std::exchange (rampsStartAtNextCall, false))
    {
        frequencySmoother.setCurrentAndTargetValue (frequencyTarget);
        feedbackSmoother.setCurrentAndTargetValue (feedbackTarget);
    }

    frequencySmoother.setTargetValue (frequencyTarget);
    feedbackSmoother.setTargetValue (feedbackTarget);
    updateLoopCoefficients (settings, numChannels);
    updateResonanceCoefficients (settings.resonance, numChannels);

    float* channels[2] = { buffer.getWritePointer (0, startSample),
                           numChannels > 1 ? buffer.getWritePointer (1, startSample) : nullptr };

    if (numChannels == 1)
        processSamples<1> (channels, numSamples, settings.width, settings.mix);
    else
        processSamples<2> (channels, numSamples, settings.width, settings.mix);
}
} // namespace vellicor
