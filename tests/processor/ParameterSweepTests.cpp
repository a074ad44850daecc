#include "dsp/OutputLimiter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Every continuous parameter driven as hard as a host can drive it, at the sample rates and block
// sizes hosts use: first jumping between the ends of its range on every block, then ramping
// across it while the matrix moves every destination on every sub-block. Whatever the settings
// do to the sound, the output stays finite and under the limiter's ceiling, and nothing the
// editor reads (scopes, published source and destination values) ever holds a NaN.

using vellicor::test::ProcessorHarness;
using vellicor::test::makeNoise;
using P = VellicorAudioProcessor;

namespace
{
struct SweepCase
{
    double sampleRate;
    int blockSize;
};

void PrintTo (const SweepCase& c, std::ostream* os) { *os << c.sampleRate << " Hz, blocks of " << c.blockSize; }

// Enough blocks for every parameter to jump several times and ramp once, and short enough that
// the whole sweep runs in well under a minute.
int samplesFor (const SweepCase& c)
{
    return c.blockSize >= 1024 ? c.blockSize * 24 : (int) (c.sampleRate / 4.0);
}

std::vector<juce::AudioParameterFloat*> floatParameters (P& processor)
{
    std::vector<juce::AudioParameterFloat*> result;
    for (auto* p : processor.getParameters())
        if (auto* f = dynamic_cast<juce::AudioParameterFloat*> (p))
            result.push_back (f);
    return result;
}

// Fast LFOs of every shape routed to every destination, so the destinations move on every
// sub-block however long the host's block is.
void routeFastLfosEverywhere (ProcessorHarness& h)
{
    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        h.setPlain (vellicor::lfoID (i, "Wave"), (float) (i * 2 % 7));
        h.setPlain (vellicor::lfoID (i, "Sync"), 0.0f);
        h.setPlain (vellicor::lfoID (i, "Unipolar"), (float) (i % 2));
    }

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
    {
        h.setPlain (vellicor::modID (slot, "Enabled"), 1.0f);
        h.setPlain (vellicor::modID (slot, "Source"), (float) (1 + slot % 8));
        h.setPlain (vellicor::modID (slot, "Destination"), (float) (1 + slot % vellicor::numModDestinations));
    }
}

bool allFinite (const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (! std::isfinite (values[i]))
            return false;
    return true;
}

template <size_t N>
bool allFinite (const std::array<std::atomic<float>, N>& values)
{
    for (const auto& v : values)
        if (! std::isfinite (v.load()))
            return false;
    return true;
}

class ParameterSweep : public ::testing::TestWithParam<SweepCase>
{
};
} // namespace

TEST_P (ParameterSweep, OutputStaysFiniteUnderTheCeilingAndTheEditorSeesNoNaN)
{
    const auto c = GetParam();
    ProcessorHarness harness (c.sampleRate, c.blockSize);
    auto& processor = *harness.processor;
    routeFastLfosEverywhere (harness);

    const auto parameters = floatParameters (processor);
    const int numSamples = samplesFor (c);
    const int numBlocks = numSamples / c.blockSize;
    const auto input = makeNoise (2, c.blockSize, 3, 0.9f);
    juce::AudioBuffer<float> buffer (2, c.blockSize);

    // Each parameter jumps on every block, half of them starting at the top of their range.
    juce::Random random (17);
    std::vector<int> jumpPhase;
    for (size_t k = 0; k < parameters.size(); ++k)
        jumpPhase.push_back (random.nextBool() ? 1 : 0);

    for (int block = 0; block < numBlocks; ++block)
    {
        // The first half jumps, the second ramps; the limiter mode moves through the five that
        // limit, and once through "Limiter Off", where only finiteness is asked for.
        const bool jumping = block < numBlocks / 2;
        const double progress = jumping ? 0.0 : (double) (block - numBlocks / 2) / (numBlocks - numBlocks / 2);
        for (size_t k = 0; k < parameters.size(); ++k)
        {
            const double travel = progress * (1.0 + (double) (k % 5)) + (double) k / (double) parameters.size();
            const float value = jumping ? (float) ((block + jumpPhase[k]) % 2)
                                        : (float) std::abs (2.0 * (travel - std::floor (travel)) - 1.0);
            parameters[k]->setValueNotifyingHost (value);
        }

        const int limiterMode = (block * 6 / numBlocks + 1) % vellicor::OutputLimiter::numModes;
        harness.setPlain ("limiterMode", (float) limiterMode);

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input, ch, 0, c.blockSize);
        harness.processBlock (buffer);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto* samples = buffer.getReadPointer (ch);
            ASSERT_TRUE (allFinite (samples, (size_t) c.blockSize)) << "block " << block << ", channel " << ch;
            if (limiterMode != vellicor::OutputLimiter::limiterOff)
            {
                ASSERT_LE (buffer.getMagnitude (ch, 0, c.blockSize), vellicor::OutputLimiter::ceiling)
                    << "block " << block << ", channel " << ch << ", limiter mode " << limiterMode;
            }
        }

        ASSERT_TRUE (allFinite (processor.combScope) && allFinite (processor.resonatorScope)) << "block " << block;
        ASSERT_TRUE (allFinite (processor.modulation.sourceValues)) << "block " << block;
        ASSERT_TRUE (allFinite (processor.modulation.modulatedDisplayValues)) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (ProcessorAudioPath, ParameterSweep, ::testing::ValuesIn ([]
{
    std::vector<SweepCase> cases;
    for (const double rate : { 22050.0, 41333.0, 44100.0, 48000.0, 84000.0, 96000.0, 192000.0 })
        for (const int blockSize : { 1, 37, 4096 })
            cases.push_back ({ rate, blockSize });
    return cases;
}()),
    [] (const auto& testCase)
    {
        return std::to_string ((int) testCase.param.sampleRate) + "Hz_Blocks" + std::to_string (testCase.param.blockSize);
    });
