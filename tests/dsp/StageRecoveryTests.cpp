#include "StageTestSupport.h"
#include "dsp/CombDSP.h"
#include "dsp/ResonatorDSP.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

// A stage whose own state has become non-finite (the processor keeps bad input out, so in use
// this takes extreme automation) clears itself and carries on from silence instead of putting
// out NaN, or a constant, for good. Here a NaN handed straight to the stage poisons its state.

namespace vellicor::test
{
namespace
{
constexpr double rate = 44100.0;
constexpr int noiseLength = 8192;
constexpr int length = 44100;
constexpr int poisonedSample = 100;

// Runs the stage over the buffer in sub-blocks, with the settings the case fixes.
using StageRun = std::function<void (juce::AudioBuffer<float>&)>;

struct RecoveryCase
{
    const char* name;
    std::function<StageRun()> makeStage;
    int recoveredBy; // the stage's output is finite from this sample on
};

void PrintTo (const RecoveryCase& c, std::ostream* os) { *os << c.name; }

StageRun combWith (float feedback, float resonance, float driveDb)
{
    auto comb = std::make_shared<CombDSP>();
    comb->prepare (rate);

    CombDSP::Settings settings;
    settings.feedback = feedback;
    settings.resonance = resonance;
    settings.damping = 0.3f;
    settings.driveDb = driveDb;
    settings.mix = 0.7f;

    return [comb, settings] (juce::AudioBuffer<float>& buffer)
    {
        runInSubBlocks (buffer, [&] (juce::AudioBuffer<float>& b, int s, int n) { comb->process (b, s, n, settings); });
    };
}

StageRun resonatorWith (float driveDb, ResonatorDSP::DriveQuality quality)
{
    auto resonator = std::make_shared<ResonatorDSP>();
    resonator->prepare (rate);

    ResonatorDSP::Settings settings;
    settings.decaySeconds = 0.2f;
    settings.numModes = 8;
    settings.driveDb = driveDb;
    settings.driveQuality = quality;

    return [resonator, settings] (juce::AudioBuffer<float>& buffer)
    {
        runInSubBlocks (buffer, [&] (juce::AudioBuffer<float>& b, int s, int n) { resonator->process (b, s, n, settings); });
    };
}

class StageRecovery : public ::testing::TestWithParam<RecoveryCase>
{
};
} // namespace

TEST_P (StageRecovery, ClearsAPoisonedStateAndFollowsItsInputAgain)
{
    const auto& c = GetParam();
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        // Noise with one bad sample, then silence: a stage stuck on a poisoned state would put
        // out NaN, or a constant, through the silence.
        auto run = c.makeStage();
        auto buffer = silence (2, length);
        const auto noise = makeNoise (2, noiseLength, 5, 0.5f);
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, noise, ch, 0, noiseLength);
        buffer.setSample (0, poisonedSample, bad);
        run (buffer);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = c.recoveredBy; i < length; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << bad << ": channel " << ch << ", sample " << i;

        EXPECT_GT (buffer.getMagnitude (0, noiseLength - 1024, 1024), 0.01f) << bad << ": sounds with its input";
        EXPECT_LT (buffer.getMagnitude (0, length - 4096, 4096), 1.0e-3f) << bad << ": falls silent with its input";
    }
}

// The comb reads the bad sample back one period (200 samples at 220 Hz) after writing it; the
// resonator's modes, and in the Clean quality its saturators' filters, take it in at once. Either
// stage clears itself at the end of that sub-block.
using Quality = ResonatorDSP::DriveQuality;
INSTANTIATE_TEST_SUITE_P (Stages, StageRecovery, ::testing::Values (
    RecoveryCase { "Comb", [] { return combWith (0.65f, 0.0f, 0.0f); }, 320 },
    RecoveryCase { "CombWithResonanceAndDrive", [] { return combWith (0.6f, 0.8f, 2.0f); }, 320 },
    RecoveryCase { "Resonator", [] { return resonatorWith (0.0f, Quality::classic); }, 112 },
    RecoveryCase { "ResonatorWithDrive", [] { return resonatorWith (24.0f, Quality::classic); }, 112 },
    RecoveryCase { "ResonatorClean", [] { return resonatorWith (0.0f, Quality::clean); }, 112 },
    RecoveryCase { "ResonatorCleanWithDrive", [] { return resonatorWith (24.0f, Quality::clean); }, 112 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
} // namespace vellicor::test
