#include "support/MidiNotes.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The per-block audio path: sub-block walking, the two scope rings, stage order, master mix and
// output gain, the DSP reset hand-over, the bypassed path and buffers a host should not send.
//
// Expectations are stated against the stages' own behaviour wherever the frame's result depends
// on it (a stage at mix 0 passes its input; "Limiter Off" is a pure delay), so they hold for any
// correct implementation of the stages.

using vellicor::test::ProcessorHarness;
using vellicor::test::limiterOffDelay;
using vellicor::test::makeNoise;
using vellicor::test::throughLimiterOff;

namespace
{
constexpr double rate = 48000.0;
constexpr float limiterOff = 0.0f;
constexpr float hardClip = 4.0f;

juce::AudioBuffer<float> copyOf (const juce::AudioBuffer<float>& buffer)
{
    juce::AudioBuffer<float> copy;
    copy.makeCopyOf (buffer);
    return copy;
}

// Both stages at mix 0 pass their input unchanged, so the frame's own steps act on a known signal.
void makeStagesTransparent (ProcessorHarness& harness)
{
    harness.setPlain ("combMix", 0.0f);
    harness.setPlain ("resMix", 0.0f);
}

// Each sample distinct and both channels different, so a scope point identifies its sample.
juce::AudioBuffer<float> makeRamp (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, 0.01f * (float) (i + 1));
        if (numChannels > 1)
            buffer.setSample (1, i, -0.004f * (float) (i + 1));
    }
    return buffer;
}

float scopeValueOf (const juce::AudioBuffer<float>& buffer, int sample)
{
    const float v = buffer.getNumChannels() > 1 ? (buffer.getSample (0, sample) + buffer.getSample (1, sample)) * 0.5f
                                                : buffer.getSample (0, sample);
    return juce::jlimit (-1.5f, 1.5f, v);
}

void expectBuffersNear (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected,
                        float tolerance, int numSamples = -1)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    const int n = numSamples < 0 ? expected.getNumSamples() : numSamples;
    int reported = 0;

    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
        for (int i = 0; i < n; ++i)
        {
            const float a = actual.getSample (ch, i), e = expected.getSample (ch, i);
            if (std::abs (a - e) > tolerance * juce::jmax (1.0f, std::abs (e)) && reported++ < 5)
                ADD_FAILURE() << "channel " << ch << " sample " << i << ": " << a << " != " << e;
        }
}

// Runs a signal through a fresh processor set up by `setUp`, in blocks of the prepared size.
juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const std::function<void (ProcessorHarness&)>& setUp,
                                 int blockSize = 64)
{
    ProcessorHarness harness (rate, blockSize, input.getNumChannels());
    harness.setPlain ("limiterMode", limiterOff);
    setUp (harness);
    auto buffer = copyOf (input);
    harness.process (buffer);
    return buffer;
}
} // namespace

//==================================================================================================
// Sub-blocks and scope rings

struct SubBlockCase
{
    int blockSize;
    std::vector<int> capturedOffsets; // samples of the block each scope point is taken from
};

static void PrintTo (const SubBlockCase& c, std::ostream* os) { *os << c.blockSize << " samples"; }

class SubBlockWalk : public ::testing::TestWithParam<SubBlockCase>
{
};

TEST_P (SubBlockWalk, EachSubBlockAddsItsScopePointsToBothRings)
{
    const auto& c = GetParam();
    ProcessorHarness harness (rate, 64);
    makeStagesTransparent (harness);

    const auto input = makeRamp (2, c.blockSize);
    auto buffer = copyOf (input);
    harness.processBlock (buffer);

    auto& p = *harness.processor;
    ASSERT_EQ (p.combScopeWritePos.load(), (int) c.capturedOffsets.size());
    ASSERT_EQ (p.resonatorScopeWritePos.load(), (int) c.capturedOffsets.size());

    for (size_t k = 0; k < c.capturedOffsets.size(); ++k)
    {
        SCOPED_TRACE ("point " + std::to_string (k));
        EXPECT_EQ (p.combScope[k].load(), scopeValueOf (input, c.capturedOffsets[k]));
        EXPECT_EQ (p.resonatorScope[k].load(), scopeValueOf (input, c.capturedOffsets[k]));
    }

    for (size_t k = c.capturedOffsets.size(); k < VellicorAudioProcessor::scopeSize; ++k)
        EXPECT_EQ (p.combScope[k].load(), 0.0f);
}

// A full 16-sample sub-block gives 4 points (every 4th sample); a shorter one every
// max(1, n / 4)-th sample, so 5 and 7 samples give a point per sample.
INSTANTIATE_TEST_SUITE_P (ProcessorAudioPath, SubBlockWalk, ::testing::Values (
    SubBlockCase { 16, { 0, 4, 8, 12 } },
    SubBlockCase { 37, { 0, 4, 8, 12, 16, 20, 24, 28, 32, 33, 34, 35, 36 } },
    SubBlockCase { 5, { 0, 1, 2, 3, 4 } },
    SubBlockCase { 7, { 0, 1, 2, 3, 4, 5, 6 } },
    SubBlockCase { 8, { 0, 2, 4, 6 } },
    SubBlockCase { 15, { 0, 3, 6, 9, 12 } },
    SubBlockCase { 17, { 0, 4, 8, 12, 16 } },
    SubBlockCase { 1, { 0 } },
    SubBlockCase { 64, { 0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60 } }));

TEST (ProcessorAudioPath, ScopeTakesTheChannelMeanClampedTo1Point5)
{
    ProcessorHarness harness (rate, 64);
    makeStagesTransparent (harness);
    harness.setPlain ("limiterMode", limiterOff);

    juce::AudioBuffer<float> buffer (2, 3);
    const float left[] { 0.2f, 2.5f, -3.0f }, right[] { 0.6f, 1.5f, -1.0f };
    for (int i = 0; i < 3; ++i)
    {
        buffer.setSample (0, i, left[i]);
        buffer.setSample (1, i, right[i]);
    }
    harness.processBlock (buffer);

    EXPECT_FLOAT_EQ (harness.processor->combScope[0].load(), 0.4f);
    EXPECT_FLOAT_EQ (harness.processor->combScope[1].load(), 1.5f);
    EXPECT_FLOAT_EQ (harness.processor->combScope[2].load(), -1.5f);

    ProcessorHarness mono (rate, 64, 1);
    makeStagesTransparent (mono);
    juce::AudioBuffer<float> monoBuffer (1, 2);
    monoBuffer.setSample (0, 0, 0.7f);
    monoBuffer.setSample (0, 1, -1.75f);
    mono.processBlock (monoBuffer);
    EXPECT_FLOAT_EQ (mono.processor->resonatorScope[0].load(), 0.7f);
    EXPECT_FLOAT_EQ (mono.processor->resonatorScope[1].load(), -1.5f);
}

TEST (ProcessorAudioPath, ScopeWritePositionWrapsAt128AndPrepareClearsTheRings)
{
    ProcessorHarness harness (rate, 512);
    auto& p = *harness.processor;

    auto block = makeNoise (2, 512, 11);
    harness.processBlock (block); // 32 sub-blocks of 4 points: exactly one turn
    EXPECT_EQ (p.combScopeWritePos.load(), 0);
    EXPECT_EQ (p.resonatorScopeWritePos.load(), 0);

    auto shortBlock = makeNoise (2, 37, 12);
    harness.processBlock (shortBlock);
    EXPECT_EQ (p.combScopeWritePos.load(), 13);

    p.prepareToPlay (rate, 512);
    EXPECT_EQ (p.combScopeWritePos.load(), 0);
    EXPECT_EQ (p.resonatorScopeWritePos.load(), 0);
    for (size_t k = 0; k < VellicorAudioProcessor::scopeSize; ++k)
    {
        EXPECT_EQ (p.combScope[k].load(), 0.0f);
        EXPECT_EQ (p.resonatorScope[k].load(), 0.0f);
    }
}

// A stage whose own state went non-finite clears itself, but may put out bad samples until the end
// of that sub-block; the editor's scopes never receive one. NaNs written into the comb's delay line
// come back one period (218 samples at 220 Hz) later, inside the block below, and run on into the
// resonator.
TEST (ProcessorAudioPath, ScopesStayFiniteWhileAStageClearsAPoisonedState)
{
    ProcessorHarness harness (rate, 256);
    auto& p = *harness.processor;
    auto settle = makeNoise (2, 256, 12); // takes any pending reset of the stages
    harness.processBlock (settle);

    juce::AudioBuffer<float> poison (2, 16);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (poison.getWritePointer (ch), std::numeric_limits<float>::quiet_NaN(), 16);
    p.comb.process (poison, 0, 16, vellicor::CombDSP::Settings {});

    auto block = makeNoise (2, 256, 13); // with the block before, one whole turn of the rings
    harness.processBlock (block);

    for (size_t k = 0; k < VellicorAudioProcessor::scopeSize; ++k)
    {
        ASSERT_TRUE (std::isfinite (p.combScope[k].load())) << "comb scope point " << k;
        ASSERT_TRUE (std::isfinite (p.resonatorScope[k].load())) << "resonator scope point " << k;
    }
}

//==================================================================================================
// Stage order. One stage is made transparent (its mix at 0) and the other processes: each scope
// then shows either the block's input or the chain's output, depending on which stage ran first.

enum class Seen
{
    input,
    chainOutput
};

struct OrderCase
{
    const char* label;
    int effectOrder;
    bool combProcesses; // the other stage is transparent
    Seen combScope, resonatorScope;
};

static void PrintTo (const OrderCase& c, std::ostream* os) { *os << c.label; }

class StageOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P (StageOrder, ScopesShowEachStagesOutputInRunningOrder)
{
    const auto& c = GetParam();
    constexpr int blockSize = 64, numSamples = 256;
    ProcessorHarness harness (rate, blockSize);
    harness.setPlain ("limiterMode", limiterOff);
    harness.setPlain ("effectOrder", (float) c.effectOrder);
    harness.setPlain (c.combProcesses ? "resMix" : "combMix", 0.0f);

    const auto input = makeNoise (2, numSamples, 21, 0.3f);
    auto output = copyOf (input);
    harness.process (output);

    // The chain's output before the limiter, recovered from the output through the limiter's delay.
    const int delay = limiterOffDelay (rate);
    ASSERT_GE (delay, 0);
    ASSERT_LT (delay + blockSize, numSamples);

    for (int k = 0; k < blockSize / 4; ++k)
    {
        SCOPED_TRACE ("point " + std::to_string (k));
        const int sample = 4 * k; // the first block's sub-blocks are full: every 4th sample
        const float seenInput = scopeValueOf (input, sample);
        const float chainOutput = juce::jlimit (-1.5f, 1.5f, (output.getSample (0, sample + delay) + output.getSample (1, sample + delay)) * 0.5f);

        const auto expected = [&] (Seen seen) { return seen == Seen::input ? seenInput : chainOutput; };
        EXPECT_NEAR (harness.processor->combScope[(size_t) k].load(), expected (c.combScope), 1.0e-5f);
        EXPECT_NEAR (harness.processor->resonatorScope[(size_t) k].load(), expected (c.resonatorScope), 1.0e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P (ProcessorAudioPath, StageOrder, ::testing::Values (
    OrderCase { "ResonatorProcessesAfterTransparentComb", 0, false, Seen::input, Seen::chainOutput },
    OrderCase { "ResonatorProcessesBeforeTransparentComb", 1, false, Seen::chainOutput, Seen::chainOutput },
    OrderCase { "CombProcessesBeforeTransparentResonator", 0, true, Seen::chainOutput, Seen::chainOutput },
    OrderCase { "CombProcessesAfterTransparentResonator", 1, true, Seen::chainOutput, Seen::input }),
    [] (const ::testing::TestParamInfo<OrderCase>& testCase) { return std::string (testCase.param.label); });

//==================================================================================================
// Master mix and output gain

TEST (ProcessorAudioPath, MasterMixZeroOutputsTheInputBeforeTheLimiter)
{
    for (int order = 0; order < 2; ++order)
        for (int channels = 1; channels <= 2; ++channels)
        {
            SCOPED_TRACE ("order " + std::to_string (order) + ", channels " + std::to_string (channels));
            const auto input = makeNoise (channels, 512, 31);
            const auto output = render (input, [&] (ProcessorHarness& h)
            {
                h.setPlain ("masterMix", 0.0f);
                h.setPlain ("effectOrder", (float) order);
                h.setPlain ("combFeedback", 90.0f);
                h.setPlain ("resDrive", 12.0f);
            });
            expectBuffersNear (output, throughLimiterOff (input, rate), 1.0e-7f);
        }
}

TEST (ProcessorAudioPath, MasterOutputScalesDryAndWetAlike)
{
    const auto input = makeNoise (2, 512, 41);
    const float minus6dB = std::pow (10.0f, -0.3f);

    for (float mix : { 0.0f, 50.0f, 100.0f })
    {
        SCOPED_TRACE ("mix " + std::to_string (mix));
        const auto unity = render (input, [&] (ProcessorHarness& h) { h.setPlain ("masterMix", mix); });
        const auto attenuated = render (input, [&] (ProcessorHarness& h)
        {
            h.setPlain ("masterMix", mix);
            h.setPlain ("masterOutput", -6.0f);
        });

        auto expected = copyOf (unity);
        expected.applyGain (minus6dB);
        expectBuffersNear (attenuated, expected, 1.0e-5f);
    }

    const auto dryOnly = render (input, [] (ProcessorHarness& h)
    {
        h.setPlain ("masterMix", 0.0f);
        h.setPlain ("masterOutput", -6.0f);
    });
    auto expected = throughLimiterOff (input, rate);
    expected.applyGain (minus6dB);
    expectBuffersNear (dryOnly, expected, 1.0e-5f);
}

TEST (ProcessorAudioPath, MasterMixBlendsDryAndWetLinearly)
{
    // The stages do not depend on the master mix, so every mix setting is the same straight-line
    // blend of the mix-0 and mix-100 outputs (an equal-power law would bulge at 50 %).
    const auto input = makeNoise (2, 512, 51);
    const auto atMix = [&] (float mix)
    {
        return render (input, [&] (ProcessorHarness& h)
        {
            h.setPlain ("masterMix", mix);
            h.setPlain ("combFeedback", 80.0f);
        });
    };
    const auto dry = atMix (0.0f), wet = atMix (100.0f);

    for (float mix : { 25.0f, 50.0f, 80.0f })
    {
        SCOPED_TRACE ("mix " + std::to_string (mix));
        const float m = mix * 0.01f;
        juce::AudioBuffer<float> expected (2, input.getNumSamples());
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                expected.setSample (ch, i, dry.getSample (ch, i) + m * (wet.getSample (ch, i) - dry.getSample (ch, i)));

        expectBuffersNear (atMix (mix), expected, 1.0e-5f);
    }
}

//==================================================================================================
// DSP reset, published values, MIDI

TEST (ProcessorAudioPath, DspResetSilencesTheStagesAtTheNextBlockButNotTheLimiter)
{
    constexpr int blockSize = 256;
    const auto excite = makeNoise (2, blockSize, 61);
    juce::AudioBuffer<float> silence (2, blockSize);
    silence.clear();

    const auto run = [&] (bool requestReset)
    {
        ProcessorHarness harness (rate, blockSize);
        harness.setPlain ("limiterMode", limiterOff);
        harness.setPlain ("combFeedback", 95.0f);
        harness.setPlain ("resDecay", 5.0f);

        auto first = copyOf (excite);
        harness.processBlock (first);

        if (requestReset)
            harness.processor->dspResetRequested.store (true);

        auto second = copyOf (silence);
        harness.processBlock (second);
        EXPECT_FALSE (harness.processor->dspResetRequested.load()) << "the request is consumed by one block";
        return second;
    };

    const auto withReset = run (true);
    const auto withoutReset = run (false);
    const int delay = limiterOffDelay (rate);
    ASSERT_LT (delay, blockSize);

    // The limiter still releases what it held from the previous block...
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < delay; ++i)
            ASSERT_EQ (withReset.getSample (ch, i), withoutReset.getSample (ch, i)) << "channel " << ch << " sample " << i;

    // ...but the comb and resonator start the block silent, so silence in is silence out.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = delay; i < blockSize; ++i)
            ASSERT_EQ (withReset.getSample (ch, i), 0.0f) << "channel " << ch << " sample " << i;
}

TEST (ProcessorAudioPath, DestinationsWithoutAnEnabledRouteReportMinusOne)
{
    ProcessorHarness harness (rate, 64);
    // A fully configured slot that is switched off is no route.
    harness.setPlain ("mod1Source", 1.0f);
    harness.setPlain ("mod1Destination", 1.0f);
    harness.setPlain ("mod1Depth", 80.0f);

    auto buffer = makeNoise (2, 64, 71);
    harness.processBlock (buffer);

    for (size_t d = 0; d < harness.processor->modulation.modulatedDisplayValues.size(); ++d)
        EXPECT_EQ (harness.processor->modulation.modulatedDisplayValues[d].load(), -1.0f) << vellicor::destinationIDs()[d];
}

TEST (ProcessorAudioPath, MidiIsReadButNeitherAlteredNorConsumed)
{
    ProcessorHarness harness (rate, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 5);
    midi.addEvent (juce::MidiMessage::channelPressureChange (1, 70), 17);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 40);
    midi.addEvent (juce::MidiMessage::noteOff (2, 60), 63);
    const juce::MidiBuffer original (midi);

    auto buffer = makeNoise (2, 64, 72);
    harness.processBlock (buffer, midi);

    ASSERT_EQ (midi.getNumEvents(), original.getNumEvents());
    auto it = original.begin();
    for (const auto event : midi)
    {
        const auto expected = *it++;
        EXPECT_EQ (event.samplePosition, expected.samplePosition);
        EXPECT_EQ (event.getMessage().getDescription(), expected.getMessage().getDescription());
    }
}

//==================================================================================================
// The bypassed path

TEST (ProcessorAudioPath, BypassedPathOnlyDelaysThroughTheLimiterOff)
{
    for (int channels = 1; channels <= 2; ++channels)
    {
        SCOPED_TRACE ("channels " + std::to_string (channels));
        ProcessorHarness harness (rate, 256, channels);
        // Everything the active path would apply is set to something audible.
        harness.setPlain ("limiterMode", hardClip);
        harness.setPlain ("masterOutput", -24.0f);
        harness.setPlain ("masterMix", 50.0f);
        harness.setPlain ("effectOrder", 1.0f);
        const int latency = harness.processor->getLatencySamples();

        const auto input = makeNoise (channels, 1024, 81, 1.4f); // well above the clipping ceiling
        auto output = copyOf (input);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 3);

        for (int start = 0; start < output.getNumSamples(); start += 256)
        {
            juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), channels, start, 256);
            harness.processor->processBlockBypassed (view, midi);
        }

        expectBuffersNear (output, throughLimiterOff (input, rate), 0.0f);
        EXPECT_EQ (harness.processor->getLatencySamples(), latency);
        EXPECT_EQ (harness.processor->combScopeWritePos.load(), 0) << "no stage ran";
        EXPECT_EQ (midi.getNumEvents(), 1);
    }
}

//==================================================================================================
// Blocks a host should not send, or sends rarely

TEST (ProcessorAudioPath, BlockLongerThanPreparedMatchesTheSameAudioInPreparedBlocks)
{
    // 64 is a multiple of the sub-block size, so both runs evaluate the modulation at the same
    // samples and must agree.
    const auto input = makeNoise (2, 1000, 91);
    const auto setUp = [] (ProcessorHarness& h)
    {
        h.setPlain ("limiterMode", 1.0f);
        h.setPlain ("combFeedback", 85.0f);
        h.setPlain ("resModes", 5.0f);
    };

    ProcessorHarness oneBlock (rate, 64);
    setUp (oneBlock);
    auto large = copyOf (input);
    oneBlock.processBlock (large);
    EXPECT_GE (oneBlock.processor->dryBuffer.getNumSamples(), 1000);

    ProcessorHarness inPieces (rate, 64);
    setUp (inPieces);
    auto pieces = copyOf (input);
    inPieces.process (pieces);

    expectBuffersNear (large, pieces, 1.0e-6f);
}

//==================================================================================================
// Sub-blocks held back while the stages are settled

// Something that happens at a sample position of a render: a parameter set to a plain value, or
// a note pressed (a positive number) or released (its negative). Positions are multiples of 512,
// so renders in any block size meet them between blocks.
struct RenderEvent
{
    int position;
    juce::String parameterId; // empty for a note
    float value;
};

struct HeldSubBlockCase
{
    const char* name;
    std::vector<RenderEvent> events;
};

static void PrintTo (const HeldSubBlockCase& c, std::ostream* os) { *os << c.name; }

namespace
{
juce::AudioBuffer<float> renderWithEvents (const juce::AudioBuffer<float>& input, const std::vector<RenderEvent>& events,
                                           int blockSize)
{
    ProcessorHarness harness (rate, blockSize);
    harness.setPlain ("limiterMode", limiterOff);
    auto buffer = copyOf (input);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        juce::MidiBuffer midi;
        for (const auto& e : events)
        {
            if (e.position != start)
                continue;

            if (e.parameterId.isNotEmpty())
                harness.setPlain (e.parameterId, e.value);
            else
                midi.addEvent (e.value > 0.0f ? vellicor::test::on ((int) e.value) : vellicor::test::off ((int) -e.value), 0);
        }

        const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        harness.processBlock (block, midi);
    }

    return buffer;
}
} // namespace

class HeldSubBlocks : public ::testing::TestWithParam<HeldSubBlockCase>
{
};

TEST_P (HeldSubBlocks, PlayTheSameSamplesAsSubBlocksRunOneByOne)
{
    // In blocks of one sub-block nothing can be held back and run with the next; in blocks of 512
    // whatever has settled is. Each case settles, moves and settles again.
    const auto input = makeNoise (2, 512 * 24, 17, 0.3f);
    const auto oneByOne = renderWithEvents (input, GetParam().events, VellicorAudioProcessor::subBlockSize);
    const auto held = renderWithEvents (input, GetParam().events, 512);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (held.getSample (ch, i), oneByOne.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P (ProcessorAudioPath, HeldSubBlocks, ::testing::Values (
    HeldSubBlockCase { "default patch", {} },
    HeldSubBlockCase { "comb resonating, retuned and fed back", {
        { 0, "combFeedback", 85.0f }, { 0, "combResonance", 50.0f }, { 2048, "combFrequency", 440.0f },
        { 6144, "combFeedback", -60.0f } } },
    HeldSubBlockCase { "resonator retuned and driven in Clean", {
        { 0, "driveQuality", 1.0f }, { 0, "resModes", 5.0f }, { 1024, "resDrive", 24.0f },
        { 4096, "resFrequency", 880.0f }, { 6144, "resDecay", 3.0f }, { 8192, "resDrive", 0.0f },
        { 9216, "resDrive", 12.0f } } },
    // Without a key glide the played chord holds still from its first sub-block on, while the
    // modes that change notes still glide for 30 ms inside the resonator.
    HeldSubBlockCase { "chord changing notes", {
        { 0, "resKeyTrack", 1.0f }, { 0, "resChord", 1.0f }, { 0, "keyGlide", 0.0f },
        { 1024, {}, 57.0f }, { 1024, {}, 61.0f }, { 3072, {}, 64.0f }, { 6144, {}, -57.0f }, { 6144, {}, 50.0f },
        { 9216, {}, -50.0f } } },
    HeldSubBlockCase { "square LFO on the resonator", {
        { 0, "lfo1Wave", 4.0f }, { 0, "lfo1Sync", 0.0f }, { 0, "lfo1Rate", 15.0f },
        { 0, "mod1Enabled", 1.0f }, { 0, "mod1Source", 1.0f }, { 0, "mod1Destination", 11.0f },
        { 0, "mod1Depth", 40.0f } } }));

struct OddBufferCase
{
    int numChannels, numSamples;
};

static void PrintTo (const OddBufferCase& c, std::ostream* os) { *os << c.numChannels << " x " << c.numSamples; }

class OddBuffers : public ::testing::TestWithParam<OddBufferCase>
{
};

TEST_P (OddBuffers, AreProcessedWithFiniteOutputAndExtraChannelsUntouched)
{
    const auto c = GetParam();
    for (int preparedChannels = 1; preparedChannels <= 2; ++preparedChannels)
    {
        SCOPED_TRACE ("prepared channels " + std::to_string (preparedChannels));
        ProcessorHarness harness (rate, 128, preparedChannels);
        harness.setPlain ("combFeedback", 98.0f);
        harness.setPlain ("resDrive", 24.0f);

        for (int block = 0; block < 4; ++block)
        {
            const auto input = makeNoise (c.numChannels, c.numSamples, 100 + block, 0.9f);
            auto buffer = copyOf (input);
            harness.processBlock (buffer);

            ASSERT_TRUE (vellicor::test::allFinite (buffer));
            for (int ch = 2; ch < c.numChannels; ++ch)
                for (int i = 0; i < c.numSamples; ++i)
                    ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i)) << "channel " << ch << " sample " << i;
        }

        // A regular block afterwards is still processed normally.
        auto regular = makeNoise (preparedChannels, 128, 7);
        harness.processBlock (regular);
        EXPECT_TRUE (vellicor::test::allFinite (regular));
    }
}

INSTANTIATE_TEST_SUITE_P (ProcessorAudioPath, OddBuffers, ::testing::Values (
    OddBufferCase { 2, 0 },
    OddBufferCase { 1, 0 },
    OddBufferCase { 0, 64 },
    OddBufferCase { 0, 0 },
    OddBufferCase { 1, 64 },
    OddBufferCase { 2, 1 },
    OddBufferCase { 2, 37 },
    OddBufferCase { 3, 64 },
    OddBufferCase { 4, 37 },
    OddBufferCase { 8, 100 },
    OddBufferCase { 2, 3000 }),
    [] (const ::testing::TestParamInfo<OddBufferCase>& testCase)
    {
        return std::to_string (testCase.param.numChannels) + "Channels" + std::to_string (testCase.param.numSamples) + "Samples";
    });
