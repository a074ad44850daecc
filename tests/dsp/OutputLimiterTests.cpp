/*
 * Runs OutputLimiter in place over synthetic buffers and compares the result with exact delays,
 * precomputed curve values or a slow reference model. Samples pass through a look-ahead delay, a
 * gain shared by the treated channels and a shaper chosen by the mode. PeakRun makes the gain
 * readable from a steady signal, while PlainLimiter recomputes everything from its full history.
 * The limiter has to be prepared first and carries its delay line and gain from call to call, so
 * two instances can be compared only after the same sequence of blocks.
 */
#include "StageTestSupport.h"
#include "dsp/FastTanh.h"
#include "dsp/OutputLimiter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace vellicor::test
{
namespace
{
constexpr int limiterOff = OutputLimiter::limiterOff, transparent = OutputLimiter::transparent,
              punch = OutputLimiter::punch, softClip = OutputLimiter::softClip, hardClip = OutputLimiter::hardClip,
              saturate = OutputLimiter::saturate;
constexpr float ceiling = OutputLimiter::ceiling;
// 1.5 ms at 44.1 kHz is 66.15 samples, rounded to 66. Tests that use this constant rely on the
// default rate of preparedLimiter.
constexpr int lookahead44k = 66;

OutputLimiter preparedLimiter (double sampleRate = 44100.0, int numChannels = 2)
{
    OutputLimiter limiter;
    limiter.prepare (sampleRate, numChannels);
    return limiter;
}

// Runs the limiter over the buffer the way the processor does, one call per host block.
void processInBlocks (OutputLimiter& limiter, juce::AudioBuffer<float>& buffer, int mode, int blockSize = 512,
                      int numChannels = -1)
{
    // A negative count means every channel of the buffer. A smaller count treats only the first
    // channels, while the block still carries all of them.
    const int channels = numChannels < 0 ? buffer.getNumChannels() : numChannels;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        // The block refers to the caller's samples from start on, so the limiter writes straight
        // into the buffer. The last block may be shorter: 3000 samples in blocks of 333 end with
        // one of 3.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        limiter.process (block, channels, n, mode);
    }
}

juce::AudioBuffer<float> constant (int numChannels, int numSamples, float level)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), level, numSamples);
    return buffer;
}

// Equality is exact, so this also proves that the gain was precisely 1 throughout. The first
// `delay` samples must be silence from the empty delay line. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void expectDelayedCopy (const juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& in, int channel, int delay)
{
    for (int i = 0; i < out.getNumSamples(); ++i)
        ASSERT_EQ (out.getSample (channel, i), i < delay ? 0.0f : in.getSample (channel, i - delay))
            << "channel " << channel << ", sample " << i;
}
} // namespace

//==================================================================================================
struct LatencyCase
{
    double sampleRate;
    int lookahead;
};

inline std::ostream& operator<< (std::ostream& os, const LatencyCase& c)
{
    return os << c.sampleRate << " Hz";
}

class LimiterLatency : public ::testing::TestWithParam<LatencyCase>
{
};

TEST_P (LimiterLatency, IsOnePointFiveMillisecondsRoundedHalfToEven)
{
    const auto c = GetParam();
    auto limiter = preparedLimiter (c.sampleRate, 1);
    EXPECT_EQ (limiter.lookaheadSamples(), c.lookahead);
    EXPECT_EQ (OutputLimiter::lookaheadForSampleRate (c.sampleRate), c.lookahead);

    // The output is the input delayed by exactly that much, on both channels of a pair even when
    // the limiter was prepared for one output channel.
    const auto input = makeNoise (2, 600, 20, 0.5f);
    auto out = input;
    // Blocks of 100 are shorter than the look-ahead at 88.2 and 96 kHz (132 and 144 samples), so
    // the delay line has to carry samples over more than one call.
    processInBlocks (limiter, out, limiterOff, 100);
    expectDelayedCopy (out, input, 0, c.lookahead);
    expectDelayedCopy (out, input, 1, c.lookahead);
}

INSTANTIATE_TEST_SUITE_P (Limiter, LimiterLatency, ::testing::Values (LatencyCase { 44100.0, 66 },
                                                                      LatencyCase { 48000.0, 72 },
                                                                      LatencyCase { 88200.0, 132 },
                                                                      LatencyCase { 96000.0, 144 },
                                                                      LatencyCase { 1000.0, 2 },  // 1.5 -> 2
                                                                      LatencyCase { 3000.0, 4 },  // 4.5 -> 4
                                                                      LatencyCase { 100.0, 1 })); // at least 1

TEST (Limiter, IsWhatTheProcessorReportsAsLatency)
{
    for (const auto& [rate, latency] : { std::pair { 44100.0, 66 }, std::pair { 48000.0, 72 },
                                         std::pair { 88200.0, 132 }, std::pair { 96000.0, 144 } })
    {
        ProcessorHarness harness (rate);
        EXPECT_EQ (harness.processor->getLatencySamples(), latency) << rate;
    }
}

//==================================================================================================
class LimiterDelay : public ::testing::TestWithParam<int>
{
};

// A level of 0.57 stays below both the 0.57963 knee and the 0.96605 ceiling, so no sample asks for
// gain reduction and no curve bends it.
TEST_P (LimiterDelay, OutputIsTheDelayedInputBelowTheSoftClipKnee)
{
    const int mode = GetParam();
    auto limiter = preparedLimiter();
    const auto input = makeNoise (2, 3000, 21, 0.57f);
    auto out = input;
    processInBlocks (limiter, out, mode, 100);

    expectDelayedCopy (out, input, 0, lookahead44k);
    expectDelayedCopy (out, input, 1, lookahead44k);
}

// Saturate is left out because its curve, ceiling x tanh (d / ceiling), bends samples at every
// level and could not give an exact copy.
INSTANTIATE_TEST_SUITE_P (Limiter, LimiterDelay, ::testing::Values (limiterOff, transparent, punch, softClip, hardClip));

TEST (Limiter, OffIsAnExactDelayAtAnyLevel)
{
    auto limiter = preparedLimiter();
    const auto input = makeNoise (2, 3000, 22, 40.0f);
    auto out = input;
    processInBlocks (limiter, out, limiterOff, 333);
    expectDelayedCopy (out, input, 0, lookahead44k);
    expectDelayedCopy (out, input, 1, lookahead44k);
}

//==================================================================================================
struct CurveCase
{
    int mode;
    float in, out;
};

inline std::ostream& operator<< (std::ostream& os, const CurveCase& c)
{
    return os << "mode " << c.mode << ", input " << c.in;
}

class LimiterCurve : public ::testing::TestWithParam<CurveCase>
{
};

// The impulse enters at sample 0 and leaves at sample 66, within the 100 samples of the buffer.
// Only modes without gain riding are listed, so the result depends on the curve alone.
TEST_P (LimiterCurve, ShapesTheDelayedSample)
{
    const auto c = GetParam();
    auto limiter = preparedLimiter();
    auto buffer = makeImpulse (2, 100, 0, c.in);
    processInBlocks (limiter, buffer, c.mode);
    EXPECT_NEAR (buffer.getSample (0, lookahead44k), c.out, 2.0e-6);
    EXPECT_NEAR (buffer.getSample (1, lookahead44k), c.out, 2.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Limiter, LimiterCurve, ::testing::Values (
    CurveCase { hardClip, 1.5f, 0.96605f },
    CurveCase { hardClip, -2.0f, -0.96605f },
    CurveCase { saturate, 0.96605f, 0.7357380f }, // 0.96605 x tanh (1)
    CurveCase { saturate, -0.96605f, -0.7357380f },
    CurveCase { softClip, 0.5f, 0.5f },
    CurveCase { softClip, 0.8f, 0.7788563f }, // 0.57963 + 0.38642 x tanh (0.57029)
    CurveCase { softClip, -0.8f, -0.7788563f },
    CurveCase { limiterOff, 3.0f, 3.0f },
    CurveCase { 7, 0.96605f, 0.7357380f }, // modes beyond the list act as "Saturate"
    CurveCase { -3, 3.0f, 3.0f }));        // and below it as "Limiter Off"

//==================================================================================================
// A steady bed of 0.1 with one sample of 2.0 at peakAt: the bed shows the gain the limiter rides.
struct PeakRun
{
    static constexpr int peakAt = 300;
    static constexpr float bed = 0.1f;
    // The gain that brings the peak of 2.0 down to the ceiling: 0.96605 / 2 = 0.483025.
    static constexpr double requiredGain = 0.96605 / 2.0;

    explicit PeakRun (int mode, int peakChannel = 0, int length = 44100)
        : input (constant (2, length, bed))
    {
        input.setSample (peakChannel, peakAt, 2.0f);
        output = input;
        processInBlocks (limiter, output, mode);
    }

    // Dividing by the bed gives the gain at output sample i only where the bed is leaving the
    // delay line. It does not hold for the first 66 samples, which are silence, nor on the peak's
    // own channel at peakAt + 66, where the peak comes out.
    float gainAt (int channel, int i) const { return output.getSample (channel, i) / bed; }

    // The limiter is declared ahead of the buffers and is prepared by its initializer, so it is
    // ready when the constructor body processes the output.
    OutputLimiter limiter = preparedLimiter();
    juce::AudioBuffer<float> input, output;
};

TEST (Limiter, TransparentRampsOverTheWholeLookAheadSoThePeakLeavesAtTheCeiling)
{
    const PeakRun run (transparent);
    // The peak enters at 300 and leaves at 366. On entry the required gain drops at once to
    // 0.483025, and the 67-sample average turns that step into a ramp: 1 - 0.516975 / 67 = 0.99228
    // at sample 300, and the full reduction at sample 366, when all 67 averaged values are low.
    const int exit = PeakRun::peakAt + lookahead44k;

    EXPECT_EQ (run.output.getSample (0, PeakRun::peakAt - 1), PeakRun::bed);

    // The averaged gain falls by an equal step per sample over 67 samples ...
    for (int j = 0; j < lookahead44k; ++j)
        ASSERT_NEAR (run.gainAt (0, PeakRun::peakAt + j), 1.0 - (j + 1) * (1.0 - PeakRun::requiredGain) / 67.0, 1.0e-5)
            << "ramp step " << j;

    // ... and reaches 0.48303 just as the peak leaves the delay line.
    EXPECT_NEAR (run.output.getSample (0, exit), ceiling, 1.0e-6);
    // The check above allows an error either way; this one has no tolerance, so rounding in peak x
    // gain must not end above the ceiling.
    EXPECT_LE (run.output.getSample (0, exit), ceiling);

    // Then it recovers with a 150 ms release.
    for (int i = exit + 2; i < run.output.getNumSamples(); ++i)
        ASSERT_GE (run.output.getSample (0, i), run.output.getSample (0, i - 1)) << "sample " << i;
    // The remaining reduction shrinks by exp (-t / 150 ms). After 50 ms the gain is about 1 -
    // 0.517 x 0.717 = 0.63, and after 750 ms, five time constants, about 0.9965.
    EXPECT_LT (run.gainAt (0, exit + 2205), 0.9) << "50 ms after the peak";
    EXPECT_NEAR (run.gainAt (0, exit + 33075), 1.0, 0.01) << "750 ms after the peak";
}

TEST (Limiter, HoldsTheRequiredGainUntilThePeakHasLeft)
{
    // The running minimum spans lookahead + 1 samples: the release may start only after the peak
    // has been output. Punch's short average and fast release make the release's first step
    // show in the gain the bed on the other channel carries.
    const PeakRun run (punch);
    const int exit = PeakRun::peakAt + lookahead44k;

    // Channel 1 is read because channel 0 outputs the peak itself at this sample. One sample later
    // the peak has left the 67-sample minimum, and the release lifts the average by about 0.517 /
    // 1764 / 17 = 1.7e-5, just over the 1e-5 asked for. In Transparent the same step would be only
    // about 1.2e-6.
    EXPECT_NEAR (run.gainAt (1, exit), PeakRun::requiredGain, 1.0e-6);
    EXPECT_GT (run.gainAt (1, exit + 1), PeakRun::requiredGain + 1.0e-5);
}

TEST (Limiter, PunchReachesTheGainWithinAQuarterOfTheLookAheadAndReleasesFaster)
{
    const PeakRun punchy (punch);
    const PeakRun smooth (transparent);
    const int exit = PeakRun::peakAt + lookahead44k;

    // Window 17 = 66 / 4 + 1: the gain is down after 17 samples and holds until the peak leaves.
    EXPECT_GT (punchy.gainAt (0, PeakRun::peakAt + 15), PeakRun::requiredGain + 1.0e-3);
    // At sample 315 the average still holds one unity gain among 17 and stands near 0.513; from
    // 316 on all 17 are low. The loop stops before exit, where channel 0 carries the peak instead
    // of the bed.
    for (int i = PeakRun::peakAt + 16; i < exit; ++i)
        ASSERT_NEAR (punchy.gainAt (0, i), PeakRun::requiredGain, 1.0e-5) << "sample " << i;
    EXPECT_NEAR (punchy.output.getSample (0, exit), ceiling, 1.0e-6);

    // 50 ms after the peak the 40 ms release has brought the gain to about 0.85, the 150 ms
    // release only to about 0.63.
    EXPECT_GT (punchy.gainAt (0, exit + 2205), smooth.gainAt (0, exit + 2205) + 0.1) << "40 ms against 150 ms release";
}

TEST (Limiter, OneGainForBothChannels)
{
    // The peak sits on channel 1 this time, so a reduction seen on channel 0 can come only from a
    // gain shared by both.
    const PeakRun run (transparent, 1);
    const int exit = PeakRun::peakAt + lookahead44k;
    EXPECT_NEAR (run.gainAt (0, exit), PeakRun::requiredGain, 1.0e-5);
    EXPECT_NEAR (run.output.getSample (1, exit), ceiling, 1.0e-6);
}

TEST (Limiter, OneTreatedChannelLeavesTheOthersAlone)
{
    auto limiter = preparedLimiter();
    const auto input = makeNoise (2, 600, 23, 0.5f);
    auto out = input;
    processInBlocks (limiter, out, transparent, 512, 1);
    expectDelayedCopy (out, input, 0, lookahead44k);
    // The untreated channel must match the input at the same position: it is not even delayed, and
    // so ends up 66 samples ahead of the treated one.
    EXPECT_TRUE (samplesEqual (out, input, 1));
}

//==================================================================================================
class LimiterCeiling : public ::testing::TestWithParam<int>
{
};

TEST_P (LimiterCeiling, IsNeverExceededOnLoudNoise)
{
    const int mode = GetParam();
    auto limiter = preparedLimiter (48000.0);
    auto noise = makeNoise (2, 48000, 24, 4.0f);
    // 997 is odd, so the spikes alternate between the channels. It leaves a remainder of 1 when
    // divided by 3, so one spike of 1000 is followed by two of -250. A spike of 1000 needs a gain
    // of about 0.00097, which tests the limit under extreme reduction and for both signs.
    for (int i = 0; i < noise.getNumSamples(); i += 997)
        noise.setSample (i % 2, i, i % 3 == 0 ? 1000.0f : -250.0f);

    processInBlocks (limiter, noise, mode, 480);
    // There is no tolerance here, so a product of sample and gain that rounds up past the ceiling
    // fails the test.
    EXPECT_LE (noise.getMagnitude (0, 0, noise.getNumSamples()), ceiling);
    EXPECT_LE (noise.getMagnitude (1, 0, noise.getNumSamples()), ceiling);
}

INSTANTIATE_TEST_SUITE_P (Limiter, LimiterCeiling, ::testing::Values (transparent, punch, softClip, hardClip, saturate));

//==================================================================================================
TEST (Limiter, ResetReturnsToSilenceAtUnityGain)
{
    auto limiter = preparedLimiter();
    auto loud = makeNoise (2, 1000, 25, 3.0f);
    processInBlocks (limiter, loud, transparent);
    // The copy has to be taken before reset(), while the loud history and the reduced gain are
    // still in place. It serves as the counterexample that shows the reset has an effect.
    auto notReset = limiter;

    limiter.reset();

    const auto quiet = makeNoise (2, 500, 26, 0.3f);
    auto out = quiet;
    processInBlocks (limiter, out, transparent);
    // An exact delayed copy needs both halves of the reset: an empty delay line for the 66 leading
    // zeros and a gain of exactly 1 for the rest.
    expectDelayedCopy (out, quiet, 0, lookahead44k);
    expectDelayedCopy (out, quiet, 1, lookahead44k);

    auto unreset = quiet;
    processInBlocks (notReset, unreset, transparent);
    EXPECT_FALSE (samplesEqual (unreset, out, 0)) << "without a reset the lines are loud and the gain is down";
}

TEST (Limiter, LeavesBuffersItCannotProcessUntouched)
{
    OutputLimiter unprepared;
    auto noise = makeNoise (2, 64, 27, 2.0f);
    const auto copy = noise;
    unprepared.process (noise, 2, 64, transparent);
    EXPECT_TRUE (samplesEqual (noise, copy, 0));

    auto limiter = preparedLimiter();
    // The noise was left unchanged by the unprepared limiter, so the same copy still serves as the
    // reference for a call with zero samples.
    limiter.process (noise, 2, 0, transparent);
    EXPECT_TRUE (samplesEqual (noise, copy, 0));

    juce::AudioBuffer<float> empty;
    // The arguments claim 2 channels and 64 samples although the buffer has neither, so the
    // limiter has to go by the buffer before touching samples.
    limiter.process (empty, 2, 64, transparent);

    // Neither call moved the limiter on: it goes on exactly like a fresh one.
    auto fresh = preparedLimiter();
    // Noise at a level of 2.0 makes the gain move, so a state that had advanced by even a few
    // samples would show up as a difference.
    auto a = makeNoise (2, 300, 28, 2.0f);
    auto b = a;
    processInBlocks (limiter, a, transparent);
    processInBlocks (fresh, b, transparent);
    EXPECT_TRUE (samplesEqual (a, b, 0));
    EXPECT_TRUE (samplesEqual (a, b, 1));
}

class LimiterNonFinite : public ::testing::TestWithParam<int>
{
};

TEST_P (LimiterNonFinite, TakesNaNAndInfinityAsSilence)
{
    const int mode = GetParam();
    auto poisoned = makeNoise (2, 4096, 44, 1.5f);
    auto silenced = poisoned;
    // The bad samples fall on both channels, and the last two are neighbours in time on different
    // channels. The values are assigned in order: NaN at 300, plus infinity at 1800 and minus
    // infinity at 1801.
    const std::pair<int, int> badSamples[] { { 0, 300 }, { 1, 1800 }, { 0, 1801 } };
    const float badValues[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() };
    for (size_t k = 0; k < std::size (badSamples); ++k)
    {
        poisoned.setSample (badSamples[k].first, badSamples[k].second, badValues[k]);
        silenced.setSample (badSamples[k].first, badSamples[k].second, 0.0f);
    }

    auto limiter = preparedLimiter (48000.0);
    auto reference = preparedLimiter (48000.0);
    processInBlocks (limiter, poisoned, mode);
    processInBlocks (reference, silenced, mode);

    // Comparing the whole signal also catches lasting damage, such as a NaN stuck in a running sum
    // or a gain pulled to zero by an infinite peak. A NaN in the output fails by itself, since it
    // equals nothing.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < poisoned.getNumSamples(); ++i)
            ASSERT_EQ (poisoned.getSample (c, i), silenced.getSample (c, i)) << "channel " << c << ", sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Limiter, LimiterNonFinite, ::testing::Values (limiterOff, transparent, punch, softClip, hardClip, saturate));

//==================================================================================================
namespace
{
// The limiter written the plain way: the window minimum and the moving average are found by
// scanning the recent history on every sample. The stage's running minimum, running sum and
// chunked processing must give the same output.
struct PlainLimiter
{
    // The look-ahead comes from the stage's own function, so a wrong length would not show in the
    // comparison; LimiterLatency checks those lengths against fixed numbers.
    explicit PlainLimiter (double rate) : sampleRate (rate), lookahead (OutputLimiter::lookaheadForSampleRate (rate)) {}

    void process (juce::AudioBuffer<float>& buffer, int numChannels, int mode)
    {
        // Only Punch has its own release and window; every other mode, even one that ignores the
        // gain, advances the gain state with the Transparent settings. A switch into a limiting
        // mode therefore finds a continuous history.
        const bool isPunch = mode == punch;
        const float release = std::exp (-1.0f / (float) (sampleRate * (isPunch ? 0.04 : 0.15)));
        // At a look-ahead of 66 this gives 17 or 67 samples. The added 1 also keeps the window
        // from being empty: at 1000 Hz the look-ahead is 2, 2 / 4 is 0, and Punch averages a
        // single value.
        const size_t window = (size_t) (isPunch ? lookahead / 4 : lookahead) + 1;
        const int shape = juce::jlimit (0, 5, mode);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            float peak = 0.0f;
            for (int c = 0; c < numChannels; ++c)
            {
                // There are two histories, so numChannels may be at most 2. It has to stay the
                // same over an instance's life, or the histories would get out of step.
                history[c].push_back (buffer.getSample (c, i));
                peak = juce::jmax (peak, std::abs (buffer.getSample (c, i)));
            }

            // The comparison with the ceiling also keeps silence from dividing by zero. A peak of
            // 2.0 stores 0.483, and anything up to the ceiling stores exactly 1.
            required.push_back (peak > ceiling ? ceiling / peak : 1.0f);
            // The minimum covers the current sample and the look-ahead before it, so a peak keeps
            // the gain down up to and including the sample at which it leaves. Early on it covers
            // only what exists, which is at least the entry just pushed.
            const auto recent = std::min (required.size(), (size_t) lookahead + 1);
            const float minimum = *std::min_element (required.end() - (long) recent, required.end());
            // A lower minimum is taken over at once, leaving the averaging below to smooth the
            // attack. A higher one is approached exponentially, the distance shrinking by the
            // factor `release` per sample.
            smoothed = minimum < smoothed ? minimum : minimum + (smoothed - minimum) * release;
            smoothedHistory.push_back (smoothed);

            // Before the history fills, the missing entries count as unity gain.
            double sum = 0.0;
            // j = 1 is the newest value. The sum is built afresh from the current window size, so
            // a mode change takes effect on the very next sample.
            for (size_t j = 1; j <= window; ++j)
                sum += j <= smoothedHistory.size() ? smoothedHistory[smoothedHistory.size() - j] : 1.0f;
            const float gain = (float) (sum / (double) window);

            for (int c = 0; c < numChannels; ++c)
            {
                const auto& h = history[c];
                // The newest sample is at size - 1, so with a look-ahead of 66 the first real
                // output comes at size 67 and reads h[0]. Until then the output is silence.
                const float d = h.size() > (size_t) lookahead ? h[h.size() - 1 - (size_t) lookahead] : 0.0f;
                // This value stands for Limiter Off and for Soft Clip up to its knee. Above the
                // knee the curve starts at 0.57963 and can add at most 0.38642, which together
                // make the ceiling of 0.96605.
                float out = d;
                if (shape == transparent || shape == punch)
                    out = juce::jlimit (-ceiling, ceiling, d * gain);
                else if (shape == softClip && std::abs (d) > 0.57963f)
                    out = std::copysign (0.57963f + 0.38642f * fastTanh ((std::abs (d) - 0.57963f) / 0.38642f), d);
                else if (shape == hardClip)
                    out = juce::jlimit (-ceiling, ceiling, d);
                else if (shape == saturate)
                    out = ceiling * fastTanh (d / ceiling);
                buffer.setSample (c, i, out);
            }
        }
    }

    double sampleRate;
    int lookahead;
    // Nothing is ever removed from these histories. They persist between process calls, which lets
    // the model follow block boundaries and mode changes.
    std::vector<float> history[2], required, smoothedHistory;
    float smoothed = 1.0f;
};
} // namespace

TEST (Limiter, ChangingModeRecountsTheAverageOverTheNewWindow)
{
    // Switch from Transparent to Punch in the middle of a ramp and back while the gain recovers:
    // from each switch on the average must cover exactly the newest 17, then 67, gains. One gain
    // more or less in the sum moves the bed by some 1e-5 once the release runs.
    auto limiter = preparedLimiter();
    PlainLimiter plain (44100.0);
    auto signal = constant (2, PeakRun::peakAt + 230, PeakRun::bed);
    signal.setSample (0, PeakRun::peakAt, 2.0f);
    auto expected = signal;

    struct Block
    {
        int start, length, mode;
    };

    // After 30 low gains the 67-value average is about 0.769; at sample 330 Punch looks only at
    // the newest 17, all low, and drops to 0.483. The switch back at 430 averages samples 364 to
    // 430, which mix the last held gains with the release that began at 367.
    for (const auto& block : { Block { 0, PeakRun::peakAt + 30, transparent },
                               Block { PeakRun::peakAt + 30, 100, punch },
                               Block { PeakRun::peakAt + 130, 100, transparent } })
    {
        juce::AudioBuffer<float> a (signal.getArrayOfWritePointers(), 2, block.start, block.length);
        juce::AudioBuffer<float> b (expected.getArrayOfWritePointers(), 2, block.start, block.length);
        limiter.process (a, 2, block.length, block.mode);
        plain.process (b, 2, block.mode);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_NEAR (signal.getSample (ch, i), expected.getSample (ch, i), 1.0e-6f) << "channel " << ch << ", sample " << i;
}

// Loud bursts over quiet noise: the window minimum drops and recovers all the time.
static juce::AudioBuffer<float> burstyNoise (int numChannels, int numSamples)
{
    auto signal = makeNoise (numChannels, numSamples, 33, 0.4f);
    // The first 200 of every 1500 samples are raised eightfold. With two channels the raised
    // samples alternate between them, so the shared gain has to follow both.
    for (int i = 0; i < signal.getNumSamples(); i += 1500)
        for (int j = i; j < juce::jmin (i + 200, signal.getNumSamples()); ++j)
            signal.setSample (j % numChannels, j, signal.getSample (j % numChannels, j) * 8.0f);
    return signal;
}

// Overloads that die away: the required gain rises on every sample, so the running minimum keeps
// every sample of the window queued at once.
static juce::AudioBuffer<float> decayingOverloads (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    const auto period = (int) (sampleRate * 0.05);
    for (int i = 0; i < numSamples; ++i)
    {
        // Each burst starts at 6.0 and decays with a 4 ms time constant, reaching the ceiling
        // after about 4 x ln (6 / 0.96605) = 7.3 ms. That is several times the 1.5 ms look-ahead,
        // long enough to fill the window with rising gains.
        const auto level = 6.0f * std::exp (-(float) (i % period) / (float) (sampleRate * 0.004));
        for (int c = 0; c < numChannels; ++c)
            signal.setSample (c, i, (c == 0 ? 1.0f : -0.8f) * level);
    }
    return signal;
}

// Quiet noise with two short overloads seconds apart: between them the release settles where its
// next step no longer moves it, and the gain holds still until the second overload pulls it down.
static juce::AudioBuffer<float> farApartOverloads (int numChannels, int numSamples, double sampleRate)
{
    auto signal = makeNoise (numChannels, numSamples, 35, 0.3f);
    // The gap of 3.3 s is 22 time constants of the slower 150 ms release. Both overloads are on
    // channel 0 only.
    for (const double at : { 0.1, 3.4 })
        for (int i = (int) (at * sampleRate); i < juce::jmin (numSamples, (int) (at * sampleRate) + 50); ++i)
            signal.setSample (0, i, signal.getSample (0, i) * 6.0f);
    return signal;
}

enum class TestSignal
{
    burstyNoise,
    decayingOverloads,
    farApartOverloads
};

struct PlainModelCase
{
    double sampleRate;
    int numChannels;
    TestSignal signal;
};

inline std::ostream& operator<< (std::ostream& os, const PlainModelCase& c)
{
    // Indexed by the enumerator's value, so the order has to match TestSignal.
    const char* names[] { "bursty noise", "decaying overloads", "far-apart overloads" };
    return os << c.sampleRate << " Hz, " << c.numChannels << " channels, " << names[(int) c.signal];
}

class LimiterAgainstPlainModel : public ::testing::TestWithParam<PlainModelCase>
{
};

TEST_P (LimiterAgainstPlainModel, GivesTheSameOutputAcrossBlocksAndModeChanges)
{
    const auto c = GetParam();
    const int numChannels = c.numChannels;
    auto limiter = preparedLimiter (c.sampleRate);
    PlainLimiter plain (c.sampleRate);

    const bool decaying = c.signal == TestSignal::decayingOverloads;
    // 0.45 s holds nine of the 50 ms decay periods; 3.6 s leaves room for the second overload at
    // 3.4 s and the start of its release.
    const int length = (int) (c.sampleRate * (c.signal == TestSignal::farApartOverloads ? 3.6 : 0.45));
    auto signal = decaying ? decayingOverloads (numChannels, length, c.sampleRate)
                           : c.signal == TestSignal::burstyNoise ? burstyNoise (numChannels, length)
                                                                 : farApartOverloads (numChannels, length, c.sampleRate);
    auto expected = signal;

    // Blocks of varying size; the noise switches mode every block, the overloads stay limited.
    const int modes[] = { transparent, punch, transparent, softClip, punch, hardClip, saturate, limiterOff, 9, transparent };
    // Both lists have ten entries and share one index, so a size keeps its mode on every round of
    // the noise signals: the single-sample block runs Soft Clip and the 4096 block Transparent.
    // Changing one list's length means changing its modulo too.
    const int sizes[] = { 512, 37, 1024, 1, 2000, 300, 64, 777, 128, 4096 };

    for (int start = 0, block = 0; start < signal.getNumSamples(); ++block)
    {
        const int n = juce::jmin (sizes[block % 10], signal.getNumSamples() - start);
        const int mode = decaying ? (block % 2 == 0 ? transparent : punch) : modes[block % 10];
        juce::AudioBuffer<float> a (signal.getArrayOfWritePointers(), numChannels, start, n);
        juce::AudioBuffer<float> b (expected.getArrayOfWritePointers(), numChannels, start, n);
        limiter.process (a, numChannels, n, mode);
        plain.process (b, numChannels, mode);
        start += n;
    }

    // A small tolerance is needed because a running sum and one rebuilt for each sample add the
    // same gains in a different order and may round differently.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_NEAR (signal.getSample (ch, i), expected.getSample (ch, i), 1.0e-6f) << "channel " << ch << ", sample " << i;
}

// 41333 Hz and 84000 Hz are rates where the look-ahead window plus two fills a ring of a power
// of two exactly (64 and 128 entries).
INSTANTIATE_TEST_SUITE_P (Limiter, LimiterAgainstPlainModel, ::testing::Values (
    PlainModelCase { 48000.0, 1, TestSignal::burstyNoise }, PlainModelCase { 48000.0, 2, TestSignal::burstyNoise },
    PlainModelCase { 48000.0, 2, TestSignal::decayingOverloads }, PlainModelCase { 44100.0, 2, TestSignal::decayingOverloads },
    PlainModelCase { 41333.0, 2, TestSignal::decayingOverloads }, PlainModelCase { 41333.0, 1, TestSignal::burstyNoise },
    PlainModelCase { 84000.0, 2, TestSignal::decayingOverloads }, PlainModelCase { 20000.0, 1, TestSignal::decayingOverloads },
    PlainModelCase { 192000.0, 2, TestSignal::decayingOverloads }, PlainModelCase { 48000.0, 2, TestSignal::farApartOverloads },
    PlainModelCase { 44100.0, 1, TestSignal::farApartOverloads }, PlainModelCase { 20000.0, 2, TestSignal::farApartOverloads },
    PlainModelCase { 1000.0, 1, TestSignal::farApartOverloads }));
} // namespace vellicor::test
