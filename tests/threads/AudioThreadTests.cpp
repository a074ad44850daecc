#include "preview/EditorPreview.h"
#include "editor/shell/PluginEditor.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using vellicor::test::ProcessorHarness;

constexpr int blockSize = 256;

// Plays noise through the processor on its own thread, block after block, with a controller that
// changes number, channel and value every block and a moving pitch wheel, until stopped.
class AudioThread
{
public:
    explicit AudioThread (VellicorAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}
    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    int blocksPlayed() const { return blocks.load(); }
    bool producedNonFiniteOutput() const { return nonFinite.load(); }

    // The controllers the thread sends; a learn captures one of these or the pitch wheel.
    static constexpr int firstController = 20;
    static constexpr int numControllers = 4;

private:
    void run()
    {
        auto audio = vellicor::test::makeNoise (2, blockSize, 5, 0.3f);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (64);

        for (int block = 0; running; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, audio, ch, 0, blockSize);

            midi.clear();
            midi.addEvent (juce::MidiMessage::controllerEvent (1 + block % 16, firstController + block % numControllers,
                                                               block % 128), 0);
            midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 97) % 16384), blockSize / 2);
            processor.processBlock (buffer, midi);

            if (! vellicor::test::allFinite (buffer))
                nonFinite = true;

            ++blocks;
        }
    }

    VellicorAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> nonFinite { false };
    std::thread thread;
};

class AudioThreadAgainst : public ::testing::Test
{
protected:
    // Runs `step` on the message thread, with the queue's pending messages (timers, async
    // updates) delivered after each, `rounds` times and until the audio thread has played at least
    // `minimumBlocks` meanwhile, so the two always overlap however the machine schedules them.
    template <typename Step>
    void runAgainstAudio (int rounds, int minimumBlocks, Step&& step)
    {
        AudioThread audio (processor);

        for (int round = 0; round < rounds || audio.blocksPlayed() < minimumBlocks; ++round)
        {
            if (round < rounds)
                step (round, audio);

            vellicor::test::runPendingMessages();

            std::this_thread::yield();
        }

        audio.stop();
        EXPECT_FALSE (audio.producedNonFiniteOutput());
    }

    static juce::MemoryBlock stateOf (VellicorAudioProcessor& p)
    {
        juce::MemoryBlock state;
        p.getStateInformation (state);
        return state;
    }

    vellicor::preview::ScratchHome home; // the editor stores its size in the user's settings
    ProcessorHarness harness { 48000.0, blockSize };
    VellicorAudioProcessor& processor = *harness.processor;
};

int learnableIndex (const char* id)
{
    return vellicor::learnableParameterIDs().indexOf (id);
}
} // namespace

TEST_F (AudioThreadAgainst, EditorTimerAndPainting)
{
    VellicorAudioProcessorEditor editor (processor);
    editor.setSize (1200, 620);
    processor.midiCc.setSlot (0, { AudioThread::firstController, 0, learnableIndex ("combFrequency"), false, false });

    runAgainstAudio (60, 200, [&] (int round, AudioThread&)
    {
        editor.timerCallback();

        // Painting reads what the audio thread publishes: scopes, source values, modulated values.
        if (round % 10 == 0)
        {
            if (round % 20 == 0)
                editor.showModulationPage();
            else
                editor.showMainPage();

            EXPECT_FALSE (vellicor::preview::render (editor).isNull());
        }
    });
}

TEST_F (AudioThreadAgainst, StateSaveAndRestore)
{
    harness.setPlain ("combFrequency", 330.0f);
    harness.setPlain ("resModes", 3.0f);
    const auto first = stateOf (processor);
    harness.setPlain ("combFrequency", 1000.0f);
    harness.setPlain ("mod1Enabled", 1.0f);
    const auto second = stateOf (processor);

    runAgainstAudio (200, 200, [&] (int round, AudioThread&)
    {
        const auto& state = round % 2 == 0 ? first : second;
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        EXPECT_FALSE (stateOf (processor).isEmpty());
    });

    // Nothing the audio thread did meanwhile spoils a later restore.
    processor.setStateInformation (first.getData(), static_cast<int> (first.getSize()));
    EXPECT_FLOAT_EQ (harness.plain ("combFrequency"), 330.0f);
    EXPECT_FLOAT_EQ (harness.plain ("resModes"), 3.0f);
    EXPECT_FLOAT_EQ (harness.plain ("mod1Enabled"), 0.0f);
}

// A preset audition restores a preset's parameters and keeps the user's controller mappings, which
// the audio thread is using all the while.
TEST_F (AudioThreadAgainst, PresetAuditionKeepingMappings)
{
    const OrloMidiCc::Slot mapping { AudioThread::firstController + 1, 0, learnableIndex ("resDecay"), false, true };
    processor.midiCc.setSlot (0, mapping);
    harness.setPlain ("combFeedback", 20.0f);
    const auto gentle = processor.pluginState.savePreset();
    harness.setPlain ("combFeedback", 90.0f);
    const auto ringing = processor.pluginState.savePreset();

    runAgainstAudio (200, 200, [&] (int round, AudioThread&)
    {
        const auto& preset = round % 2 == 0 ? gentle : ringing;
        processor.setStateInformation (preset.getData(), static_cast<int> (preset.getSize()));
        processor.midiCc.setSlot (0, mapping);
    });

    EXPECT_EQ (processor.midiCc.ccForParameter ("resDecay"), AudioThread::firstController + 1);
}

// The message thread arms a learn, the audio thread captures the next controller message, and the
// message thread stores it as a mapping, which the audio thread then follows.
TEST_F (AudioThreadAgainst, MidiLearnHandOver)
{
    using Kind = vellicor::MidiLearnOutcome::Kind;
    const auto learnable = vellicor::learnableParameterIDs();
    constexpr int numTargets = 8;
    auto& learn = processor.midiCc.learn;

    runAgainstAudio (numTargets * 4, 0, [&] (int round, AudioThread& audio)
    {
        const auto id = learnable[round % numTargets];
        learn.unlearn (id); // learnt in an earlier round: it is learnt afresh
        ASSERT_EQ (learn.request (id).kind, Kind::armed) << id;

        // Bounded by audio played, not by time: every block carries a controller message.
        const int armedAt = audio.blocksPlayed();
        auto stored = learn.storeCapture();
        while (stored.kind == Kind::nothing && audio.blocksPlayed() < armedAt + 1000)
        {
            juce::dispatchNextMessageOnSystemQueue (true);
            stored = learn.storeCapture();
        }

        ASSERT_EQ (stored.kind, Kind::learnt) << "no controller was learnt for " << id;

        const int controller = processor.midiCc.ccForParameter (id);
        const bool sentController = controller == OrloMidiCc::pitchBendController
                                 || (controller >= AudioThread::firstController
                                     && controller < AudioThread::firstController + AudioThread::numControllers);
        EXPECT_TRUE (sentController) << controller;
    });
}
