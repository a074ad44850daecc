#include "StageTestSupport.h"
#include "dsp/CombDSP.h"
#include "dsp/FastTanh.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <utility>

namespace vellicor::test
{
namespace
{
// The default settings are a plain delay: no feedback, no colouring, full wet.
using Settings = CombDSP::Settings;

void run (CombDSP& comb, juce::AudioBuffer<float>& buffer, const Settings& settings, int start = 0, int numSamples = -1)
{
    runInSubBlocks (buffer, [&] (juce::AudioBuffer<float>& b, int s, int n) { comb.process (b, s, n, settings); },
                    start, numSamples);
}

// A comb whose frequency and feedback ramps have reached the settings, with silent delay lines.
CombDSP settledComb (const Settings& a, double sampleRate = 44100.0, int numChannels = 1)
{
    CombDSP comb;
    comb.prepare (sampleRate);
    auto quiet = silence (numChannels, (int) sampleRate / 10);
    run (comb, quiet, a);
    comb.reset();
    return comb;
}

// Impulse response of a settled comb.
juce::AudioBuffer<float> impulseResponse (const Settings& a, int numSamples, double sampleRate = 44100.0,
                                          int numChannels = 1, float level = 1.0f)
{
    auto comb = settledComb (a, sampleRate, numChannels);
    auto buffer = makeImpulse (numChannels, numSamples, 0, level);
    run (comb, buffer, a);
    return buffer;
}

// The wet output of a comb without feedback: the impulse read back one period later, split
// between the two samples around the fractional delay.
float expectedTap (double delaySamples, int i)
{
    const int whole = (int) delaySamples;
    const double frac = delaySamples - whole;
    if (i == whole)
        return (float) (1.0 - frac);
    if (i == whole + 1)
        return (float) frac;
    return 0.0f;
}
} // namespace

//==================================================================================================
struct DelayCase
{
    double sampleRate;
    float frequencyHz, fineCents;
    double expectedDelay;
};

inline std::ostream& operator<< (std::ostream& os, const DelayCase& c)
{
    return os << c.frequencyHz << " Hz " << c.fineCents << " cents at " << c.sampleRate;
}

class CombDelay : public ::testing::TestWithParam<DelayCase>
{
};

TEST_P (CombDelay, ReadsTheImpulseBackOnePeriodLaterWithLinearInterpolation)
{
    const auto c = GetParam();
    Settings args;
    args.frequencyHz = c.frequencyHz;
    args.fineCents = c.fineCents;

    const int length = (int) c.expectedDelay + 40;
    const auto out = impulseResponse (args, length, c.sampleRate);

    for (int i = 0; i < length; ++i)
        ASSERT_NEAR (out.getSample (0, i), expectedTap (c.expectedDelay, i), 2.0e-5) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Comb, CombDelay, ::testing::Values (
    // 200.4545 samples: 200 and 201 behind the write position mixed 0.5455 : 0.4545.
    DelayCase { 44100.0, 220.0f, 0.0f, 200.45454545 },
    // Above 20 kHz the frequency is taken as 20 kHz, and every channel is further limited to
    // 0.45 x the sample rate (19,845 Hz at 44.1 kHz).
    DelayCase { 44100.0, 25000.0f, 0.0f, 2.22222222 },
    DelayCase { 48000.0, 25000.0f, 0.0f, 2.4 },
    // Fine tune applies after the 20 kHz limit, so it can lift the comb above it.
    DelayCase { 96000.0, 20000.0f, 100.0f, 4.53059670 },
    DelayCase { 44100.0, 220.0f, 1200.0f, 100.22727273 },
    // The lowest comb frequency is 22 Hz; the lines hold its period at 192 kHz as well.
    DelayCase { 44100.0, 10.0f, 0.0f, 2004.54545455 },
    DelayCase { 192000.0, 10.0f, 0.0f, 8727.27272727 }));

//==================================================================================================
struct StereoCase
{
    float spreadCents, width;
};

inline std::ostream& operator<< (std::ostream& os, const StereoCase& c)
{
    return os << "spread " << c.spreadCents << ", width " << c.width;
}

class CombStereo : public ::testing::TestWithParam<StereoCase>
{
};

TEST_P (CombStereo, SpreadDetunesTheChannelsAndWidthScalesTheWetSide)
{
    const auto c = GetParam();
    Settings args;
    args.spreadCents = c.spreadCents;
    args.width = c.width;

    const auto out = impulseResponse (args, 260, 44100.0, 2);

    // Left is tuned down and right up by half the spread each, in cents.
    const double leftDelay = 44100.0 / (220.0 * std::exp2 (-c.spreadCents / 2400.0));
    const double rightDelay = 44100.0 / (220.0 * std::exp2 (c.spreadCents / 2400.0));

    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        const float wetLeft = expectedTap (leftDelay, i);
        const float wetRight = expectedTap (rightDelay, i);
        const float mid = 0.5f * (wetLeft + wetRight);
        const float side = 0.5f * (wetLeft - wetRight) * c.width;
        ASSERT_NEAR (out.getSample (0, i), mid + side, 2.0e-5) << "sample " << i;
        ASSERT_NEAR (out.getSample (1, i), mid - side, 2.0e-5) << "sample " << i;
    }

    if (c.width == 0.0f)
    {
        for (int i = 0; i < out.getNumSamples(); ++i)
            ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "width 0 makes the wet signal mono";
    }
}

INSTANTIATE_TEST_SUITE_P (Comb, CombStereo, ::testing::Values (StereoCase { 0.0f, 1.0f },
                                                               StereoCase { 100.0f, 1.0f },
                                                               StereoCase { 100.0f, 0.0f },
                                                               StereoCase { 100.0f, 2.0f },
                                                               StereoCase { 40.0f, 0.5f }));

TEST (Comb, OneChannelIgnoresSpreadAndWidthAndMixesLinearly)
{
    Settings args;
    args.spreadCents = 100.0f;
    args.width = 2.0f;
    args.mix = 0.5f;

    const auto out = impulseResponse (args, 260);

    EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.5f); // x + mix (w - x) with w = 0
    EXPECT_NEAR (out.getSample (0, 200), 0.5 * (1.0 - 0.45454545), 1.0e-5);
    EXPECT_NEAR (out.getSample (0, 201), 0.5 * 0.45454545, 1.0e-5);
}

TEST (Comb, MixZeroPassesTheInputWhileTheCombKeepsRunning)
{
    Settings args;
    args.feedback = 0.9f;
    args.mix = 0.0f;
    auto hidden = settledComb (args);
    Settings audibleArgs = args;
    audibleArgs.mix = 1.0f;
    auto audible = settledComb (audibleArgs);

    const auto input = makeNoise (1, 2000, 7);
    auto hiddenOut = input;
    auto audibleOut = input;
    run (hidden, hiddenOut, args);
    run (audible, audibleOut, audibleArgs);
    EXPECT_TRUE (samplesEqual (hiddenOut, input, 0));

    // Raising the mix reveals the comb exactly as if it had been audible all along.
    auto revealed = silence (1, 2000);
    auto reference = silence (1, 2000);
    run (hidden, revealed, audibleArgs);
    run (audible, reference, audibleArgs);
    EXPECT_TRUE (samplesEqual (revealed, reference, 0));
    EXPECT_GT (revealed.getMagnitude (0, 0, 2000), 0.05f);
}

TEST (Comb, FeedbackBeyondNinetyEightPercentIsClamped)
{
    for (const float sign : { 1.0f, -1.0f })
    {
        Settings extreme, limit, below;
        extreme.feedback = 1.5f * sign;
        limit.feedback = 0.98f * sign;
        below.feedback = 0.97f * sign;

        const auto a = impulseResponse (extreme, 3000);
        EXPECT_TRUE (samplesEqual (a, impulseResponse (limit, 3000), 0)) << "sign " << sign;
        EXPECT_FALSE (samplesEqual (a, impulseResponse (below, 3000), 0)) << "sign " << sign;
    }
}

//==================================================================================================
struct DriveCase
{
    float driveDb;
    bool saturates;
};

inline std::ostream& operator<< (std::ostream& os, const DriveCase& c)
{
    return os << c.driveDb << " dB";
}

class CombDrive : public ::testing::TestWithParam<DriveCase>
{
};

TEST_P (CombDrive, SaturatesOnlyTheFedBackSignal)
{
    // At 441 Hz the delay is exactly 100 samples, so every output sample is one sample of the
    // line read back unchanged: the second echo shows what the first one wrote into the loop.
    const auto c = GetParam();
    Settings linearArgs;
    linearArgs.frequencyHz = 441.0f;
    linearArgs.feedback = 0.9f;
    Settings drivenArgs = linearArgs;
    drivenArgs.driveDb = c.driveDb;

    auto linear = settledComb (linearArgs);
    auto driven = settledComb (drivenArgs);
    auto a = makeImpulse (1, 212, 0, 0.8f);
    auto b = a;
    run (linear, a, linearArgs);
    run (driven, b, drivenArgs);

    // The wet output is read before the loop filters and the drive: the first echo is the same.
    EXPECT_EQ (a.getSample (0, 100), 0.8f);
    EXPECT_EQ (b.getSample (0, 100), 0.8f);

    // What the first echo wrote back: fb x loop, where the loop signal is tanh (g hp) / tanh (g)
    // once driven and hp is the linear comb's filtered signal. Were the filters fed the
    // saturated signal, hp would differ from the linear comb's from the first or second sample on.
    for (int i = 200; i <= 210; ++i)
    {
        const float linearWrite = a.getSample (0, i);
        const float drivenWrite = b.getSample (0, i);
        ASSERT_NE (linearWrite, 0.0f);

        if (! c.saturates)
        {
            EXPECT_EQ (drivenWrite, linearWrite) << "sample " << i;
            continue;
        }

        const double g = std::pow (10.0, c.driveDb / 20.0);
        const double hp = linearWrite / 0.9;
        EXPECT_NEAR (drivenWrite, 0.9 * std::tanh (g * hp) / std::tanh (g), 2.0e-6) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Comb, CombDrive, ::testing::Values (DriveCase { 0.0f, false },
                                                              DriveCase { 0.001f, false },
                                                              DriveCase { -150.0f, false },
                                                              DriveCase { 0.5f, true },
                                                              DriveCase { 12.0f, true }));

//==================================================================================================
struct ResonanceCase
{
    float resonance, effective;
};

inline std::ostream& operator<< (std::ostream& os, const ResonanceCase& c)
{
    return os << "resonance " << c.resonance;
}

class CombResonance : public ::testing::TestWithParam<ResonanceCase>
{
};

TEST_P (CombResonance, ShapesTheWetSignalThroughTheTwoPoleSection)
{
    const auto c = GetParam();
    Settings args;
    args.resonance = c.resonance;
    const auto out = impulseResponse (args, 202, 44100.0, 1, 0.5f);
    const auto plain = impulseResponse (Settings {}, 202, 44100.0, 1, 0.5f);

    if (c.effective == 0.0f)
    {
        EXPECT_TRUE (samplesEqual (out, plain, 0));
        return;
    }

    // First echo: the resonator starts from rest, so y = (1 - r) x read.
    const double read = plain.getSample (0, 200);
    const double r = 0.62 + 0.36 * std::sqrt (c.effective);
    const double y = (1.0 - r) * read;
    EXPECT_NEAR (out.getSample (0, 200), std::tanh (0.82 * (read + 2.0 * c.effective * y)) / std::tanh (0.82), 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Comb, CombResonance, ::testing::Values (ResonanceCase { 0.0f, 0.0f },
                                                                  ResonanceCase { 0.0001f, 0.0f },
                                                                  ResonanceCase { -1.0f, 0.0f },
                                                                  ResonanceCase { 0.5f, 0.5f },
                                                                  ResonanceCase { 1.0f, 1.0f },
                                                                  ResonanceCase { 2.0f, 1.0f }));

TEST (Comb, SwitchingResonanceOffClearsItsStateSoItReturnsFromRest)
{
    // Resonance shapes only the wet output, never the loop: a comb that had it on and one that
    // never had it hold the same lines, and after a switch-off they must sound the same when
    // resonance returns.
    Settings on;
    on.resonance = 0.6f;
    on.feedback = 0.8f;
    Settings off = on;
    off.resonance = 0.0f;

    auto used = settledComb (on);
    auto unused = settledComb (off);
    auto noise = makeNoise (1, 1000, 3);
    auto noiseCopy = noise;
    run (used, noise, on);
    run (unused, noiseCopy, off);
    ASSERT_FALSE (samplesEqual (noise, noiseCopy, 0)) << "the resonance section has been ringing";

    auto a = makeNoise (1, 16, 4);
    auto b = a;
    run (used, a, off);
    run (unused, b, off);
    EXPECT_TRUE (samplesEqual (a, b, 0));

    // Had the section kept its state through the switch-off, it would ring on from there.
    auto c = makeNoise (1, 600, 5);
    auto d = c;
    run (used, c, on);
    run (unused, d, on);
    EXPECT_TRUE (samplesEqual (c, d, 0));
}

//==================================================================================================
TEST (Comb, ResetSilencesTheLinesButKeepsTheRamps)
{
    // Two combs play for longer than their lines hold, then glide from 220 Hz towards 500 Hz;
    // one hears noise, the other silence. Reset in the middle of the glide, the first must sound
    // exactly like the second from then on: its lines are as silent all round, and its glide goes
    // on from where it stood.
    Settings args;
    args.feedback = 0.95f;
    Settings towards = args;
    towards.frequencyHz = 500.0f;
    constexpr int glideStart = 2 * 44100 + 500, length = glideStart + 300;

    const auto glidingWith = [&] (juce::AudioBuffer<float> input)
    {
        CombDSP comb;
        comb.prepare (44100.0);
        run (comb, input, args, 0, glideStart);
        run (comb, input, towards, glideStart, length - glideStart);
        return comb;
    };
    const auto responseOf = [&] (CombDSP comb)
    {
        auto out = makeImpulse (2, 2000, 0, 0.5f);
        run (comb, out, towards);
        return out;
    };

    auto heard = glidingWith (makeNoise (2, length, 9));
    const auto notReset = heard;
    heard.reset();
    const auto reference = responseOf (glidingWith (silence (2, length)));

    const auto out = responseOf (heard);
    EXPECT_TRUE (samplesEqual (out, reference, 0));
    EXPECT_TRUE (samplesEqual (out, reference, 1));

    EXPECT_FALSE (samplesEqual (responseOf (notReset), reference, 0)) << "without a reset the noise rings on";
    EXPECT_FALSE (samplesEqual (responseOf (settledComb (towards, 44100.0, 2)), reference, 0))
        << "the glide is still under way";
}

// A host may prepare again on every transport start; the ramps then start where the parameters
// stand rather than gliding in from fixed values. A comb that glided in from anywhere else would
// echo at other delays and other levels.
TEST (Comb, FirstCallAfterPrepareStartsTheRampsAtItsSettings)
{
    Settings args;
    args.frequencyHz = 1000.0f;
    args.fineCents = 100.0f;
    args.feedback = -0.4f;
    Settings lower = args;
    lower.frequencyHz = 500.0f;

    auto comb = settledComb (args, 44100.0, 2);
    expectPreparingAgainStartsAtTheSettings (
        comb, args, lower, 48000.0, [] (const Settings& s, double rate) { return settledComb (s, rate, 2); },
        [] (CombDSP& c, juce::AudioBuffer<float>& buffer, const Settings& s) { run (c, buffer, s); },
        [] (CombDSP& c, const Settings& s)
        {
            auto out = makeImpulse (2, 2400, 0, 0.5f);
            run (c, out, s);
            return out;
        });
}

TEST (Comb, LeavesBuffersItCannotProcessUntouched)
{
    Settings args;
    CombDSP unprepared;
    auto noise = makeNoise (2, 64, 1);
    auto copy = noise;
    run (unprepared, noise, args);
    EXPECT_TRUE (samplesEqual (noise, copy, 0));

    auto comb = settledComb (args);
    juce::AudioBuffer<float> empty;
    run (comb, empty, args);

    // Only the first two channels are a stereo pair; a third passes through.
    auto three = makeNoise (3, 64, 2);
    auto threeCopy = three;
    run (comb, three, args);
    EXPECT_TRUE (samplesEqual (three, threeCopy, 2));
    EXPECT_FALSE (samplesEqual (three, threeCopy, 0));
}

//==================================================================================================
namespace
{
// The comb written the plain way: one sample and one channel at a time, every coefficient
// computed where the algorithm names it. The stage must sound exactly like it.
struct PlainComb
{
    explicit PlainComb (double rate)
        : sampleRate (rate), length ((int) std::ceil (2.0 * rate) + 8), lines (2, std::vector<float> ((size_t) length))
    {
        frequency.reset ((int) std::floor (0.025 * rate));
        feedback.reset ((int) std::floor (0.02 * rate));
    }

    void process (juce::AudioBuffer<float>& buffer, int start, int n, const Settings& a)
    {
        constexpr double twoPi = juce::MathConstants<double>::twoPi;
        const float frequencyTarget = juce::jlimit (22.0f, 20000.0f, a.frequencyHz) * std::exp2 (a.fineCents / 1200.0f);
        const float feedbackTarget = juce::jlimit (-0.98f, 0.98f, a.feedback);

        // The ramps start at the first call's values and glide from there on.
        if (std::exchange (firstCall, false))
        {
            frequency.setCurrentAndTargetValue (frequencyTarget);
            feedback.setCurrentAndTargetValue (feedbackTarget);
        }
        frequency.setTargetValue (frequencyTarget);
        feedback.setTargetValue (feedbackTarget);

        const float fMax = (float) (0.45 * sampleRate);
        const float undamped = 1.0f - a.damping;
        const float aD = (float) std::exp (-twoPi * juce::jmin (80.0f + 19920.0f * undamped * undamped, fMax) / sampleRate);
        const float aH = (float) std::exp (-twoPi * juce::jmin (juce::jmax (a.highCutHz, 1.0f), fMax) / sampleRate);
        const double rc = 1.0 / (twoPi * juce::jmax (a.lowCutHz, 10.0f));
        const float alpha = (float) (rc / (rc + 1.0 / sampleRate));
        const float g = a.driveDb > -100.0f ? std::pow (10.0f, a.driveDb / 20.0f) : 0.0f;
        const bool saturate = a.driveDb > 0.001f;

        const int numChannels = buffer.getNumChannels() > 1 ? 2 : 1;
        const float k[2] = { numChannels > 1 ? std::exp2 (-a.spreadCents * 0.5f / 1200.0f) : 1.0f,
                             numChannels > 1 ? std::exp2 (a.spreadCents * 0.5f / 1200.0f) : 1.0f };

        const float res = juce::jlimit (0.0f, 1.0f, a.resonance);
        const bool resonanceOn = res > 0.0001f;
        if (! resonanceOn && resonanceActive)
        {
            y1[0] = y1[1] = y2[0] = y2[1] = 0.0f;
            resonanceActive = false;
        }
        const float r = 0.62f + 0.36f * std::sqrt (res);
        float b[2] {};
        if (resonanceOn)
        {
            for (int c = 0; c < numChannels; ++c)
                b[c] = 2.0f * r * (float) std::cos (twoPi * juce::jlimit (22.0f, fMax, frequency.getCurrentValue() * k[c]) / sampleRate);
            resonanceActive = true;
        }

        for (int i = start; i < start + n; ++i)
        {
            const float fs = frequency.getNextValue();
            const float fb = feedback.getNextValue();
            float x[2] {}, w[2] {};

            for (int c = 0; c < numChannels; ++c)
            {
                auto& line = lines[(size_t) c];
                x[c] = buffer.getSample (c, i);
                const double d = juce::jlimit (1.0, (double) (length - 3), sampleRate / (double) juce::jlimit (22.0f, fMax, fs * k[c]));
                const int whole = (int) d;
                const float frac = (float) (d - whole);
                int p = writeIndex - whole;
                if (p < 0)
                    p += length;
                const int q = p == 0 ? length - 1 : p - 1;
                const float read = (1.0f - frac) * line[(size_t) p] + frac * line[(size_t) q];

                damping[c] += (1.0f - aD) * (read - damping[c]);
                highCut[c] += (1.0f - aH) * (damping[c] - highCut[c]);
                const float hp = alpha * (lowOut[c] + highCut[c] - lowIn[c]);
                lowOut[c] = hp;
                lowIn[c] = highCut[c];

                const float loop = saturate ? fastTanh (g * hp) * (1.0f / juce::jmax (std::tanh (g), 0.001f)) : hp;
                line[(size_t) writeIndex] = loop * fb + x[c];

                w[c] = read;
                if (resonanceOn)
                {
                    const float y = (1.0f - r) * read + b[c] * y1[c] - r * r * y2[c];
                    y2[c] = y1[c];
                    y1[c] = y;
                    w[c] = fastTanh (0.82f * (read + 2.0f * res * y)) / std::tanh (0.82f);
                }
            }

            if (numChannels == 1)
            {
                buffer.setSample (0, i, x[0] + a.mix * (w[0] - x[0]));
            }
            else
            {
                const float mid = (w[0] + w[1]) * 0.5f;
                const float side = (w[0] - w[1]) * 0.5f * a.width;
                buffer.setSample (0, i, x[0] + a.mix * (mid + side - x[0]));
                buffer.setSample (1, i, x[1] + a.mix * (mid - side - x[1]));
            }

            if (++writeIndex == length)
                writeIndex = 0;
        }
    }

    double sampleRate;
    int length, writeIndex = 0;
    std::vector<std::vector<float>> lines;
    float damping[2] {}, highCut[2] {}, lowOut[2] {}, lowIn[2] {}, y1[2] {}, y2[2] {};
    bool resonanceActive = false;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> frequency;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> feedback;
    bool firstCall = true;
};
} // namespace

class CombAgainstPlainModel : public ::testing::TestWithParam<int>
{
};

TEST_P (CombAgainstPlainModel, SoundsTheSameThroughRampsAndSettingChanges)
{
    const int numChannels = GetParam();
    constexpr double rate = 48000.0;

    // A sequence of settings, each held for 1,000 samples: ramps, drive, resonance on and off,
    // spread, width, mix and a feedback flip.
    std::vector<Settings> script (8);
    script[0] = { 220.0f, 0.7f, 0.0f, 0.25f, 20.0f, 18000.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f };
    script[1] = { 1500.0f, 0.9f, 0.0f, 0.5f, 80.0f, 6000.0f, 30.0f, 6.0f, 40.0f, 1.5f, 0.8f };
    script[2] = { 1500.0f, 0.9f, 0.7f, 0.5f, 80.0f, 6000.0f, 30.0f, 6.0f, 40.0f, 1.5f, 0.8f };
    script[3] = { 60.0f, -0.95f, 0.7f, 0.1f, 10.0f, 20000.0f, -50.0f, 12.0f, 100.0f, 0.0f, 1.0f };
    script[4] = { 60.0f, -0.95f, 0.0f, 0.1f, 10.0f, 20000.0f, -50.0f, 12.0f, 100.0f, 2.0f, 0.5f };
    script[5] = { 18000.0f, 0.98f, 1.0f, 0.0f, 2000.0f, 500.0f, 100.0f, 0.0f, 0.0f, 1.0f, 1.0f };
    script[6] = { 440.0f, 0.5f, 0.3f, 1.0f, 10.0f, 20000.0f, 0.0f, 3.0f, 10.0f, 1.0f, 0.0f };
    script[7] = { 440.0f, 0.5f, 0.3f, 1.0f, 10.0f, 20000.0f, 0.0f, 3.0f, 10.0f, 1.0f, 1.0f };

    CombDSP comb;
    comb.prepare (rate);
    PlainComb plain (rate);
    auto signal = makeNoise (numChannels, 1000 * (int) script.size(), 31, 0.4f);
    auto expected = signal;

    for (size_t part = 0; part < script.size(); ++part)
    {
        const int start = 1000 * (int) part;
        run (comb, signal, script[part], start, 1000);
        runInSubBlocks (expected, [&] (juce::AudioBuffer<float>& b, int s, int n) { plain.process (b, s, n, script[part]); },
                        start, 1000);
    }

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (signal.getSample (c, i), expected.getSample (c, i)) << "channel " << c << ", sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Comb, CombAgainstPlainModel, ::testing::Values (1, 2));
} // namespace vellicor::test
