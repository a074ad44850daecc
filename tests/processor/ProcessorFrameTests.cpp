/*
 * Drives a VellicorAudioProcessor as a host would and checks what it answers: identity, programs,
 * layouts, latency, the state left by construction and by prepareToPlay(), and the transport it
 * reads from a play head. Tests of fixed answers build a bare processor, while those that need a
 * play head or whole blocks go through ProcessorHarness. In the transport tests, report() hands a
 * position straight to transport.read(), whereas processBlock() runs the complete block. That
 * choice decides whether retriggerPending can still be seen set afterwards.
 */
#include "state/persistence/FactoryPresets.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

// What the processor tells its host about itself, its buses and its latency, and how it reads
// the host's transport.

using vellicor::test::ProcessorHarness;

TEST (ProcessorFrame, ReportsItsIdentityTailAndTheFactoryProgramsInitFirst)
{
    VellicorAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vellicor");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 10.0);

    const auto& bank = vellicor::factoryPresetDesigns();
    ASSERT_EQ (processor.getNumPrograms(), 1 + (int) bank.size());
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Init");
    // Program 0 is "Init", so bank entry i answers as program i + 1: the first preset is program
    // 1.
    for (size_t i = 0; i < bank.size(); ++i)
        EXPECT_EQ (processor.getProgramName ((int) i + 1), bank[i].name);

    // Programs are the factory presets' names; a host cannot rename them.
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (0), "Init");
    // Programs run from 0 to getNumPrograms() - 1, so the count itself is the first number out of
    // range and must give an empty name.
    EXPECT_TRUE (processor.getProgramName (processor.getNumPrograms()).isEmpty());
}

TEST (ProcessorFrame, StartsWithOneStereoInputAndOutputBus)
{
    VellicorAudioProcessor processor;
    // These must be ASSERTs, because the bus pointers below are dereferenced without a null check.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
}

TEST (ProcessorFrame, AcceptsOnlyEqualMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool supported;
    };
    // Equal sides are not enough: disabled, quadraphonic and 5.1 pairs match and are still
    // refused.
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    VellicorAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input.getDescription() + " in, " + c.output.getDescription() + " out");
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        // The check only asks and does not apply the layout, so one processor can serve all the
        // cases. JUCE compares the bus counts first, hence exactly one bus on each side.
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported);
    }
}

TEST (ProcessorFrame, ReportsTheLimiterLookAheadAsLatencyAtEveryRate)
{
    struct Case
    {
        double sampleRate;
        int latency;
    };
    // 1.5 ms rounded to whole samples, never less than one.
    const Case cases[] { { 44100.0, 66 }, { 48000.0, 72 }, { 88200.0, 132 }, { 96000.0, 144 },
                         { 22050.0, 33 }, { 8000.0, 12 }, { 192000.0, 288 }, { 100.0, 1 }, { 44100.0, 66 } };

    VellicorAudioProcessor processor;
    // At 44100 Hz, 1.5 ms is 66.15 samples, reported as 66; at 100 Hz it is 0.15, which rounds to
    // 0 and is raised to 1. The same processor is prepared again for each rate and ends back at
    // 44100, so a latency left over from an earlier rate would show.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        // In JUCE this call sets what getSampleRate() and getBlockSize() return; prepareToPlay()
        // is just handed the numbers, so a host makes both calls in this order.
        processor.setRateAndBufferSizeDetails (c.sampleRate, 256);
        processor.prepareToPlay (c.sampleRate, 256);
        EXPECT_EQ (processor.getLatencySamples(), c.latency);
        EXPECT_DOUBLE_EQ (processor.modulation.transport.sampleRate, c.sampleRate);
    }
}

TEST (ProcessorFrame, ConstructionPublishesCurrentDestinationValuesAndSilentSources)
{
    VellicorAudioProcessor processor;
    EXPECT_DOUBLE_EQ (processor.modulation.transport.sampleRate, 44100.0);
    EXPECT_DOUBLE_EQ (processor.modulation.transport.bpm, 120.0);
    EXPECT_FALSE (processor.modulation.transport.isPlaying);
    // NaN means that no position has been predicted yet. It compares unequal even to itself, so
    // only isnan can test for it.
    EXPECT_TRUE (std::isnan (processor.modulation.transport.expectedPpq));

    // Display values, targets and destination IDs share one index. Each display value must already
    // equal its parameter's normalised value here, before any block has run.
    for (size_t d = 0; d < processor.modulation.modulatedDisplayValues.size(); ++d)
        EXPECT_FLOAT_EQ (processor.modulation.modulatedDisplayValues[d].load(), processor.modulation.parameters.targets[d]->getValue())
            << vellicor::destinationIDs()[d];

    for (auto& value : processor.modulation.sourceValues)
        EXPECT_EQ (value.load(), 0.0f);

    for (size_t i = 0; i < VellicorAudioProcessor::scopeSize; ++i)
    {
        EXPECT_EQ (processor.combScope[i].load(), 0.0f);
        EXPECT_EQ (processor.resonatorScope[i].load(), 0.0f);
    }
    EXPECT_EQ (processor.combScopeWritePos.load(), 0);
    EXPECT_EQ (processor.resonatorScopeWritePos.load(), 0);
}

TEST (ProcessorFrame, PrepareSizesTheDryCopyForTheAnnouncedBlock)
{
    VellicorAudioProcessor processor;
    // 300 is not a power of two, so a size rounded up to one would fail the check below.
    processor.prepareToPlay (48000.0, 300);
    EXPECT_EQ (processor.dryBuffer.getNumChannels(), 2);
    EXPECT_EQ (processor.dryBuffer.getNumSamples(), 300);

    // A host announcing no block size still gets a usable buffer.
    processor.prepareToPlay (48000.0, 0);
    // The second prepare also has to shrink the buffer, from 300 samples to 1.
    EXPECT_EQ (processor.dryBuffer.getNumSamples(), 1);

    // The harness has already prepared its processor for 128 samples. With one channel, the dry
    // copy must follow the layout and not stay at two.
    ProcessorHarness mono (48000.0, 128, 1);
    EXPECT_EQ (mono.processor->dryBuffer.getNumChannels(), 1);
    EXPECT_EQ (mono.processor->dryBuffer.getNumSamples(), 128);
}

//==================================================================================================
// Transport. The fixture's blocks last 24000 samples at 48 kHz, exactly one beat at 120 BPM, so
// every predicted position is an exact number.
namespace
{
constexpr double transportRate = 48000.0;
constexpr int oneBeatAt120 = 24000;

struct Transport : ::testing::Test
{
    Transport()
    {
        harness.playHead.hasPosition = true;
    }

    // Reads one host position without processing audio, so the flags stay as read() leaves them.
    // The length passed is a number only and need not fit the 512 samples prepared. It is one beat
    // only at 120 BPM; at 150 it is 1.25 beats.
    void report (bool playing, juce::Optional<double> ppq, juce::Optional<double> tempo = 120.0)
    {
        harness.playHead.setTransport (playing, ppq, tempo);
        harness.processor->modulation.transport.read (harness.processor->getPlayHead(), oneBeatAt120);
    }

    // The harness must be declared before the reference, since members are initialised in
    // declaration order.
    ProcessorHarness harness { transportRate, 512 };
    VellicorAudioProcessor& processor = *harness.processor;
};
} // namespace

TEST_F (Transport, RestartRequestLivesOnlyInsideTheBlockThatSawTheStart)
{
    auto buffer = vellicor::test::makeNoise (2, 64, 3);
    // A stopped block comes first, so that the next one is a change from stopped to playing.
    harness.playHead.setTransport (false, 0.0);
    harness.processBlock (buffer);

    harness.playHead.setTransport (true, 0.0);
    harness.processBlock (buffer);
    EXPECT_TRUE (processor.modulation.transport.isPlaying);
    EXPECT_FALSE (processor.modulation.transport.wasPlaying) << "this block saw the start";
    EXPECT_FALSE (processor.modulation.transport.retriggerPending) << "the sub-blocks consumed the restart";

    // 120 BPM is 2 beats a second, so 64 samples at 48 kHz advance the position by about 0.00267
    // beats. The second block therefore continues the first without a jump.
    harness.playHead.setTransport (true, 64.0 / transportRate * 2.0);
    harness.processBlock (buffer);
    EXPECT_TRUE (processor.modulation.transport.wasPlaying);
    EXPECT_FALSE (processor.modulation.transport.retriggerPending);
}

TEST (ProcessorFrameTransport, HostWithoutPlayHeadLeavesTempoAt120AndTransportStopped)
{
    ProcessorHarness harness;
    harness.processor->setPlayHead (nullptr);
    auto buffer = vellicor::test::makeNoise (2, 512, 5);
    harness.processBlock (buffer);
    harness.processBlock (buffer);

    EXPECT_DOUBLE_EQ (harness.processor->modulation.transport.bpm, 120.0);
    EXPECT_FALSE (harness.processor->modulation.transport.isPlaying);
    EXPECT_FALSE (harness.processor->modulation.transport.ppqValid);
}

TEST_F (Transport, EmptyBlockLeavesATransportStartForTheNextAudioBlock)
{
    juce::AudioBuffer<float> audio (2, 64), empty (2, 0);
    audio.clear();
    harness.playHead.setTransport (false, 0.0);
    harness.processBlock (audio);

    harness.playHead.setTransport (true, 0.0);
    harness.processBlock (empty);
    EXPECT_FALSE (processor.modulation.transport.isPlaying) << "an empty block does not read the transport";

    // Had the empty block read the transport, this block would find wasPlaying already true and
    // the start would be lost.
    harness.processBlock (audio);
    EXPECT_TRUE (processor.modulation.transport.isPlaying);
    EXPECT_FALSE (processor.modulation.transport.wasPlaying) << "the start is seen by the first block with audio";
}

TEST_F (Transport, PrepareForgetsTheTransportButKeepsTheTempo)
{
    // 150 BPM differs from the default 120, so a kept tempo can be told from a reset one.
    report (true, 12.0, 150.0);
    processor.prepareToPlay (transportRate, 512);

    EXPECT_FALSE (processor.modulation.transport.isPlaying);
    EXPECT_FALSE (processor.modulation.transport.wasPlaying);
    EXPECT_FALSE (processor.modulation.transport.ppqValid);
    EXPECT_DOUBLE_EQ (processor.modulation.transport.ppqPosition, 0.0);
    EXPECT_TRUE (std::isnan (processor.modulation.transport.expectedPpq));
    EXPECT_DOUBLE_EQ (processor.modulation.transport.bpm, 150.0);

    // The position is the same as before the prepare, so only forgotten state can make this a
    // start. It uses report() because processBlock() would consume the request before the check.
    report (true, 12.0, 150.0);
    EXPECT_TRUE (processor.modulation.transport.retriggerPending) << "playback after prepare is a fresh start";
}
