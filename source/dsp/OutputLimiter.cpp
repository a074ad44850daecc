#include "dsp/OutputLimiter.h"

#include <cmath>

namespace vellicor
{
namespace
{
enum Mode
{
    limiterOff = 0,
    transparent,
    punch,
    softClip,
    hardClip,
    saturate
};

// Soft clip: linear up to the knee (about -4.7 dBFS), then a tanh shoulder that approaches the
// ceiling smoothly. knee + shoulder = ceiling.
constexpr float softKnee = 0.57963f;
constexpr float softShoulder = 0.38642f;

float softClipSample (float d)
{
    const float magnitude = std::abs (d);
    if (magnitude <= softKnee)
        return d;

    return std::copysign (softKnee + softShoulder * std::tanh ((magnitude - softKnee) / softShoulder), d);
}

int nextPowerOfTwoAbove (int value)
{
    int size = 1;
    while (size <= value)
        size <<= 1;
    return size;
}
} // namespace

int OutputLimiter::lookaheadForSampleRate (double rate)
{
    return juce::jmax (1, (int) std::nearbyint (rate * 0.0015));
}

void OutputLimiter::prepare (double newSampleRate, int numOutputChannels)
{
    sampleRate = newSampleRate;
    lookaheadSamples = lookaheadForSampleRate (sampleRate);

    // The queue never holds more than the window of lookaheadSamples + 1 entries, so a ring
    // strictly larger than that never overruns; a power of two lets positions wrap by masking.
    ringSize = nextPowerOfTwoAbove (lookaheadSamples + 1);
    ringMask = ringSize - 1;

    delayLines.assign ((size_t) juce::jmax (2, numOutputChannels), std::vector<float> ((size_t) ringSize, 0.0f));
    minimumValues.assign ((size_t) ringSize, 1.0f);
    minimumTimes.assign ((size_t) ringSize, 0);
    gainHistory.assign ((size_t) lookaheadSamples + 1, 1.0f);

    clearGainState();
}

void OutputLimiter::reset()
{
    for (auto& line : delayLines)
        std::fill (line.begin(), line.end(), 0.0f);

    std::fill (gainHistory.begin(), gainHistory.end(), 1.0f);
    clearGainState();
}

void OutputLimiter::clearGainState()
{
    writeIndex = 0;
    queueHead = queueTail = 0;
    sampleCounter = 0;
    gainSum = 0.0;
    gainHistoryIndex = 0;
    averageLength = 0;
    smoothedGain = 1.0f;
    lastMode = -1;
}

float OutputLimiter::nextWindowMinimum (float requiredGain)
{
    auto* values = minimumValues.data();
    auto* times = minimumTimes.data();

    // Monotonic queue: values rise from front to back, so the front is the window's minimum.
    while (queueHead != queueTail && values[(queueTail - 1) & ringMask] >= requiredGain)
        queueTail = (queueTail - 1) & ringMask;

    values[queueTail] = requiredGain;
    times[queueTail] = sampleCounter;
    queueTail = (queueTail + 1) & ringMask;

    const int64_t expired = sampleCounter - (lookaheadSamples + 1);
    while (queueHead != queueTail && times[queueHead] <= expired)
        queueHead = (queueHead + 1) & ringMask;

    ++sampleCounter;
    return values[queueHead];
}

float OutputLimiter::nextAveragedGain (int windowLength)
{
    const int historyLength = (int) gainHistory.size();
    auto* history = gainHistory.data();

    const auto wrapped = [historyLength] (int index) { return index < 0 ? index + historyLength : index; };
    const float leaving = history[wrapped (gainHistoryIndex - windowLength)];
    history[gainHistoryIndex] = smoothedGain;

    if (averageLength == windowLength)
    {
        gainSum += (double) smoothedGain - (double) leaving;
    }
    else
    {
        // The window length changed (or the sum was never started): count it afresh.
        averageLength = windowLength;
        gainSum = 0.0;
        for (int j = 0; j < windowLength; ++j)
            gainSum += history[wrapped (gainHistoryIndex - j)];
    }

    if (++gainHistoryIndex == historyLength)
        gainHistoryIndex = 0;
    return (float) (gainSum / windowLength);
}

void OutputLimiter::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, int mode)
{
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());
    if (lookaheadSamples < 1 || numSamples < 1 || buffer.getNumChannels() < 1)
        return;

    const int channels = juce::jmin (juce::jmax (1, juce::jmin (numChannels, (int) delayLines.size())),
                                     buffer.getNumChannels());
    const bool isPunch = mode == punch;
    const float release = std::exp (-1.0f / (float) (sampleRate * (isPunch ? 0.04 : 0.15)));
    const int windowLength = juce::jmin ((int) gainHistory.size(), (isPunch ? (lookaheadSamples >> 2) : lookaheadSamples) + 1);

    const int shape = juce::jlimit (0, numModes - 1, mode);
    if (shape != lastMode)
    {
        averageLength = 0;
        lastMode = shape;
    }

    float* samples[2] = { buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr };
    float* lines[2] = { delayLines[0].data(), delayLines[1].data() };

    for (int i = 0; i < numSamples; ++i)
    {
        // One gain for both channels keeps the stereo image when only one side peaks.
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
        {
            const float x = samples[c][i];
            lines[c][writeIndex] = x;
            peak = juce::jmax (peak, std::abs (x));
        }

        const float required = peak > ceiling ? ceiling / peak : 1.0f;
        const float minimum = nextWindowMinimum (required);

        // Instant attack (the look-ahead already gives the ramp its time), exponential release.
        smoothedGain = minimum < smoothedGain ? minimum : minimum + (smoothedGain - minimum) * release;
        const float gain = nextAveragedGain (windowLength);

        const int readIndex = (writeIndex - lookaheadSamples) & ringMask;
        for (int c = 0; c < channels; ++c)
        {
            const float d = lines[c][readIndex];
            float out = d;

            switch (shape)
            {
                case transparent:
                case punch:    out = juce::jlimit (-ceiling, ceiling, d * gain); break;
                case softClip: out = softClipSample (d); break;
                case hardClip: out = juce::jlimit (-ceiling, ceiling, d); break;
                case saturate: out = ceiling * std::tanh (d / ceiling); break;
                default:       break;
            }

            samples[c][i] = out;
        }

        writeIndex = (writeIndex + 1) & ringMask;
    }
}
} // namespace vellicor
