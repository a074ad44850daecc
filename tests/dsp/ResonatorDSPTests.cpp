#include "StageTestSupport.h"
#include "dsp/FastTanh.h"
#include "dsp/ResonatorDSP.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <utility>

namespace vellicor::test
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// The default settings: four modes on 220 Hz ringing for 1.2 s, fully wet.
using Settings = ResonatorDSP::Settings;

void run (ResonatorDSP& resonator, juce::AudioBuffer<float>& buffer, const Settings& settings)
{
    runInSubBlocks (buffer, [&] (juce::AudioBuffer<float>& b, int s, int n) { resonator.process (b, s, n, settings); });
}

// A resonator whose ramps have reached the settings, with silent modes.
ResonatorDSP settledResonator (const Settings& a, double sampleRate = 44100.0, int numChannels = 1)
{
    ResonatorDSP resonator;
    resonator.prepare (sampleRate);
    auto quiet = silence (numChannels, (int) sampleRate / 10);
    run (resonator, quiet, a);
    return resonator;
}

// Centre frequency and Q of a band-pass section, read back from its coefficients.
struct Tuning
{
    double frequencyHz, q;
};

Tuning tuningOf (const ResonatorDSP::ModeTuning& mode, double sampleRate)
{
    const double alpha = mode.b0 / (1.0 - mode.b0);
    const double omega = std::acos (-mode.a1 * (1.0 + alpha) / 2.0);
    return { omega * sampleRate / (2.0 * pi), std::sin (omega) / (2.0 * alpha) };
}

ResonatorDSP::ModeTuning tunedMode (double modeHz, float decaySeconds, float qMultiplier, double sampleRate = 44100.0)
{
    const auto mode = ResonatorDSP::tuneMode (modeHz, decaySeconds, qMultiplier, sampleRate);
    EXPECT_TRUE (mode.has_value()) << modeHz << " Hz is below the aliasing guard";
    return mode.value_or (ResonatorDSP::ModeTuning {});
}

// With a tiny impulse the wet saturator is linear, and its first output sample is
// tanh (1.25 (0.18 e + sum)) x 1.178851 with sum = sum over modes of G_k b0_k e. Inverting it
// measures sum / e, i.e. the modes' effective gains weighted by their b0.
double firstSampleModeSum (ResonatorDSP resonator, const Settings& a, double excitationPerInput = 1.0)
{
    constexpr float level = 1.0e-4f;
    auto impulse = makeImpulse (1, 1, 0, level);
    resonator.reset();
    run (resonator, impulse, a);
    const double e = level * excitationPerInput;
    return std::atanh (impulse.getSample (0, 0) / 1.178851) / (1.25 * e) - 0.18;
}

// What firstSampleModeSum should find for a settled one-channel bank, from the stage's tuning
// and weighting rules: the modes the aliasing guard silences add nothing.
double predictedModeSum (const Settings& a, double sampleRate = 44100.0)
{
    float weights[ResonatorDSP::maxModes];
    const float norm = ResonatorDSP::modeWeights (a.damping, a.brightness, a.numModes, weights);
    double sum = 0.0;
    for (int k = 0; k < a.numModes; ++k)
    {
        const double modeHz = ResonatorDSP::partialRatio (k, a.harmonicity) * a.frequencyHz;
        if (const auto mode = ResonatorDSP::tuneMode (modeHz, a.decaySeconds, a.qMultiplier, sampleRate))
            sum += (double) mode->gain * weights[k] * norm * mode->b0;
    }
    return sum;
}

// The frequency a ringing signal rings at, from its upward zero crossings in [from, to).
double ringingFrequency (const juce::AudioBuffer<float>& signal, int from, int to, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int cycles = -1;
    for (int i = from + 1; i < to; ++i)
    {
        const float before = signal.getSample (0, i - 1), after = signal.getSample (0, i);
        if (before < 0.0f && after >= 0.0f)
        {
            last = i - 1 + before / (double) (before - after);
            first = first < 0.0 ? last : first;
            ++cycles;
        }
    }
    return cycles * sampleRate / (last - first);
}

//==================================================================================================
// The resonator written the plain way: its ramps, its tuning, and the per-sample loop one
// sample, channel and mode at a time, with every mode tuned and weighted by the stage's own
// rules on every call. The stage's control-rate caching and its arrangement of the modes must not
// change what comes out.
struct PlainResonator
{
    explicit PlainResonator (double rate) : sampleRate (rate)
    {
        frequency.reset ((int) std::floor (0.03 * rate));
        decay.reset ((int) std::floor (0.04 * rate));
        q.reset ((int) std::floor (0.04 * rate));
        harmonicity.reset ((int) std::floor (0.05 * rate));
        spread.reset ((int) std::floor (0.05 * rate));
    }

    void process (juce::AudioBuffer<float>& buffer, int start, int n, const Settings& a)
    {
        // The ramps start at the first call's settings and glide from there on. A call is tuned
        // from the ramps' first step and moves them on by its whole length.
        const bool firstCall = std::exchange (isFirstCall, false);
        const auto aim = [firstCall] (auto& ramp, float target)
        {
            if (firstCall)
                ramp.setCurrentAndTargetValue (target);
            else
                ramp.setTargetValue (target);
        };
        const auto firstStep = [n] (auto& ramp)
        {
            const float value = ramp.getNextValue();
            if (n > 1)
                ramp.skip (n - 1);
            return value;
        };

        aim (frequency, juce::jlimit (22.0f, (float) (0.45 * sampleRate), a.frequencyHz));
        aim (decay, juce::jlimit (0.01f, 10.0f, a.decaySeconds));
        aim (q, juce::jlimit (0.25f, 4.0f, a.qMultiplier));
        aim (harmonicity, juce::jlimit (-1.0f, 1.0f, a.harmonicity));
        aim (spread, juce::jlimit (0.0f, 100.0f, a.spreadCents));
        const float f = firstStep (frequency), t = firstStep (decay), qm = firstStep (q);
        const float h = firstStep (harmonicity), s = firstStep (spread);

        const int numChannels = buffer.getNumChannels() > 1 ? 2 : 1;
        const int modes = juce::jlimit (1, ResonatorDSP::maxModes, a.numModes);

        // The left bank is tuned down and the right one up by half the spread; one channel has no
        // partner to detune against. A mode the guard silences keeps gain 0 and does not run.
        const double detune[2] = { numChannels > 1 ? std::exp2 (-(s * 0.5) / 1200.0) : 1.0, std::exp2 ((s * 0.5) / 1200.0) };
        ResonatorDSP::ModeTuning tuning[2][ResonatorDSP::maxModes] {};
        for (int c = 0; c < numChannels; ++c)
            for (int k = 0; k < modes; ++k)
                if (const auto mode = ResonatorDSP::tuneMode (ResonatorDSP::partialRatio (k, h) * f * detune[c], t, qm, sampleRate))
                    tuning[c][k] = *mode;

        float weights[ResonatorDSP::maxModes];
        const float norm = ResonatorDSP::modeWeights (a.damping, a.brightness, modes, weights);
        const float g = a.driveDb > -100.0f ? std::pow (10.0f, a.driveDb / 20.0f) : 0.0f;
        const bool driving = a.driveDb > 0.001f;
        const double m = juce::jlimit (0.0, 1.0, (double) a.mix);
        const float wetGain = (float) std::sin (m * pi * 0.5), dryGain = (float) std::cos (m * pi * 0.5);

        for (int i = start; i < start + n; ++i)
        {
            float x[2] {}, w[2] {};
            for (int c = 0; c < numChannels; ++c)
            {
                x[c] = buffer.getSample (c, i);
                const float e = driving ? fastTanh (g * x[c]) * (1.0f / juce::jmax (std::tanh (g), 0.001f)) : x[c];
                float sum = 0.0f;

                for (int k = 0; k < modes; ++k)
                {
                    const auto& mode = tuning[c][k];
                    if (mode.gain <= 0.0f)
                        continue;
                    auto& z = state[c][k];
                    const float y = mode.b0 * e + z[0];
                    z[0] = mode.b1 * e - mode.a1 * y + z[1];
                    z[1] = mode.b2 * e - mode.a2 * y;
                    sum += mode.gain * weights[k] * norm * y;
                }

                w[c] = fastTanh (1.25f * (0.18f * e + sum)) * 1.178851f;
            }

            if (numChannels == 1)
            {
                buffer.setSample (0, i, w[0] * wetGain + x[0] * dryGain);
            }
            else
            {
                const float mid = (w[0] + w[1]) * 0.5f, side = (w[0] - w[1]) * 0.5f * a.width;
                buffer.setSample (0, i, (mid + side) * wetGain + x[0] * dryGain);
                buffer.setSample (1, i, (mid - side) * wetGain + x[1] * dryGain);
            }
        }
    }

    double sampleRate;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> frequency, decay, q;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> harmonicity, spread;
    bool isFirstCall = true;
    float state[2][ResonatorDSP::maxModes][2] {};
};

// Plays noise through the stage and the plain model, part by part: part p holds script[p] for
// partLength samples on a buffer of channelsPerPart[p] channels. They must agree to the bit.
void expectSameAsPlainModel (const std::vector<Settings>& script, const std::vector<int>& channelsPerPart, int partLength,
                             double rate)
{
    ResonatorDSP resonator;
    resonator.prepare (rate);
    PlainResonator plain (rate);
    auto signal = makeNoise (2, partLength * (int) script.size(), 32, 0.4f);
    auto expected = signal;

    for (size_t part = 0; part < script.size(); ++part)
    {
        juce::AudioBuffer<float> stageView (signal.getArrayOfWritePointers(), channelsPerPart[part], signal.getNumSamples());
        juce::AudioBuffer<float> plainView (expected.getArrayOfWritePointers(), channelsPerPart[part], expected.getNumSamples());
        runInSubBlocks (stageView, [&] (juce::AudioBuffer<float>& b, int s, int n) { resonator.process (b, s, n, script[part]); },
                        partLength * (int) part, partLength);
        runInSubBlocks (plainView, [&] (juce::AudioBuffer<float>& b, int s, int n) { plain.process (b, s, n, script[part]); },
                        partLength * (int) part, partLength);
    }

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (signal.getSample (c, i), expected.getSample (c, i)) << "channel " << c << ", sample " << i;
}
} // namespace

//==================================================================================================
struct WeightCase
{
    float damping, brightness;
    int numModes;
    std::vector<double> expected; // weights; the normalisation is 1.5 / their sum
};

inline std::ostream& operator<< (std::ostream& os, const WeightCase& c)
{
    return os << "damping " << c.damping << ", brightness " << c.brightness << ", " << c.numModes << " modes";
}

class ResonatorWeights : public ::testing::TestWithParam<WeightCase>
{
};

TEST_P (ResonatorWeights, FallOffWithBrightnessAndDampingAndNormaliseToOnePointFive)
{
    const auto c = GetParam();
    float weights[ResonatorDSP::maxModes];
    const float norm = ResonatorDSP::modeWeights (c.damping, c.brightness, c.numModes, weights);

    double sum = 0.0;
    for (size_t k = 0; k < c.expected.size(); ++k)
    {
        EXPECT_NEAR (weights[k], c.expected[k], 1.0e-5) << "mode " << k;
        sum += c.expected[k];
    }
    EXPECT_NEAR (norm, 1.5 / sum, 1.0e-5);
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorWeights, ::testing::Values (
    // One mode: W = 1, norm = 1.5, whatever damping and brightness say.
    WeightCase { 0.9f, 0.1f, 1, { 1.0 } },
    // Brightness 0: p = 2.2, the second mode weighs 1 / 2^2.2.
    WeightCase { 0.0f, 0.0f, 2, { 1.0, 0.21763764 } },
    // Brightness 1: p = 0.15, the upper modes are almost as loud as the fundamental.
    WeightCase { 0.0f, 1.0f, 3, { 1.0, 0.90125046, 0.84807022 } },
    // Damping tilts mode k down by exp (-0.45 k).
    WeightCase { 1.0f, 1.0f, 3, { 1.0, 0.57466267, 0.34479962 } }));

TEST (Resonator, SingleModeTunesToTheDecayAndCarriesItsGain)
{
    // Q0 = pi x 220 x 1.2 / ln 1000 makes the mode fall by 60 dB in 1.2 s.
    const auto mode = tunedMode (220.0, 1.2f, 1.0f);
    const auto tuning = tuningOf (mode, 44100.0);
    EXPECT_NEAR (tuning.frequencyHz, 220.0, 0.01);
    EXPECT_NEAR (tuning.q, 120.065, 0.05);
    EXPECT_NEAR (mode.gain, 22.9148, 1.0e-3);

    // A one-mode bank plays that mode alone, at its gain x weight 1 x norm 1.5 ...
    Settings args;
    args.numModes = 1;
    auto resonator = settledResonator (args);
    EXPECT_NEAR (firstSampleModeSum (resonator, args) / mode.b0, 22.9148 * 1.5, 0.02);

    // ... and rings at 220 Hz, 30 dB down 0.6 s later.
    auto ring = makeImpulse (1, 44100, 0, 0.1f);
    run (resonator, ring, args);
    EXPECT_NEAR (ringingFrequency (ring, 4410, 44100, 44100.0), 220.0, 0.05);
    const double fallDb = 20.0 * std::log10 (ring.getMagnitude (0, 4410, 200) / ring.getMagnitude (0, 4410 + 26460, 200));
    EXPECT_NEAR (fallDb, 30.0, 0.05);
}

// A mode's Q is chosen for a 60 dB fall in the decay time, times the Q multiplier, and held
// within 0.35..320; its gain is 1 + 2 sqrt (Q), at most 24. The expectations come from those
// rules, not from the stage's coefficients: a missing limit would change how loud and how long
// a partial rings.
struct QCase
{
    float frequencyHz, decaySeconds, qMultiplier;
    double expectedQ, expectedGain;
};

inline std::ostream& operator<< (std::ostream& os, const QCase& c)
{
    return os << c.frequencyHz << " Hz, " << c.decaySeconds << " s, Q x " << c.qMultiplier;
}

class ResonatorModeQ : public ::testing::TestWithParam<QCase>
{
};

TEST_P (ResonatorModeQ, FollowsTheDecayWithinItsLimitsAndSetsTheModeGain)
{
    const auto c = GetParam();
    const auto mode = tunedMode (c.frequencyHz, c.decaySeconds, c.qMultiplier);
    const auto tuning = tuningOf (mode, 44100.0);
    EXPECT_NEAR (tuning.frequencyHz, c.frequencyHz, c.frequencyHz * 5.0e-3);
    EXPECT_NEAR (tuning.q, c.expectedQ, c.expectedQ * 0.01);
    EXPECT_NEAR (mode.gain, c.expectedGain, c.expectedGain * 1.0e-4);

    // What the input of a one-mode bank hears: the mode's gain times weight 1 and normalisation 1.5.
    Settings args;
    args.numModes = 1;
    args.frequencyHz = c.frequencyHz;
    args.decaySeconds = c.decaySeconds;
    args.qMultiplier = c.qMultiplier;
    const auto resonator = settledResonator (args);
    EXPECT_NEAR (firstSampleModeSum (resonator, args) / mode.b0, c.expectedGain * 1.5, c.expectedGain * 0.01);
}

// Q0 = pi f T / ln 1000 = 0.454791 f T.
INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorModeQ, ::testing::Values (
    QCase { 880.0f, 1.2f, 1.0f, 320.0, 24.0 },             // 480: the upper limit acts at the defaults' second mode
    QCase { 2000.0f, 10.0f, 4.0f, 320.0, 24.0 },           // far above
    QCase { 600.0f, 1.1f, 1.0f, 300.163, 24.0 },           // just inside the upper limit, gain capped
    QCase { 220.0f, 1.2f, 1.25f, 150.081, 24.0 },          // gain limit: 1 + 2 sqrt (150) > 24
    QCase { 220.0f, 1.2f, 1.0f, 120.065, 22.9148 },        // gain just inside its limit
    QCase { 200.0f, 0.5f, 0.25f, 11.3698, 7.74380 },
    QCase { 80.0f, 0.01f, 1.0f, 0.363834, 2.20637 },       // just inside the lower limit
    QCase { 30.0f, 0.02f, 0.5f, 0.35, 2.18322 },           // 0.136: below the lower limit
    QCase { 22.0f, 0.01f, 0.25f, 0.35, 2.18322 }));        // 0.025: far below

TEST (Resonator, ModesAtOrAboveTheAliasingGuardAreSilentButStillCountInTheNormalisation)
{
    // 16 kHz is below 0.45 x 44.1 kHz = 19,845 Hz; 19,845 Hz and above are not.
    EXPECT_NEAR (tuningOf (tunedMode (16000.0, 1.2f, 1.0f), 44100.0).frequencyHz, 16000.0, 0.5);
    EXPECT_TRUE (ResonatorDSP::tuneMode (19844.9, 1.2f, 1.0f, 44100.0).has_value());
    EXPECT_FALSE (ResonatorDSP::tuneMode (19845.0, 1.2f, 1.0f, 44100.0).has_value());
    EXPECT_FALSE (ResonatorDSP::tuneMode (24000.0, 1.2f, 1.0f, 44100.0).has_value());

    // Eight modes on 8 kHz: modes 0 and 1 run, 2 to 7 (24 kHz and above) stay silent, and all
    // eight share the normalisation.
    Settings args;
    args.frequencyHz = 8000.0f;
    args.numModes = 8;
    const auto resonator = settledResonator (args);
    EXPECT_NEAR (firstSampleModeSum (resonator, args) / predictedModeSum (args), 1.0, 1.0e-3);

    Settings two = args;
    two.numModes = 2;
    EXPECT_GT (predictedModeSum (two) / predictedModeSum (args), 1.1)
        << "normalising over the two running modes alone would be audibly louder";
}

//==================================================================================================
struct HarmonicityCase
{
    float harmonicity;
    double exponent;
};

inline std::ostream& operator<< (std::ostream& os, const HarmonicityCase& c)
{
    return os << "harmonicity " << c.harmonicity;
}

class ResonatorHarmonicity : public ::testing::TestWithParam<HarmonicityCase>
{
};

TEST_P (ResonatorHarmonicity, PlacesModeKAtAStretchedMultipleOfTheFundamental)
{
    const auto c = GetParam();
    for (int k = 0; k < ResonatorDSP::maxModes; ++k)
        EXPECT_NEAR (ResonatorDSP::partialRatio (k, c.harmonicity), std::pow (k + 1.0, c.exponent), 1.0e-6) << "mode " << k;
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorHarmonicity, ::testing::Values (HarmonicityCase { 0.0f, 1.0 },
                                                                              HarmonicityCase { 1.0f, 1.18 },
                                                                              HarmonicityCase { -1.0f, 0.82 },
                                                                              HarmonicityCase { 0.5f, 1.09 }));

TEST (Resonator, HarmonicityBeyondItsRangeActsAsItsLimit)
{
    for (const auto& [beyond, limit] : { std::pair { 3.0f, 1.0f }, std::pair { -3.0f, -1.0f } })
    {
        Settings args;
        args.numModes = 8;
        args.harmonicity = beyond;
        Settings limited = args;
        limited.harmonicity = limit;

        auto resonator = settledResonator (args);
        auto reference = settledResonator (limited);
        auto out = makeNoise (1, 512, 10, 0.3f);
        auto expected = out;
        run (resonator, out, args);
        run (reference, expected, limited);
        EXPECT_TRUE (samplesEqual (out, expected, 0)) << "harmonicity " << beyond;
    }
}

//==================================================================================================
struct SpreadCase
{
    int numChannels;
    float spreadCents;
    double leftCents, rightCents;
};

inline std::ostream& operator<< (std::ostream& os, const SpreadCase& c)
{
    return os << c.numChannels << " channels, spread " << c.spreadCents;
}

class ResonatorSpread : public ::testing::TestWithParam<SpreadCase>
{
};

TEST_P (ResonatorSpread, DetunesTheBanksApartOnlyInStereo)
{
    const auto c = GetParam();
    Settings args;
    args.spreadCents = c.spreadCents;
    auto resonator = settledResonator (args, 44100.0, c.numChannels);
    const auto input = makeNoise (c.numChannels, 2000, 40, 0.3f);
    auto out = input;
    run (resonator, out, args);

    // At width 1 and full mix each channel is its own bank's wet signal, and must sound like a
    // one-channel bank tuned by that channel's share of the spread.
    const double cents[] { c.leftCents, c.rightCents };
    for (int ch = 0; ch < c.numChannels; ++ch)
    {
        const auto monoBankOn = [&] (double hz)
        {
            Settings tuned = args;
            tuned.frequencyHz = (float) hz;
            auto bank = settledResonator (tuned);
            juce::AudioBuffer<float> heard (1, input.getNumSamples());
            heard.copyFrom (0, 0, input, ch, 0, input.getNumSamples());
            run (bank, heard, tuned);
            return heard;
        };

        EXPECT_LT (largestDifference (out, ch, monoBankOn (220.0 * std::exp2 (cents[ch] / 1200.0)), 0), 1.0e-6f)
            << "channel " << ch;
        if (cents[ch] != 0.0)
        {
            EXPECT_GT (largestDifference (out, ch, monoBankOn (220.0), 0), 1.0e-3f) << "channel " << ch << " untuned";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorSpread, ::testing::Values (SpreadCase { 2, 100.0f, -50.0, 50.0 },
                                                                         SpreadCase { 2, 30.0f, -15.0, 15.0 },
                                                                         SpreadCase { 2, 250.0f, -50.0, 50.0 },
                                                                         SpreadCase { 1, 100.0f, 0.0, 0.0 }));

//==================================================================================================
class ResonatorMix : public ::testing::TestWithParam<std::pair<float, double>>
{
};

TEST_P (ResonatorMix, BlendsWetAndDryWithEqualPower)
{
    const auto [mix, clamped] = GetParam();
    Settings args;
    args.mix = mix;
    Settings wetArgs;
    auto blended = settledResonator (args);
    auto wetOnly = settledResonator (wetArgs);

    const auto input = makeNoise (1, 512, 11, 0.3f);
    auto out = input;
    auto wet = input;
    run (blended, out, args);
    run (wetOnly, wet, wetArgs);

    const double wetGain = std::sin (clamped * pi / 2.0), dryGain = std::cos (clamped * pi / 2.0);
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (out.getSample (0, i), wetGain * wet.getSample (0, i) + dryGain * input.getSample (0, i), 1.0e-6)
            << "sample " << i;

    if (clamped == 0.0)
    {
        EXPECT_TRUE (samplesEqual (out, input, 0));
    }

    // The modes ring on whatever the mix: both stages sound the same once fully wet.
    auto a = silence (1, 256);
    auto b = silence (1, 256);
    run (blended, a, wetArgs);
    run (wetOnly, b, wetArgs);
    EXPECT_TRUE (samplesEqual (a, b, 0));
    EXPECT_GT (a.getMagnitude (0, 0, 256), 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorMix, ::testing::Values (std::pair { 0.0f, 0.0 },
                                                                      std::pair { 0.25f, 0.25 },
                                                                      std::pair { 0.5f, 0.5 }, // 0.7071 each
                                                                      std::pair { 1.5f, 1.0 },
                                                                      std::pair { -0.5f, 0.0 }));

TEST (Resonator, WidthScalesTheSideOfTheWetPair)
{
    Settings reference;
    reference.spreadCents = 100.0f;
    const auto input = makeNoise (2, 256, 12, 0.3f);
    auto plain = input;
    auto stage = settledResonator (reference, 44100.0, 2);
    run (stage, plain, reference);

    for (const float width : { 0.0f, 0.5f, 2.0f })
    {
        Settings args = reference;
        args.width = width;
        auto resonator = settledResonator (args, 44100.0, 2);
        auto out = input;
        run (resonator, out, args);

        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            // At full mix the width-1 output is the wet pair itself (the dry gain is ~6e-17).
            const float wetLeft = plain.getSample (0, i), wetRight = plain.getSample (1, i);
            const float mid = 0.5f * (wetLeft + wetRight), side = 0.5f * (wetLeft - wetRight) * width;
            ASSERT_NEAR (out.getSample (0, i), mid + side, 1.0e-6) << "width " << width << ", sample " << i;
            ASSERT_NEAR (out.getSample (1, i), mid - side, 1.0e-6) << "width " << width << ", sample " << i;
        }
    }
}

//==================================================================================================
class ResonatorDrive : public ::testing::TestWithParam<std::pair<float, double>>
{
};

TEST_P (ResonatorDrive, SaturatesTheExcitation)
{
    const auto [driveDb, gain] = GetParam();
    Settings linear;
    Settings driven;
    driven.driveDb = driveDb;
    const auto resonator = settledResonator (linear);

    // Input 0.05: a driven excitation is tanh (g x) / tanh (g); the linear one is x.
    constexpr float x = 0.05f;
    const double excitation = gain > 0.0 ? std::tanh (gain * x) / std::tanh (gain) : x;
    auto a = makeImpulse (1, 1, 0, x);
    auto b = a;
    auto linearStage = resonator;
    auto drivenStage = resonator;
    run (linearStage, a, linear);
    run (drivenStage, b, driven);

    const double linearSum = std::atanh (a.getSample (0, 0) / 1.178851);
    const double drivenSum = std::atanh (b.getSample (0, 0) / 1.178851);
    EXPECT_NEAR (drivenSum / linearSum, excitation / x, 1.0e-4);
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorDrive, ::testing::Values (std::pair { 0.0f, 0.0 },
                                                                        std::pair { 0.001f, 0.0 },
                                                                        std::pair { 6.0f, 1.99526231 },
                                                                        std::pair { 24.0f, 15.84893192 }));

//==================================================================================================
TEST (Resonator, AdvancesItsRampsByTheWholeSubBlockButTunesFromTheFirstStep)
{
    Settings args;
    args.numModes = 1;
    Settings octave = args;
    octave.frequencyHz = 440.0f;

    // One long call on the way from 220 Hz to 440 Hz is tuned where the ramp stands after its
    // first step, 2^(1/1440) above 220 Hz (30 ms at 48 kHz is 1,440 steps), and holds that tuning
    // to its end.
    auto gliding = settledResonator (args, 48000.0);
    Settings firstStep = args;
    firstStep.frequencyHz = (float) (220.0 * std::exp2 (1.0 / 1440.0));
    auto held = settledResonator (firstStep, 48000.0);
    auto unmoved = settledResonator (args, 48000.0);

    auto out = makeImpulse (1, 2400, 0, 0.5f);
    auto expected = out;
    auto untuned = out;
    gliding.process (out, 0, 2400, octave);
    held.process (expected, 0, 2400, firstStep);
    unmoved.process (untuned, 0, 2400, args);
    EXPECT_LT (largestDifference (out, 0, expected, 0), 1.0e-7f);
    EXPECT_GT (largestDifference (out, 0, untuned, 0), 1.0e-5f) << "one step of the ramp is audible over the call";

    // Every call moves the ramps on by its whole length, so 90 sub-blocks of 16 complete the
    // octave: from then on the bank plays exactly like one that was always at 440 Hz.
    for (const int subBlocks : { 89, 90 })
    {
        auto resonator = settledResonator (args, 48000.0);
        auto quiet = silence (1, subBlocks * stageSubBlock);
        run (resonator, quiet, octave);

        auto arrived = settledResonator (octave, 48000.0);
        auto a = makeImpulse (1, 256, 0, 0.5f);
        auto b = a;
        run (resonator, a, octave);
        run (arrived, b, octave);
        EXPECT_EQ (samplesEqual (a, b, 0), subBlocks == 90) << "after " << subBlocks << " sub-blocks";
    }
}

//==================================================================================================
class ResonatorAgainstPlainModel : public ::testing::TestWithParam<int>
{
};

TEST_P (ResonatorAgainstPlainModel, SoundsTheSameThroughModeAndTuningChanges)
{
    const int numChannels = GetParam();

    // Each setting is held for 700 samples: mode counts up and down (frozen modes resume),
    // ramps, modes crossing the aliasing guard, drive, spread, width and mix.
    std::vector<Settings> script (7);
    script[0] = { 220.0f, 1.2f, 1.0f, 8, 0.0f, 0.35f, 0.55f, 0.0f, 0.0f, 1.0f, 1.0f };
    script[1] = { 220.0f, 1.2f, 1.0f, 3, 0.0f, 0.35f, 0.55f, 0.0f, 0.0f, 1.0f, 1.0f };
    script[2] = { 3000.0f, 0.2f, 3.0f, 8, 0.6f, 0.9f, 0.1f, 12.0f, 60.0f, 1.7f, 0.6f };
    script[3] = { 3000.0f, 0.2f, 3.0f, 6, -1.0f, 0.0f, 1.0f, 24.0f, 100.0f, 0.0f, 0.3f };
    script[4] = { 9000.0f, 4.0f, 0.5f, 8, 0.2f, 0.5f, 0.5f, 0.0f, 20.0f, 1.0f, 1.0f };
    script[5] = { 60.0f, 8.0f, 0.25f, 2, 0.0f, 0.2f, 0.8f, 3.0f, 0.0f, 1.0f, 0.0f };
    script[6] = { 60.0f, 8.0f, 0.25f, 8, 0.0f, 0.2f, 0.8f, 3.0f, 0.0f, 1.0f, 1.0f };

    expectSameAsPlainModel (script, std::vector<int> (script.size(), numChannels), 700, 44100.0);
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorAgainstPlainModel, ::testing::Values (1, 2));

TEST (Resonator, FewerModesFreezeTheUnusedOnesUntilTheyReturn)
{
    // Modes 4 to 7 stop while only four run, and ring on from where they stood once all eight
    // return; the plain model holds their states untouched meanwhile.
    Settings eight;
    eight.numModes = 8;
    eight.decaySeconds = 3.0f;
    Settings four = eight;
    four.numModes = 4;

    expectSameAsPlainModel ({ eight, four, eight }, { 2, 2, 2 }, 512, 44100.0);
}

TEST (Resonator, RetunesWhenTheBufferTurnsFromStereoToMonoAndBack)
{
    // Spread detunes the pair in stereo only: a mono call tunes the left bank back to the
    // fundamental, and the right bank, left alone meanwhile, rings on from its frozen state.
    Settings spread;
    spread.spreadCents = 80.0f;
    spread.numModes = 6;

    expectSameAsPlainModel ({ spread, spread, spread, spread }, { 2, 1, 2, 1 }, 400, 48000.0);
}

//==================================================================================================
TEST (Resonator, ResetSilencesTheModesAndKeepsTheRamps)
{
    // Two banks glide from 220 Hz towards 300 Hz, one hearing noise, the other silence. Reset in
    // the middle of the glide, the first must sound exactly like the second from then on: its
    // modes are as silent, and its glide goes on from where it stood.
    Settings args;
    Settings towards = args;
    towards.frequencyHz = 300.0f;

    const auto glidingWith = [&] (juce::AudioBuffer<float> input)
    {
        auto resonator = settledResonator (args, 44100.0, 2);
        run (resonator, input, towards);
        return resonator;
    };
    const auto responseOf = [&] (ResonatorDSP resonator)
    {
        auto out = makeImpulse (2, 1024, 0, 0.5f);
        run (resonator, out, towards);
        return out;
    };

    auto heard = glidingWith (makeNoise (2, 64, 16, 0.3f));
    const auto notReset = heard;
    heard.reset();
    const auto reference = responseOf (glidingWith (silence (2, 64)));

    const auto out = responseOf (heard);
    EXPECT_TRUE (samplesEqual (out, reference, 0));
    EXPECT_TRUE (samplesEqual (out, reference, 1));

    EXPECT_FALSE (samplesEqual (responseOf (notReset), reference, 0)) << "without a reset the noise rings on";
    EXPECT_FALSE (samplesEqual (responseOf (settledResonator (towards, 44100.0, 2)), reference, 0))
        << "the glide is still under way";
}

// A host may prepare again on every transport start; the ramps then start where the parameters
// stand rather than gliding in from fixed values. A bank that glided in from anywhere else, or
// kept coefficients from the old rate, would ring elsewhere.
TEST (Resonator, FirstCallAfterPrepareStartsTheRampsAtItsSettings)
{
    Settings args;
    args.frequencyHz = 900.0f;
    args.decaySeconds = 3.0f;
    args.qMultiplier = 2.5f;
    args.harmonicity = -0.5f;
    args.spreadCents = 40.0f;
    Settings lower = args;
    lower.frequencyHz = 500.0f;

    auto resonator = settledResonator (args, 44100.0, 2);
    expectPreparingAgainStartsAtTheSettings (
        resonator, args, lower, 96000.0, [] (const Settings& s, double rate) { return settledResonator (s, rate, 2); },
        [] (ResonatorDSP& r, juce::AudioBuffer<float>& buffer, const Settings& s) { run (r, buffer, s); },
        [] (ResonatorDSP& r, const Settings& s)
        {
            auto out = makeImpulse (2, 1024, 0, 0.5f);
            run (r, out, s);
            return out;
        });
}

TEST (Resonator, HandlesOddBuffersWithoutHarm)
{
    Settings args;
    auto resonator = settledResonator (args);
    juce::AudioBuffer<float> empty;
    run (resonator, empty, args);

    auto three = makeNoise (3, 64, 17, 0.3f);
    const auto copy = three;
    run (resonator, three, args);
    EXPECT_TRUE (samplesEqual (three, copy, 2));
    EXPECT_FALSE (samplesEqual (three, copy, 0));

    // Extreme settings are clamped into range.
    Settings wild { 1.0e6f, 1000.0f, 100.0f, 99, -7.0f, 5.0f, -3.0f, 60.0f, 1.0e4f, 3.0f, 2.0f };
    auto loud = makeNoise (2, 2048, 18, 1.0f);
    ResonatorDSP unprepared;
    run (unprepared, loud, wild);
    EXPECT_TRUE (allFinite (loud));

    // A mode count beyond the bank's is as many modes as it has, one below it a single mode.
    const auto playedWith = [] (int numModes)
    {
        Settings modes;
        modes.numModes = numModes;
        auto bank = settledResonator (modes);
        auto out = makeNoise (1, 256, 19, 0.3f);
        run (bank, out, modes);
        return out;
    };
    EXPECT_TRUE (samplesEqual (playedWith (99), playedWith (ResonatorDSP::maxModes), 0));
    EXPECT_TRUE (samplesEqual (playedWith (-5), playedWith (1), 0));
    EXPECT_FALSE (samplesEqual (playedWith (99), playedWith (6), 0));
}
} // namespace vellicor::test
