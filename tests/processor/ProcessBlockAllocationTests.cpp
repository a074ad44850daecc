#include "support/AllocationCounter.h"
#include "support/HeaviestPatch.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>

// processBlock runs on the host's real-time thread and must not allocate or free memory: not on
// the first block after prepareToPlay, not in steady state, not with MIDI, transport, automation
// or the heaviest patch. The one permitted exception is growing the dry-input copy when a host
// sends a block larger than it announced.

using vellicor::test::AllocationCounts;
using vellicor::test::countAllocations;
using vellicor::test::ProcessorHarness;

namespace
{
constexpr double rate = 48000.0;
constexpr int preparedBlock = 512;
constexpr int numBlocks = 300;

void setHeavyPatch (ProcessorHarness& h)
{
    vellicor::test::setHeaviestPatch (*h.processor);
}

// MIDI a keyboard and a controller surface send, including a learnt controller, a controller
// arriving while learn is armed, and pitch bend.
juce::MidiBuffer performanceMidi (int blockIndex, int numSamples)
{
    juce::MidiBuffer midi;
    const int last = juce::jmax (0, numSamples - 1);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (blockIndex * 7) % 128), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, (blockIndex * 5) % 128), juce::jmin (3, last));
    midi.addEvent (juce::MidiMessage::noteOn (1, 48 + blockIndex % 24, (juce::uint8) (1 + blockIndex % 127)), juce::jmin (10, last));
    midi.addEvent (juce::MidiMessage::aftertouchChange (1, 48, blockIndex % 128), juce::jmin (40, last));
    midi.addEvent (juce::MidiMessage::channelPressureChange (2, (blockIndex * 3) % 128), juce::jmin (100, last));
    midi.addEvent (juce::MidiMessage::pitchWheel (1, (blockIndex * 331) % 16384), juce::jmin (200, last));
    midi.addEvent (juce::MidiMessage::noteOff (1, 48 + blockIndex % 24), last);
    return midi;
}

// Notes pressed in handfuls and released a few at a time, so that chords of one to nine notes
// come, change and ring on after every note is up.
juce::MidiBuffer chordsComingAndGoing (int blockIndex, int numSamples)
{
    juce::MidiBuffer midi;
    const int last = juce::jmax (0, numSamples - 1);

    for (int i = 0; i < blockIndex % 4; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + (blockIndex * 7 + i * 5) % 40, (juce::uint8) 90), juce::jmin (i * 50, last));

    for (int i = 0; i < (blockIndex % 5) / 2; ++i)
        midi.addEvent (juce::MidiMessage::noteOff (1, 40 + (blockIndex * 3 + i * 11) % 40), juce::jmin (300 + i * 40, last));

    if (blockIndex % 37 == 36)
        midi.addEvent (juce::MidiMessage::allNotesOff (1), last);

    return midi;
}

struct Scenario
{
    using SetUp = std::function<void (ProcessorHarness&)>;
    using BeforeBlock = std::function<void (ProcessorHarness&, int blockIndex)>;
    using BlockSize = std::function<int (int blockIndex)>;
    using Midi = std::function<juce::MidiBuffer (int blockIndex, int numSamples)>;

    explicit Scenario (const char* scenarioName) : name (scenarioName) {}

    Scenario& mono() { numChannels = 1; return *this; }
    Scenario& setUp (SetUp function) { prepare = std::move (function); return *this; }
    Scenario& beforeEachBlock (BeforeBlock function) { beforeBlock = std::move (function); return *this; }
    Scenario& blockSizes (BlockSize function) { blockSize = std::move (function); return *this; }
    Scenario& midi (Midi function = performanceMidi) { midiFor = std::move (function); return *this; }
    Scenario& bypass() { bypassed = true; return *this; }
    Scenario& editorOpen() { withEditor = true; return *this; }

    const char* name;
    int numChannels = 2;
    SetUp prepare;
    // Called between blocks, outside the counted region: what the host and the editor change.
    BeforeBlock beforeBlock;
    BlockSize blockSize; // default: the prepared size
    Midi midiFor; // default: none
    bool bypassed = false;
    // An open editor, whose message-thread work (timers, asynchronous updates) runs between the blocks.
    bool withEditor = false;
};

void PrintTo (const Scenario& s, std::ostream* os) { *os << s.name; }

class ProcessBlockAllocation : public ::testing::TestWithParam<Scenario>
{
};

TEST_P (ProcessBlockAllocation, AllocatesNothingFromTheFirstBlockOn)
{
    const auto& scenario = GetParam();
    ProcessorHarness harness (rate, preparedBlock, scenario.numChannels);
    if (scenario.prepare)
        scenario.prepare (harness);

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    if (scenario.withEditor)
        editor.reset (harness.processor->createEditorIfNeeded());

    const auto input = vellicor::test::makeNoise (scenario.numChannels, preparedBlock, 1, 0.8f);
    juce::AudioBuffer<float> buffer (scenario.numChannels, preparedBlock);
    int firstOffendingBlock = -1;
    AllocationCounts total;

    for (int block = 0; block < numBlocks; ++block)
    {
        if (scenario.beforeBlock)
            scenario.beforeBlock (harness, block);
        if (editor != nullptr)
            vellicor::test::runPendingMessages();

        const int n = scenario.blockSize ? scenario.blockSize (block) : preparedBlock;
        for (int ch = 0; ch < scenario.numChannels; ++ch)
            buffer.copyFrom (ch, 0, input, ch, 0, preparedBlock);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), scenario.numChannels, 0, n);
        auto midi = scenario.midiFor ? scenario.midiFor (block, n) : juce::MidiBuffer();

        const auto processOneBlock = [&]
        {
            if (scenario.bypassed)
                harness.processor->processBlockBypassed (view, midi);
            else
                harness.processor->processBlock (view, midi);
        };

        // With an editor open this thread is its message thread, so the block runs where a host
        // runs it: on an audio thread of its own.
        AllocationCounts counts;
        if (editor != nullptr)
            std::thread ([&] { counts = countAllocations (processOneBlock); }).join();
        else
            counts = countAllocations (processOneBlock);

        if (counts.any() && firstOffendingBlock < 0)
            firstOffendingBlock = block;
        total.allocations += counts.allocations;
        total.deallocations += counts.deallocations;
    }

    EXPECT_EQ (total.allocations, 0) << "first allocating block: " << firstOffendingBlock;
    EXPECT_EQ (total.deallocations, 0) << "first deallocating block: " << firstOffendingBlock;
    EXPECT_TRUE (vellicor::test::allFinite (buffer));
}

INSTANTIATE_TEST_SUITE_P (ProcessorAudioThread, ProcessBlockAllocation, ::testing::Values (
    Scenario ("DefaultPatch"),
    Scenario ("DefaultPatchMono").mono(),
    Scenario ("HeavyPatch").setUp (setHeavyPatch),
    Scenario ("HeavyPatchWithEveryLimiterModeOrderAndModeCount").setUp (setHeavyPatch).beforeEachBlock ([] (ProcessorHarness& h, int block)
    {
        h.setPlain ("limiterMode", (float) (block % 6));
        h.setPlain ("effectOrder", (float) ((block / 6) % 2));
        h.setPlain ("resModes", (float) ((block / 12) % 6));
    }),
    Scenario ("AutomationEveryBlock").setUp (setHeavyPatch).beforeEachBlock ([] (ProcessorHarness& h, int block)
    {
        const float travel = (float) (block % 50) / 50.0f;
        h.setPlain ("combFrequency", 30.0f + 15000.0f * travel);
        h.setPlain ("resFrequency", 15000.0f - 14000.0f * travel);
        h.setPlain ("resDecay", 0.02f + 9.0f * travel);
        h.setPlain ("masterOutput", -24.0f + 36.0f * travel);
        h.setPlain ("mod3Depth", -100.0f + 200.0f * travel);
    }),
    Scenario ("MidiInEveryBlock").midi().setUp ([] (ProcessorHarness& h)
    {
        setHeavyPatch (h);
        h.processor->midiCc.setSlot (0, { 20, 1, 0, false, true });
        h.processor->midiCc.setSlot (1, { OrloMidiCc::pitchBendController, 0, 23, true, false });
    }).beforeEachBlock ([] (ProcessorHarness& h, int block)
    {
        if (block % 40 == 5)
            h.processor->midiCc.learn.request ("combFeedback"); // learn captures the next controller
    }),
    Scenario ("ChordsComingAndGoing").midi (chordsComingAndGoing).setUp ([] (ProcessorHarness& h)
    {
        setHeavyPatch (h);
        h.setPlain ("resKeyTrack", 1.0f);
        h.setPlain ("resChord", 1.0f);
        h.setPlain ("keyGlide", 150.0f);
    }).beforeEachBlock ([] (ProcessorHarness& h, int block)
    {
        h.setPlain ("resModes", (float) (block / 20 % 6)); // every mode count, the notes held over
        h.setPlain ("keyPriority", (float) (block % 3));
    }),
    Scenario ("PlayingTransportWithLoopsAndTempoChanges").setUp ([] (ProcessorHarness& h)
    {
        setHeavyPatch (h);
        h.playHead.hasPosition = true;
    }).beforeEachBlock ([] (ProcessorHarness& h, int block)
    {
        const bool playing = block % 100 < 90;
        const double loopPosition = (double) (block % 25) * preparedBlock / rate * 2.0;
        h.playHead.setTransport (playing, loopPosition, 60.0 + block % 300);
    }),
    Scenario ("OddBlockSizesUpToThePreparedSize").midi().setUp (setHeavyPatch).blockSizes ([] (int block)
    {
        const int sizes[] { 1, 37, 511, 16, 0, 300, 512, 3 };
        return sizes[block % 8];
    }),
    Scenario ("DspResetRequests").setUp (setHeavyPatch).beforeEachBlock ([] (ProcessorHarness& h, int block)
    {
        if (block % 10 == 0)
            h.processor->dspResetRequested.store (true);
    }),
    Scenario ("Bypassed").midi().bypass().setUp (setHeavyPatch)),
    [] (const ::testing::TestParamInfo<Scenario>& testCase) { return std::string (testCase.param.name); });

// A learnt controller moves a parameter from processBlock while the editor shows it, so the
// parameter's listeners (the editor's attachments among them) run on the audio thread.
//
// With the editor open, a mapped controller's move must not reach the editor's attachments on the
// audio thread: they would answer with an asynchronous update, which locks and allocates.
INSTANTIATE_TEST_SUITE_P (ProcessorAudioThreadWithEditor, ProcessBlockAllocation, ::testing::Values (
    Scenario ("EditorOpenWhileAControllerMovesAParameter").midi().editorOpen().setUp ([] (ProcessorHarness& h)
    {
        setHeavyPatch (h);
        h.processor->midiCc.setSlot (0, { 20, 1, 0, false, false });
        h.processor->midiCc.setSlot (1, { 1, 0, 9, false, false });
    })),
    [] (const ::testing::TestParamInfo<Scenario>& testCase) { return std::string (testCase.param.name); });

TEST (ProcessorAudioThread, CounterSeesBothCppAndCAllocations)
{
    // The counter is what makes the cases above meaningful; make sure it is really in place.
    static void* volatile sink = nullptr;
    const auto counts = countAllocations ([]
    {
        sink = new std::array<char, 100>();
        delete static_cast<std::array<char, 100>*> (sink);
        juce::HeapBlock<float> block (1000);
        sink = block.get();
    });
    EXPECT_GE (counts.allocations, 2);
    EXPECT_GE (counts.deallocations, 2);
}

TEST (ProcessorAudioThread, OnlyABlockLargerThanEverBeforeGrowsTheDryCopy)
{
    ProcessorHarness harness (rate, 256);
    juce::MidiBuffer midi;

    const auto processSize = [&] (int numChannels, int numSamples)
    {
        auto buffer = vellicor::test::makeNoise (numChannels, numSamples, numSamples);
        return countAllocations ([&] { harness.processor->processBlock (buffer, midi); });
    };

    EXPECT_FALSE (processSize (2, 256).any()) << "the announced size";
    EXPECT_TRUE (processSize (2, 1024).any()) << "larger than announced: the dry copy grows";
    EXPECT_GE (harness.processor->dryBuffer.getNumSamples(), 1024);
    EXPECT_FALSE (processSize (2, 1024).any()) << "the grown copy is kept";
    EXPECT_FALSE (processSize (2, 700).any());
    EXPECT_FALSE (processSize (2, 256).any());
    EXPECT_TRUE (processSize (2, 4096).any());
    EXPECT_FALSE (processSize (2, 4096).any());

    ProcessorHarness mono (rate, 256, 1);
    const auto processMono = [&] (int numChannels, int numSamples)
    {
        auto buffer = vellicor::test::makeNoise (numChannels, numSamples, 9);
        return countAllocations ([&] { mono.processor->processBlock (buffer, midi); });
    };
    EXPECT_FALSE (processMono (1, 256).any());
    EXPECT_TRUE (processMono (2, 256).any()) << "a second channel the host did not announce";
    EXPECT_FALSE (processMono (2, 256).any());
}
} // namespace
