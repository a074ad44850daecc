#include "StageTestSupport.h"
#include "dsp/FastTanh.h"
#include "dsp/ResonatorDSP.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace vellicor::test
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// The default settings: four modes on 220 Hz ringing for 1.2 s, fully wet.
using Settings = ResonatorDSP::Settings;

void run (ResonatorDSP& resonator, juce::AudioBuffer<float>& buffer, const Settings& a, int subBlock = stageSubBlock)
{
    for (int s = 0; s < buffer.getNumSamples(); s += subBlock)
        resonator.process (buffer, s, juce::jmin (subBlock, buffer.getNumSamples() - s), a);
}

// A resonator whose ramps have reached the settings' targets, with silent modes.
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

Tuning tuningOf (const ResonatorDSP::ModeFilter& mode, double sampleRate)
{
    const double alpha = mode.b0 / (1.0 - mode.b0);
    const double omega = std::acos (-mode.a1 * (1.0 + alpha) / 2.0);
    return { omega * sampleRate / (2.0 * pi), std::sin (omega) / (2.0 * alpha) };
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

double predictedModeSum (const ResonatorDSP& resonator, const Settings& a)
{
    float weights[ResonatorDSP::maxModes];
    const float norm = ResonatorDSP::modeWeights (a.damping, a.brightness, a.numModes, weights);
    double sum = 0.0;
    for (int k = 0; k < a.numModes; ++k)
        sum += (double) resonator.leftModeGains[k] * weights[k] * norm * resonator.leftModes[k].b0;
    return sum;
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
    Settings args;
    args.numModes = 1;
    const auto resonator = settledResonator (args);

    // Q0 = pi x 220 x 1.2 / ln 1000 makes the mode fall by 60 dB in 1.2 s.
    const auto tuning = tuningOf (resonator.leftModes[0], 44100.0);
    EXPECT_NEAR (tuning.frequencyHz, 220.0, 0.01);
    EXPECT_NEAR (tuning.q, 120.065, 0.05);
    EXPECT_NEAR (resonator.leftModeGains[0], 22.9148, 1.0e-3);
    for (int k = 1; k < ResonatorDSP::maxModes; ++k)
        EXPECT_EQ (resonator.leftModeGains[k], 0.0f) << "mode " << k;

    // Effective gain: mode gain x weight 1 x norm 1.5.
    const double modeSum = firstSampleModeSum (resonator, args);
    EXPECT_NEAR (modeSum / resonator.leftModes[0].b0, 22.9148 * 1.5, 0.02);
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
    Settings args;
    args.numModes = 1;
    args.frequencyHz = c.frequencyHz;
    args.decaySeconds = c.decaySeconds;
    args.qMultiplier = c.qMultiplier;
    const auto resonator = settledResonator (args);

    const auto tuning = tuningOf (resonator.leftModes[0], 44100.0);
    EXPECT_NEAR (tuning.frequencyHz, c.frequencyHz, c.frequencyHz * 5.0e-3);
    EXPECT_NEAR (tuning.q, c.expectedQ, c.expectedQ * 0.01);
    EXPECT_NEAR (resonator.leftModeGains[0], c.expectedGain, c.expectedGain * 1.0e-4);

    // What the input hears: the mode's gain times weight 1 and normalisation 1.5.
    EXPECT_NEAR (firstSampleModeSum (resonator, args) / resonator.leftModes[0].b0, c.expectedGain * 1.5,
                 c.expectedGain * 0.01);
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
    Settings args;
    args.frequencyHz = 8000.0f;
    args.numModes = 8;
    auto resonator = settledResonator (args);
    ResonatorDSP::ModeFilter before[ResonatorDSP::maxModes];
    std::copy (std::begin (resonator.leftModes), std::end (resonator.leftModes), before);
    auto noise = makeNoise (1, 64, 19, 0.3f);
    run (resonator, noise, args);

    // 16 kHz is below 0.45 x 44.1 kHz = 19,845 Hz; 24 kHz and above are not.
    EXPECT_GT (resonator.leftModeGains[1], 0.0f);
    EXPECT_NEAR (tuningOf (resonator.leftModes[1], 44100.0).frequencyHz, 16000.0, 0.5);
    for (int k = 2; k < ResonatorDSP::maxModes; ++k)
    {
        EXPECT_EQ (resonator.leftModeGains[k], 0.0f) << "mode " << k;
        EXPECT_EQ (std::memcmp (&resonator.leftModes[k], &before[k], sizeof (before[k])), 0)
            << "mode " << k << ": a silent mode's filter and state are left as they were";
    }

    const double modeSum = firstSampleModeSum (resonator, args);
    EXPECT_NEAR (modeSum / predictedModeSum (resonator, args), 1.0, 1.0e-3);

    Settings two = args;
    two.numModes = 2;
    EXPECT_GT (predictedModeSum (resonator, two) / predictedModeSum (resonator, args), 1.1)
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
    Settings args;
    args.harmonicity = c.harmonicity;
    const auto resonator = settledResonator (args);

    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (tuningOf (resonator.leftModes[k], 44100.0).frequencyHz, 220.0 * std::pow (k + 1.0, c.exponent), 0.05)
            << "mode " << k;
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorHarmonicity, ::testing::Values (HarmonicityCase { 0.0f, 1.0 },
                                                                              HarmonicityCase { 1.0f, 1.18 },
                                                                              HarmonicityCase { -1.0f, 0.82 },
                                                                              HarmonicityCase { 3.0f, 1.18 }));

//==================================================================================================
struct SpreadCase
{
    int numChannels;
    float spread;
    double leftCents, rightCents;
};

inline std::ostream& operator<< (std::ostream& os, const SpreadCase& c)
{
    return os << c.numChannels << " channels, spread " << c.spread;
}

class ResonatorSpread : public ::testing::TestWithParam<SpreadCase>
{
};

TEST_P (ResonatorSpread, DetunesTheBanksApartOnlyInStereo)
{
    const auto c = GetParam();
    Settings args;
    args.spreadCents = c.spread;
    const auto resonator = settledResonator (args, 44100.0, c.numChannels);

    EXPECT_NEAR (tuningOf (resonator.leftModes[0], 44100.0).frequencyHz, 220.0 * std::exp2 (c.leftCents / 1200.0), 0.01);
    if (c.numChannels > 1)
    {
        EXPECT_NEAR (tuningOf (resonator.rightModes[0], 44100.0).frequencyHz, 220.0 * std::exp2 (c.rightCents / 1200.0), 0.01);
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
    auto resonator = settledResonator (args, 48000.0);
    args.frequencyHz = 440.0f;

    // 30 ms at 48 kHz is 1,440 steps: the octave moves by 2^(1/1440) per step.
    auto block = silence (1, 16);
    run (resonator, block, args);
    EXPECT_NEAR (resonator.cachedFrequency, 220.0 * std::exp2 (1.0 / 1440.0), 1.0e-3);
    EXPECT_NEAR (resonator.frequencySmoother.getCurrentValue(), 220.0 * std::exp2 (16.0 / 1440.0), 1.0e-3);

    for (int call = 1; call < 89; ++call)
        run (resonator, block, args);
    EXPECT_TRUE (resonator.frequencySmoother.isSmoothing()) << "after 89 sub-blocks";

    run (resonator, block, args);
    EXPECT_FALSE (resonator.frequencySmoother.isSmoothing()) << "after 90 sub-blocks";
    EXPECT_EQ (resonator.frequencySmoother.getCurrentValue(), 440.0f);
}

struct CacheCase
{
    const char* change;
    bool recomputes;
    std::function<void (ResonatorDSP&, Settings&, int& numChannels)> apply;
};

inline std::ostream& operator<< (std::ostream& os, const CacheCase& c)
{
    return os << "change: " << c.change;
}

class ResonatorCoefficientCache : public ::testing::TestWithParam<CacheCase>
{
};

TEST_P (ResonatorCoefficientCache, RecomputesOnlyWhenTheTuningInputsChange)
{
    const auto& c = GetParam();
    Settings args;
    args.numModes = 8;
    int numChannels = 2;
    auto resonator = settledResonator (args, 44100.0, numChannels);

    // Mark a coefficient: a recomputation overwrites it.
    constexpr float marker = 0.123f;
    resonator.leftModes[0].b0 = marker;
    c.apply (resonator, args, numChannels);

    auto block = makeNoise (numChannels, 16, 13, 0.1f);
    run (resonator, block, args);
    EXPECT_EQ (resonator.leftModes[0].b0 != marker, c.recomputes) << c.change;
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorCoefficientCache, ::testing::Values (
    CacheCase { "nothing", false, [] (ResonatorDSP&, Settings&, int&) {} },
    CacheCase { "damping, brightness, drive and mix", false,
                [] (ResonatorDSP&, Settings& a, int&) { a.damping = 0.9f; a.brightness = 0.1f; a.driveDb = 6.0f; a.mix = 0.5f; } },
    CacheCase { "mode count", true, [] (ResonatorDSP&, Settings& a, int&) { a.numModes = 4; } },
    CacheCase { "one-channel buffer", true, [] (ResonatorDSP&, Settings&, int& n) { n = 1; } },
    CacheCase { "frequency", true, [] (ResonatorDSP&, Settings& a, int&) { a.frequencyHz = 221.0f; } },
    CacheCase { "reset", true, [] (ResonatorDSP& r, Settings&, int&) { r.reset(); } }));

TEST (Resonator, FewerModesFreezeTheUnusedOnesUntilTheyReturn)
{
    Settings eight;
    eight.numModes = 8;
    auto resonator = settledResonator (eight);
    auto noise = makeNoise (1, 256, 14, 0.3f);
    run (resonator, noise, eight);

    ResonatorDSP::ModeFilter before[ResonatorDSP::maxModes];
    std::copy (std::begin (resonator.leftModes), std::end (resonator.leftModes), before);

    Settings four = eight;
    four.numModes = 4;
    auto more = makeNoise (1, 64, 15, 0.3f);
    run (resonator, more, four);

    EXPECT_EQ (resonator.modeCount, 4);
    for (int k = 4; k < ResonatorDSP::maxModes; ++k)
    {
        EXPECT_EQ (resonator.leftModeGains[k], 0.0f) << "mode " << k;
        EXPECT_EQ (resonator.leftModes[k].z1, before[k].z1) << "mode " << k;
        EXPECT_EQ (resonator.leftModes[k].z2, before[k].z2) << "mode " << k;
    }
    EXPECT_NE (resonator.leftModes[0].z1, before[0].z1);
}

//==================================================================================================
TEST (Resonator, ResetSilencesTheModesAndKeepsTheRamps)
{
    Settings args;
    auto resonator = settledResonator (args, 44100.0, 2);
    args.frequencyHz = 300.0f;
    auto noise = makeNoise (2, 64, 16, 0.3f);
    run (resonator, noise, args);
    const float rampPosition = resonator.frequencySmoother.getCurrentValue();

    resonator.reset();
    EXPECT_EQ (resonator.cachedModeCount, -1);
    EXPECT_EQ (resonator.frequencySmoother.getCurrentValue(), rampPosition);
    for (int k = 0; k < ResonatorDSP::maxModes; ++k)
        EXPECT_TRUE (resonator.leftModes[k].z1 == 0.0f && resonator.leftModes[k].z2 == 0.0f
                     && resonator.rightModes[k].z1 == 0.0f && resonator.rightModes[k].z2 == 0.0f) << "mode " << k;
}

// A host may prepare again on every transport start; the ramps then start where the parameters
// stand rather than gliding in from fixed values.
TEST (Resonator, FirstCallAfterPrepareStartsTheRampsAtItsArguments)
{
    Settings args;
    args.frequencyHz = 900.0f;
    args.decaySeconds = 3.0f;
    args.qMultiplier = 2.5f;
    args.harmonicity = -0.5f;
    args.spreadCents = 40.0f;
    auto resonator = settledResonator (args, 44100.0, 2);

    for (int preparation = 0; preparation < 2; ++preparation)
    {
        resonator.prepare (96000.0);
        EXPECT_EQ (resonator.cachedModeCount, -1);
        auto block = silence (2, stageSubBlock);
        run (resonator, block, args);

        EXPECT_EQ (resonator.frequencySmoother.getCurrentValue(), 900.0f);
        EXPECT_EQ (resonator.decaySmoother.getCurrentValue(), 3.0f);
        EXPECT_EQ (resonator.qSmoother.getCurrentValue(), 2.5f);
        EXPECT_EQ (resonator.harmonicitySmoother.getCurrentValue(), -0.5f);
        EXPECT_EQ (resonator.spreadSmoother.getCurrentValue(), 40.0f);
        EXPECT_EQ (resonator.cachedFrequency, 900.0f) << "the first coefficients already use the parameter values";
    }

    // Later calls glide as before.
    args.frequencyHz = 500.0f;
    auto block = silence (2, stageSubBlock);
    run (resonator, block, args);
    EXPECT_TRUE (resonator.frequencySmoother.isSmoothing());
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

    // Extreme arguments are clamped into range.
    Settings wild { 1.0e6f, 1000.0f, 100.0f, 99, -7.0f, 5.0f, -3.0f, 60.0f, 1.0e4f, 3.0f, 2.0f };
    auto loud = makeNoise (2, 2048, 18, 1.0f);
    ResonatorDSP unprepared;
    run (unprepared, loud, wild);
    EXPECT_TRUE (allFinite (loud));
    EXPECT_EQ (unprepared.modeCount, 8);
}
//==================================================================================================
namespace
{
// The per-sample part of the resonator written the plain way, one sample, channel and mode at a
// time, with the coefficients and mode gains the stage computed for the call. The stage's
// arrangement of the modes must not change what comes out.
struct PlainModes
{
    void process (const ResonatorDSP& tuned, juce::AudioBuffer<float>& buffer, int start, int n, const Settings& a)
    {
        const int modes = juce::jlimit (1, ResonatorDSP::maxModes, a.numModes);
        float weights[ResonatorDSP::maxModes];
        const float norm = ResonatorDSP::modeWeights (a.damping, a.brightness, modes, weights);
        const float g = a.driveDb > -100.0f ? std::pow (10.0f, a.driveDb / 20.0f) : 0.0f;
        const bool driving = a.driveDb > 0.001f;
        const double m = juce::jlimit (0.0, 1.0, (double) a.mix);
        const float wetGain = (float) std::sin (m * pi * 0.5), dryGain = (float) std::cos (m * pi * 0.5);
        const int numChannels = buffer.getNumChannels() > 1 ? 2 : 1;

        for (int i = start; i < start + n; ++i)
        {
            float x[2] {}, w[2] {};
            for (int c = 0; c < numChannels; ++c)
            {
                const auto* filters = c == 0 ? tuned.leftModes : tuned.rightModes;
                const auto* gains = c == 0 ? tuned.leftModeGains : tuned.rightModeGains;
                x[c] = buffer.getSample (c, i);
                const float e = driving ? fastTanh (g * x[c]) * (1.0f / juce::jmax (std::tanh (g), 0.001f)) : x[c];
                float sum = 0.0f;

                for (int k = 0; k < modes; ++k)
                {
                    if (gains[k] <= 0.0f)
                        continue;
                    const auto& f = filters[k];
                    auto& z = state[c][k];
                    const float y = f.b0 * e + z[0];
                    z[0] = f.b1 * e - f.a1 * y + z[1];
                    z[1] = f.b2 * e - f.a2 * y;
                    sum += gains[k] * weights[k] * norm * y;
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

    float state[2][ResonatorDSP::maxModes][2] {};
};
} // namespace

class ResonatorAgainstPlainModel : public ::testing::TestWithParam<int>
{
};

TEST_P (ResonatorAgainstPlainModel, SoundsTheSameThroughModeAndTuningChanges)
{
    const int numChannels = GetParam();
    constexpr double rate = 44100.0;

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

    ResonatorDSP resonator;
    resonator.prepare (rate);
    PlainModes plain;
    auto signal = makeNoise (numChannels, 700 * (int) script.size(), 32, 0.4f);
    auto expected = signal;

    for (size_t part = 0; part < script.size(); ++part)
    {
        for (int s = 700 * (int) part; s < 700 * (int) (part + 1); s += stageSubBlock)
        {
            const int n = juce::jmin (stageSubBlock, 700 * (int) (part + 1) - s);
            const auto& a = script[part];
            resonator.process (signal, s, n, a);
            plain.process (resonator, expected, s, n, a);
        }
    }

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (signal.getSample (c, i), expected.getSample (c, i)) << "channel " << c << ", sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Resonator, ResonatorAgainstPlainModel, ::testing::Values (1, 2));
} // namespace vellicor::test
