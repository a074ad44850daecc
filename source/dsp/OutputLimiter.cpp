#include "dsp/OutputLimiter.h"

#include "dsp/FastTanh.h"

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

    return std::copysign (softKnee + softShoulder * fastTanh ((magnitude - softKnee) / softShoulder), d);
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

// The gain computation's state, held in locals for one block: the buffer and delay-line stores
// could otherwise alias every member and force the state through memory on every sample.
struct OutputLimiter::GainTracker
{
    explicit GainTracker (OutputLimiter& limiter)
        : owner (limiter),
          values (limiter.minimumValues.data()),
          times (limiter.minimumTimes.data()),
          history (limiter.gainHistory.data()),
          historyLength ((int) limiter.gainHistory.size()),
          ringMask (limiter.ringMask),
          window (limiter.lookaheadSamples + 1),
          head (limiter.queueHead),
          tail (limiter.queueTail),
          counter (limiter.sampleCounter),
          smoothed (limiter.smoothedGain),
          sum (limiter.gainSum),
          historyIndex (limiter.gainHistoryIndex),
          averageLength (limiter.averageLength)
    {
    }

    ~GainTracker()
    {
        owner.queueHead = head;
        owner.queueTail = tail;
        owner.sampleCounter = counter;
        owner.smoothedGain = smoothed;
        owner.gainSum = sum;
        owner.gainHistoryIndex = historyIndex;
        owner.averageLength = averageLength;
    }

    // Pushes this sample's required gain and returns the minimum over the look-ahead window.
    forcedinline float nextWindowMinimum (float required) noexcept
    {
        // Monotonic queue: values rise from front to back, so the front is the window's minimum.
        while (head != tail && values[(tail - 1) & ringMask] >= required)
            tail = (tail - 1) & ringMask;

        values[tail] = required;
        times[tail] = counter;
        tail = (tail + 1) & ringMask;

        const int64_t expired = counter - window;
        while (head != tail && times[head] <= expired)
            head = (head + 1) & ringMask;

        ++counter;
        return values[head];
    }

    // Pushes the smoothed gain into the history and returns the mean of the newest windowLength.
    forcedinline float nextAveragedGain (int windowLength) noexcept
    {
        const auto wrapped = [this] (int index) { return index < 0 ? index + historyLength : index; };
        const float leaving = history[wrapped (historyIndex - windowLength)];
        history[historyIndex] = smoothed;

        if (averageLength == windowLength)
        {
            sum += (double) smoothed - (double) leaving;
        }
        else
        {
            // The window length changed (or the sum was never started): count it afresh.
            averageLength = windowLength;
            sum = 0.0;
            for (int j = 0; j < windowLength; ++j)
                sum += history[wrapped (historyIndex - j)];
        }

        if (++historyIndex == historyLength)
            historyIndex = 0;

        return (float) (sum / windowLength);
    }

    OutputLimiter& owner;
    float* const values;
    int64_t* const times;
    float* const history;
    const int historyLength, ringMask, window;
    int head, tail;
    int64_t counter;
    float smoothed;
    double sum;
    int historyIndex, averageLength;
};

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
    const int mask = ringMask;
    const int lookahead = lookaheadSamples;
    int write = writeIndex;
    GainTracker gain (*this);

    for (int i = 0; i < numSamples; ++i)
    {
        // One gain for both channels keeps the stereo image when only one side peaks.
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
        {
            const float x = samples[c][i];
            lines[c][write] = x;
            peak = juce::jmax (peak, std::abs (x));
        }

        const float required = peak > ceiling ? ceiling / peak : 1.0f;
        const float minimum = gain.nextWindowMinimum (required);

        // Instant attack (the look-ahead already gives the ramp its time), exponential release.
        gain.smoothed = minimum < gain.smoothed ? minimum : minimum + (gain.smoothed - minimum) * release;
        const float averaged = gain.nextAveragedGain (windowLength);

        const int read = (write - lookahead) & mask;
        for (int c = 0; c < channels; ++c)
        {
            const float d = lines[c][read];
            float out = d;

            switch (shape)
            {
                case transparent:
                case punch:    out = juce::jlimit (-ceiling, ceiling, d * averaged); break;
                case softClip: out = softClipSample (d); break;
                case hardClip: out = juce::jlimit (-ceiling, ceiling, d); break;
                case saturate: out = ceiling * fastTanh (d / ceiling); break;
                default:       break;
            }

            samples[c][i] = out;
        }

        write = (write + 1) & mask;
    }

    writeIndex = write;
}
} // namespace vellicor
