#include "dsp/CombDSP.h"

#include "dsp/FastTanh.h"
#include "dsp/FiniteSamples.h"
#include "dsp/FloatVector.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace vellicor
{
namespace
{
// The channels side by side in the lanes of one vector; lanes past the last channel carry zeros.
constexpr size_t numLanes = FloatVector::SIMDNumElements;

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

// The next count values of a ramp.
template <typename Ramp>
void fillRamp (Ramp& ramp, float* values, int count)
{
    if (! ramp.isSmoothing())
    {
        std::fill (values, values + count, ramp.getTargetValue());
        return;
    }

    for (int i = 0; i < count; ++i)
        values[i] = ramp.getNextValue();
}

// One period of a frequency in samples, within the lines' reach, for a read with linear
// interpolation: the whole samples and the fraction of the next older one.
struct DelayTap
{
    int whole;
    float fraction;
};

DelayTap delayTapFor (float frequencyHz, double sampleRate, float maxFrequency, double maxDelay)
{
    const double delay = juce::jlimit (1.0, maxDelay, sampleRate / (double) juce::jlimit (22.0f, maxFrequency, frequencyHz));
    const int whole = (int) delay;
    return { whole, (float) (delay - whole) };
}

// The interpolated read for one delay tap, between the samples `newer` and the one before it.
inline float readTap (const float* line, int length, int newer, float fraction)
{
    const int older = newer == 0 ? length - 1 : newer - 1;
    return (1.0f - fraction) * line[newer] + fraction * line[older];
}

// Reads count samples through a delay that holds still; position is the write position of the
// first of them. Away from the ends of the line the samples lie side by side.
void readSteadyDelay (const float* line, int length, int position, DelayTap tap, float* out, int count)
{
    int newer = position - tap.whole;
    if (newer < 0)
        newer += length;

    if (newer >= 1 && newer + count <= length)
    {
        const float frac = tap.fraction;
        const float* newerSamples = line + newer;
        const float* olderSamples = line + newer - 1;
        for (int i = 0; i < count; ++i)
            out[i] = (1.0f - frac) * newerSamples[i] + frac * olderSamples[i];
        return;
    }

    for (int i = 0; i < count; ++i, ++newer)
        out[i] = readTap (line, length, newer < length ? newer : newer - length, tap.fraction);
}

// Reads count samples through a delay that moves on every sample.
void readGlidingDelay (const float* line, int length, int position, const int* whole, const float* fraction,
                       float* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        int newer = position + i - whole[i];
        if (newer >= length)
            newer -= length;
        else if (newer < 0)
            newer += length;
        out[i] = readTap (line, length, newer, fraction[i]);
    }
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
// stores could otherwise alias every member float and force the states through memory on every
// sample.
template <size_t NumChannels>
struct CombDSP::ChannelLoops
{
    static_assert (NumChannels <= numLanes);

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

    // Checked value by value: gathering the states into an array first would send them through
    // memory once per call.
    bool allFinite() const noexcept
    {
        bool finite = true;
        for (size_t c = 0; c < NumChannels; ++c)
            finite = finite && isFiniteSample (damping[c]) && isFiniteSample (highCut[c]) && isFiniteSample (lowCutOutput[c])
                     && isFiniteSample (lowCutInput[c]) && isFiniteSample (resonanceY1[c]) && isFiniteSample (resonanceY2[c]);
        return finite;
    }

    float* line[NumChannels];

    // The recursive states, one lane per channel.
    alignas (FloatVector::SIMDRegisterSize) float damping[numLanes] {}, highCut[numLanes] {};
    alignas (FloatVector::SIMDRegisterSize) float lowCutOutput[numLanes] {}, lowCutInput[numLanes] {};
    alignas (FloatVector::SIMDRegisterSize) float resonanceY1[numLanes] {}, resonanceY2[numLanes] {};
};

// A chunk is worked through in passes, each over every sample of a span and both channels: the
// ramps and the delays they ask for, the reads from the lines, the loop filters together with the
// resonance section, the drive, the writes into the lines, then the wet saturation and the mix.
// Only the loop filters and the resonance section feed back from one sample to the next, and they
// run with the channels in vector lanes; every other pass runs over whole arrays, where the
// compiler uses vector instructions along the samples. A chunk's writes may not reach a slot its
// reads still need, so it is split into spans no longer than the shortest delay within it: the
// samples a span reads were all written before the span began. Every sample goes through the
// same operations as when taken one at a time, so the output is the same to the bit.
template <size_t NumChannels>
void CombDSP::processSamples (float* const* channels, int numSamples, float width, float mix)
{
    ChannelLoops<NumChannels> loops (*this);
    const auto& s = loopCoefficients;
    const auto& res = resonanceCoefficients;
    const int length = bufferLength;
    int write = writeIndex;

    constexpr int chunkSize = 64;
    float frequencies[chunkSize], feedbacks[chunkSize];
    int delayWhole[NumChannels][chunkSize];
    float delayFraction[NumChannels][chunkSize];
    DelayTap steadyTaps[NumChannels];
    float read[NumChannels][chunkSize], fed[NumChannels][chunkSize], wet[NumChannels][chunkSize];

    // The loop filters and the resonance section recurse from sample to sample, so they cannot run
    // along the samples in vector lanes; they take the channels side by side instead, from and into
    // interleaved copies.
    alignas (FloatVector::SIMDRegisterSize) float readLanes[chunkSize][numLanes] {};
    alignas (FloatVector::SIMDRegisterSize) float fedLanes[chunkSize][numLanes], wetLanes[chunkSize][numLanes];
    alignas (FloatVector::SIMDRegisterSize) float feedbackLanes[numLanes] {};
    for (size_t c = 0; c < NumChannels; ++c)
        feedbackLanes[c] = res.feedbackB[c];

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, numSamples - start);

        // Both ramps move per sample; the delay is worked out per sample while the frequency ramp
        // moves, and once for the chunk while it holds still.
        const bool gliding = frequencySmoother.isSmoothing();
        fillRamp (frequencySmoother, frequencies, n);
        fillRamp (feedbackSmoother, feedbacks, n);

        int shortestDelay = std::numeric_limits<int>::max();
        for (size_t c = 0; c < NumChannels; ++c)
        {
            if (gliding)
            {
                for (int i = 0; i < n; ++i)
                {
                    const auto tap = delayTapFor (frequencies[i] * s.tuning[c], sampleRate, s.maxFrequency, s.maxDelay);
                    delayWhole[c][i] = tap.whole;
                    delayFraction[c][i] = tap.fraction;
                }

                for (int i = 0; i < n; ++i)
                    shortestDelay = juce::jmin (shortestDelay, delayWhole[c][i]);
            }
            else
            {
                steadyTaps[c] = delayTapFor (frequencies[0] * s.tuning[c], sampleRate, s.maxFrequency, s.maxDelay);
                shortestDelay = juce::jmin (shortestDelay, steadyTaps[c].whole);
            }
        }

        shortestDelay = juce::jmax (1, shortestDelay);

        for (int first = 0; first < n;)
        {
            const int end = juce::jmin (n, first + shortestDelay);
            const int count = end - first;
            const int spanStart = write + first < length ? write + first : write + first - length;

            for (size_t c = 0; c < NumChannels; ++c)
            {
                if (gliding)
                    readGlidingDelay (loops.line[c], length, spanStart, delayWhole[c] + first, delayFraction[c] + first,
                                      read[c] + first, count);
                else
                    readSteadyDelay (loops.line[c], length, spanStart, steadyTaps[c], read[c] + first, count);
            }

            // Loop filters: damping and high-cut low-passes, then the low-cut high-pass. The wet
            // signal is the delay output, through the resonance section when it is on; its
            // saturator runs after the loop.
            for (int i = first; i < end; ++i)
                for (size_t c = 0; c < NumChannels; ++c)
                    readLanes[i][c] = read[c][i];

            {
                const auto dampingStep = FloatVector::expand (1.0f - s.dampingCoefficient);
                const auto highCutStep = FloatVector::expand (1.0f - s.highCutCoefficient);
                const auto lowCutAlpha = FloatVector::expand (s.lowCutAlpha);
                auto dampingLanes = FloatVector::fromRawArray (loops.damping);
                auto highCutLanes = FloatVector::fromRawArray (loops.highCut);
                auto lowCutOutputLanes = FloatVector::fromRawArray (loops.lowCutOutput);
                auto lowCutInputLanes = FloatVector::fromRawArray (loops.lowCutInput);

                const auto filterStep = [&] (int i)
                {
                    dampingLanes += dampingStep * (FloatVector::fromRawArray (readLanes[i]) - dampingLanes);
                    highCutLanes += highCutStep * (dampingLanes - highCutLanes);
                    lowCutOutputLanes = lowCutAlpha * (lowCutOutputLanes + highCutLanes - lowCutInputLanes);
                    lowCutInputLanes = highCutLanes;
                    lowCutOutputLanes.copyToRawArray (fedLanes[i]);
                };

                if (res.on)
                {
                    const float r = res.poleRadius;
                    const auto inputGain = FloatVector::expand (1.0f - r), y2Gain = FloatVector::expand (r * r);
                    const auto wetScale = FloatVector::expand (0.82f), resonanceGain = FloatVector::expand (2.0f * res.amount);
                    const auto y1Gain = FloatVector::fromRawArray (feedbackLanes);
                    auto y1 = FloatVector::fromRawArray (loops.resonanceY1);
                    auto y2 = FloatVector::fromRawArray (loops.resonanceY2);

                    // Each recursion waits on its own previous sample; in one loop the two waits
                    // overlap.
                    for (int i = first; i < end; ++i)
                    {
                        filterStep (i);

                        const auto x = FloatVector::fromRawArray (readLanes[i]);
                        const auto y = inputGain * x + y1Gain * y1 - y2Gain * y2;
                        y2 = y1;
                        y1 = y;
                        (wetScale * (x + resonanceGain * y)).copyToRawArray (wetLanes[i]);
                    }

                    y1.copyToRawArray (loops.resonanceY1);
                    y2.copyToRawArray (loops.resonanceY2);
                }
                else
                {
                    for (int i = first; i < end; ++i)
                        filterStep (i);
                }

                dampingLanes.copyToRawArray (loops.damping);
                highCutLanes.copyToRawArray (loops.highCut);
                lowCutOutputLanes.copyToRawArray (loops.lowCutOutput);
                lowCutInputLanes.copyToRawArray (loops.lowCutInput);
            }

            for (int i = first; i < end; ++i)
                for (size_t c = 0; c < NumChannels; ++c)
                    fed[c][i] = fedLanes[i][c];

            if (res.on)
                for (int i = first; i < end; ++i)
                    for (size_t c = 0; c < NumChannels; ++c)
                        wet[c][i] = wetLanes[i][c];

            // Drive saturates only what is fed back; the filters keep the clean signal.
            if (s.saturate)
            {
                const float driveGain = s.driveGain, driveScale = s.driveScale;
                for (size_t c = 0; c < NumChannels; ++c)
                    for (int i = first; i < end; ++i)
                        fed[c][i] = fastTanh (driveGain * fed[c][i]) * driveScale;
            }

            // The span's writes wrap around the end of the lines at most once.
            const int wrapAt = first + juce::jmin (count, length - spanStart);
            for (size_t c = 0; c < NumChannels; ++c)
            {
                const float* input = channels[c] + start;
                float* line = loops.line[c];
                for (int i = first; i < wrapAt; ++i)
                    line[spanStart + (i - first)] = fed[c][i] * feedbacks[i] + input[i];

                for (int i = wrapAt; i < end; ++i)
                    line[i - wrapAt] = fed[c][i] * feedbacks[i] + input[i];
            }

            first = end;
        }

        write += n;
        if (write >= length)
            write -= length;

        if (res.on)
        {
            for (size_t c = 0; c < NumChannels; ++c)
                for (int i = 0; i < n; ++i)
                    wet[c][i] = fastTanh (wet[c][i]) / resonanceSaturationLimit;
        }

        const auto& played = res.on ? wet : read;
        float* left = channels[0] + start;

        if constexpr (NumChannels == 1)
        {
            for (int i = 0; i < n; ++i)
                left[i] = left[i] + mix * (played[0][i] - left[i]);
        }
        else
        {
            // Width scales the side of the wet pair; the dry signal keeps its own image.
            float* right = channels[1] + start;
            for (int i = 0; i < n; ++i)
            {
                const float mid = (played[0][i] + played[1][i]) * 0.5f;
                const float side = (played[0][i] - played[1][i]) * 0.5f * width;
                left[i] = left[i] + mix * (mid + side - left[i]);
                right[i] = right[i] + mix * (mid - side - right[i]);
            }
        }
    }

    writeIndex = write;

    // Every sample read from the lines passes through the loop filters, whose states are
    // recursive: once anything non-finite got into the loop they hold it for good. Starting
    // over from silence is the only way back to sound.
    if (loops.allFinite())
        loops.storeInto (*this);
    else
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

bool CombDSP::isSettled() const noexcept
{
    return ! rampsStartAtNextCall && ! frequencySmoother.isSmoothing() && ! feedbackSmoother.isSmoothing();
}
} // namespace vellicor
