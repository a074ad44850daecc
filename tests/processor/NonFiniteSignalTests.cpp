#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// A host or an upstream plug-in may hand over a NaN or an infinite sample. The processor treats
// such a sample as silence, so one bad sample never poisons the comb's delay line, the resonator's
// modes or the limiter, and the instance keeps following its input.

using vellicor::test::ProcessorHarness;
using vellicor::test::makeNoise;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
constexpr int numBlocks = 12;
constexpr float quietNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct BadInputCase
{
    const char* name;
    std::function<void (ProcessorHarness&)> setUp;
};

void PrintTo (const BadInputCase& c, std::ostream* os) { *os << c.name; }

juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const BadInputCase& c)
{
    ProcessorHarness harness (rate, blockSize, input.getNumChannels());
    c.setUp (harness);
    juce::AudioBuffer<float> buffer;
    buffer.makeCopyOf (input);
    harness.process (buffer);
    return buffer;
}

class NonFiniteInput : public ::testing::TestWithParam<BadInputCase>
{
};
} // namespace

TEST_P (NonFiniteInput, IsHeardAsSilenceAndTheOutputFollowsTheInput)
{
    const auto& c = GetParam();
    const auto clean = makeNoise (2, blockSize * numBlocks, 91, 0.5f);

    // A NaN in the left channel of the second block, an infinity in the right one of the fourth.
    auto poisoned = clean;
    auto silenced = clean;
    const std::pair<int, int> badSamples[] { { 0, blockSize + 17 }, { 1, 3 * blockSize + 200 } };
    poisoned.setSample (0, badSamples[0].second, quietNaN);
    poisoned.setSample (1, badSamples[1].second, infinity);
    for (const auto& [channel, sample] : badSamples)
        silenced.setSample (channel, sample, 0.0f);

    const auto actual = render (poisoned, c);
    const auto expected = render (silenced, c);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;

    EXPECT_GT (actual.getMagnitude (0, actual.getNumSamples() - blockSize, blockSize), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (ProcessorAudioPath, NonFiniteInput, ::testing::Values (
    BadInputCase { "DefaultPatch", [] (ProcessorHarness&) {} },
    BadInputCase { "ResonatorDriveClean", [] (ProcessorHarness& h) { h.setPlain ("resDrive", 24.0f); } },
    BadInputCase { "ResonatorDriveClassic", [] (ProcessorHarness& h)
    {
        h.setPlain ("resDrive", 24.0f);
        h.setPlain ("driveQuality", 0.0f);
    } },
    BadInputCase { "BothStageMixesAtZero", [] (ProcessorHarness& h)
    {
        h.setPlain ("combMix", 0.0f);
        h.setPlain ("resMix", 0.0f);
    } },
    BadInputCase { "CombDriveOn", [] (ProcessorHarness& h)
    {
        h.setPlain ("combDrive", 12.0f);
        h.setPlain ("combFeedback", 95.0f);
    } },
    BadInputCase { "LimiterOffAndResonatorFirst", [] (ProcessorHarness& h)
    {
        h.setPlain ("limiterMode", 0.0f);
        h.setPlain ("effectOrder", 1.0f);
    } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
