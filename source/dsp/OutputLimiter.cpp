#include "dsp/OutputLimiter.h"

#include "dsp/FastTanh.h"
#include "dsp/FiniteSamples.h"

#include <algorithm>
#include <cmath>

namespace vellicor
{
namespace
{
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
    lookahead = lookaheadForSampleRate (sampleRate);

    // A delay ring strictly larger than the window of lookahead + 1 samples; a power of two lets
    // positions wrap by masking.
    ringSize = nextPowerOfTwoAbove (lookahead + 1);
    ringMask = ringSize - 1;

    delayLines.assign ((size_t) juce::jmax (2, numOutputChannels), std::vector<float> ((size_t) ringSize, 0.0f));
    runGains.resize ((size_t) lookahead + 1);
    previousRunTails.resize ((size_t) lookahead + 2);
    gainHistory.resize ((size_t) lookahead + 1);

    clearGainState();
}

void OutputLimiter::reset()
{
    for (auto& line : delayLines)
        std::fill (line.begin(), line.end(), 0.0f);

    clearGainState();
}

void OutputLimiter::clearGainState()
{
    std::fill (gainHistory.begin(), gainHistory.end(), 1.0f);
    steadyGainRun = (int) gainHistory.size();
    writeIndex = 0;
    std::fill (previousRunTails.begin(), previousRunTails.end(), 1.0f);
    previousRunAtUnity = true;
    runFill = 0;
    runMinimum = 1.0f;
    lastWindowMinimum = 1.0f;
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
          runGains (limiter.runGains.data()),
          previousRunTails (limiter.previousRunTails.data()),
          history (limiter.gainHistory.data()),
          historyLength ((int) limiter.gainHistory.size()),
          window ((int) limiter.runGains.size()),
          runFill (limiter.runFill),
          runMinimum (limiter.runMinimum),
          previousRunAtUnity (limiter.previousRunAtUnity),
          lastWindowMinimum (limiter.lastWindowMinimum),
          smoothed (limiter.smoothedGain),
          sum (limiter.gainSum),
          historyIndex (limiter.gainHistoryIndex),
          averageLength (limiter.averageLength),
          steadyRun (limiter.steadyGainRun)
    {
    }

    ~GainTracker()
    {
        owner.runFill = runFill;
        owner.runMinimum = runMinimum;
        owner.previousRunAtUnity = previousRunAtUnity;
        owner.lastWindowMinimum = lastWindowMinimum;
        owner.smoothedGain = smoothed;
        owner.gainSum = sum;
        owner.gainHistoryIndex = historyIndex;
        owner.averageLength = averageLength;
        owner.steadyGainRun = steadyRun;
    }

    // For each of n required gains, the minimum over the window that ends with it. Each gain
    // costs two comparisons and one more when its run is complete, without branches that depend
    // on the signal, and the minimum is the same whatever order it is found in.
    void windowMinima (const float* required, float* minima, int n) noexcept
    {
        for (int done = 0; done < n;)
        {
            const int count = juce::jmin (n - done, window - runFill);
            float minimum = runMinimum;

            for (int i = 0; i < count; ++i)
            {
                const float gain = required[done + i];
                runGains[runFill + i] = gain;
                minimum = juce::jmin (minimum, gain);
                minima[done + i] = juce::jmin (previousRunTails[runFill + i + 1], minimum);
            }

            runMinimum = minimum;
            runFill += count;
            done += count;

            if (runFill == window)
            {
                float tail = 1.0f;
                for (int i = window - 1; i >= 0; --i)
                {
                    tail = juce::jmin (tail, runGains[i]);
                    previousRunTails[i] = tail;
                }

                previousRunAtUnity = false;
                runFill = 0;
                runMinimum = 1.0f;
            }
        }

        lastWindowMinimum = minima[n - 1];
    }

    // Pushes the smoothed gain into the history and returns the sum of the newest windowLength.
    forcedinline double nextAveragedSum (int windowLength) noexcept
    {
        const auto wrapped = [this] (int index) { return index < 0 ? index + historyLength : index; };
        const float leaving = history[wrapped (historyIndex - windowLength)];
        steadyRun = smoothed == history[wrapped (historyIndex - 1)] ? juce::jmin (steadyRun + 1, historyLength) : 1;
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

        return sum;
    }

    // Instant attack (the look-ahead already gives the ramp its time), exponential release.
    forcedinline float smoothedToward (float minimum, float release) const noexcept
    {
        return minimum < smoothed ? minimum : minimum + (smoothed - minimum) * release;
    }

    // Whether samples that need no gain reduction leave the gain where it is. The release stops
    // short of unity, where one more step rounds back to the same float, and stays there until
    // the next overload; once the window holds no reduction and the average covers only gains at
    // that value, every sample adds what leaves the average and the gain holds still.
    bool holdsStill (int windowLength, float release) const noexcept
    {
        return averageLength == windowLength && steadyRun >= windowLength && lastWindowMinimum == 1.0f
            && smoothedToward (1.0f, release) == smoothed;
    }

    // What numSamples samples of unity required gain do to a tracker that holds still: the window
    // holds nothing but unity gain, wherever its runs begin, the history takes numSamples more
    // entries of the smoothed gain, and the smoothed gain and the running sum stay where they are.
    void hold (int numSamples) noexcept
    {
        if (! previousRunAtUnity)
        {
            std::fill (previousRunTails, previousRunTails + window + 1, 1.0f);
            previousRunAtUnity = true;
        }

        runFill = 0;
        runMinimum = 1.0f;

        // Once the whole history holds the smoothed gain there is nothing left to write.
        if (steadyRun < historyLength)
        {
            for (int i = 0, index = historyIndex; i < numSamples; ++i)
            {
                history[index] = smoothed;
                index = index + 1 == historyLength ? 0 : index + 1;
            }
        }

        historyIndex = (historyIndex + numSamples) % historyLength;
        steadyRun = juce::jmin (historyLength, steadyRun + numSamples);
    }

    OutputLimiter& owner;
    float* const runGains;
    float* const previousRunTails;
    float* const history;
    const int historyLength, window;
    int runFill;
    float runMinimum;
    bool previousRunAtUnity;
    float lastWindowMinimum;
    float smoothed;
    double sum;
    int historyIndex, averageLength, steadyRun;
};

namespace
{
// Copies count samples of a ring, starting at position start, into a contiguous array.
void readRing (const float* ring, int mask, int start, float* destination, int count)
{
    const int first = juce::jmin (count, mask + 1 - start);
    std::copy (ring + start, ring + start + first, destination);
    std::copy (ring, ring + (count - first), destination + first);
}

// Writes count contiguous samples into a ring, starting at position start, with NaN and
// infinities written as silence: whatever a stage puts out, the limiter's output stays finite.
void writeRing (float* ring, int mask, int start, const float* source, int count)
{
    const int first = juce::jmin (count, mask + 1 - start);
    const auto finiteOrSilence = [] (float x) { return isFiniteSample (x) ? x : 0.0f; };
    std::transform (source, source + first, ring + start, finiteOrSilence);
    std::transform (source + first, source + count, ring, finiteOrSilence);
}

void shapeDelayed (int shape, const float* delayed, const float* gains, float* out, int n)
{
    switch (shape)
    {
        case OutputLimiter::transparent:
        case OutputLimiter::punch:
            for (int i = 0; i < n; ++i)
                out[i] = juce::jlimit (-OutputLimiter::ceiling, OutputLimiter::ceiling, delayed[i] * gains[i]);
            break;

        case OutputLimiter::softClip:
            for (int i = 0; i < n; ++i)
                out[i] = softClipSample (delayed[i]);
            break;

        case OutputLimiter::hardClip:
            for (int i = 0; i < n; ++i)
                out[i] = juce::jlimit (-OutputLimiter::ceiling, OutputLimiter::ceiling, delayed[i]);
            break;

        case OutputLimiter::saturate:
            for (int i = 0; i < n; ++i)
                out[i] = OutputLimiter::ceiling * fastTanh (delayed[i] / OutputLimiter::ceiling);
            break;

        default:
            std::copy (delayed, delayed + n, out);
            break;
    }
}
} // namespace

void OutputLimiter::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, int mode)
{
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());
    if (lookahead < 1 || numSamples < 1 || buffer.getNumChannels() < 1)
        return;

    const int channels = juce::jmin (juce::jmax (1, juce::jmin (numChannels, (int) delayLines.size())),
                                     buffer.getNumChannels());
    const bool isPunch = mode == punch;
    const float release = std::exp (-1.0f / (float) (sampleRate * (isPunch ? 0.04 : 0.15)));
    const int windowLength = juce::jmin ((int) gainHistory.size(), (isPunch ? (lookahead >> 2) : lookahead) + 1);

    const int shape = juce::jlimit (0, numModes - 1, mode);
    if (shape != lastMode)
    {
        averageLength = 0;
        lastMode = shape;
    }

    float* samples[2] = { buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr };
    float* lines[2] = { delayLines[0].data(), delayLines[1].data() };
    GainTracker gain (*this);

    // The block is handled in chunks: first every input sample enters its delay line, then the
    // gains are ridden sample by sample, then the delayed samples are shaped. A chunk is short
    // enough that its writes never reach a slot it still has to read.
    constexpr int maxChunk = 64;
    const int chunk = juce::jmin (maxChunk, ringSize - lookahead);
    float peaks[maxChunk], required[maxChunk], minima[maxChunk], gains[maxChunk], delayed[maxChunk];
    double sums[maxChunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = juce::jmin (chunk, numSamples - start);

        // One gain for both channels keeps the stereo image when only one side peaks.
        std::fill (peaks, peaks + n, 0.0f);
        for (int c = 0; c < channels; ++c)
        {
            const float* x = samples[c] + start;
            writeRing (lines[c], ringMask, writeIndex, x, n);
            for (int i = 0; i < n; ++i)
                peaks[i] = juce::jmax (peaks[i], isFiniteSample (x[i]) ? std::abs (x[i]) : 0.0f);
        }

        // Counted rather than or-ed together: the count vectorises.
        int overloads = 0;
        for (int i = 0; i < n; ++i)
            overloads += peaks[i] > ceiling ? 1 : 0;

        if (overloads == 0 && gain.holdsStill (windowLength, release))
        {
            gain.hold (n);
            std::fill (gains, gains + n, (float) (gain.sum / windowLength));
        }
        else
        {
            for (int i = 0; i < n; ++i)
                required[i] = peaks[i] > ceiling ? ceiling / peaks[i] : 1.0f;

            gain.windowMinima (required, minima, n);

            for (int i = 0; i < n; ++i)
            {
                gain.smoothed = gain.smoothedToward (minima[i], release);
                sums[i] = gain.nextAveragedSum (windowLength);
            }

            for (int i = 0; i < n; ++i)
                gains[i] = (float) (sums[i] / windowLength);
        }

        const int readIndex = (writeIndex - lookahead) & ringMask;
        for (int c = 0; c < channels; ++c)
        {
            readRing (lines[c], ringMask, readIndex, delayed, n);
            shapeDelayed (shape, delayed, gains, samples[c] + start, n);
        }

        writeIndex = (writeIndex + n) & ringMask;
    }
}
} // namespace vellicor
