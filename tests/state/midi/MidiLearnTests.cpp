/*
 * Takes MIDI learn through its whole course: a request arms a parameter, the next controller in
 * processBlock is captured and ends the arming, and storeCapture on a later poll turns the capture
 * into a mapping with an undo step. The same request call also cancels, retargets, unlearns or
 * refuses, depending on what is armed and mapped, and its outcome carries the kind and the text to
 * show. Tests check those outcomes together with the slot table and the undo history. Later tests
 * make sure that undoing a mapping edit takes back the mapping and nothing that was played or
 * automated since.
 */
#include "support/StateTestSupport.h"
#include "state/midi/MidiLearnTexts.h"

#include <functional>

// MIDI learn without an editor: requests as a right-click makes them, controllers through
// processBlock as a host delivers them, and the engine polled as the editor's timer polls it.

using namespace vellicor::test;
using Kind = vellicor::MidiLearnOutcome::Kind;

namespace
{
struct MidiLearn : ::testing::Test
{
    // One block whose MIDI holds the messages in order.
    void play (std::initializer_list<juce::MidiMessage> messages)
    {
        // Unlike recordAsTheTimersWould, this leaves listeners and tree behind: only the
        // parameters and a pending capture change in the block.
        juce::MidiBuffer midi;
        int position = 0;
        for (const auto& message : messages)
            midi.addEvent (message, position++);

        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        harness.processBlock (audio, midi);
    }

    // Right-click, controller, tick.
    vellicor::MidiLearnOutcome learnFromController (const juce::String& id, const juce::MidiMessage& message)
    {
        // The parameter must have no mapping and must not be armed yet, because request would then
        // unlearn it or cancel instead of arming.
        EXPECT_EQ (learn.request (id).kind, Kind::armed) << id;
        play ({ message });
        return learn.storeCapture();
    }

    // What the message thread does moments after the audio thread moved parameters: the mapped
    // controllers' notifier and the parameter state's own timer bring the tree up to date.
    void recordAsTheTimersWould()
    {
        // The notifier goes first. It brings controller moves to the tree outside undo, so
        // copyState is left to record only the rest, such as automation.
        processor.midiCc.notifier.deliver();
        processor.parameters.copyState();
    }

    static juce::MidiMessage cc (int controller, int value, int channel = 1)
    {
        return juce::MidiMessage::controllerEvent (channel, controller, value);
    }

    // The position is looked up by ID, so these tests do not depend on the order of the learnable
    // parameters.
    int learnable (const juce::String& id) const { return processor.midiCc.learnableIndexOf (id); }
    float normalised (const juce::String& id) { return parameter (processor, id).getValue(); }
    juce::String undoName() const { return processor.undoManager.getUndoDescription(); }

    ProcessorHarness harness { 48000.0, 64 };
    VellicorAudioProcessor& processor = *harness.processor;
    // The three members build on each other, harness, processor, learn, and have to stay in this
    // order.
    vellicor::MidiLearn& learn = processor.midiCc.learn;
};

//==================================================================================================
struct CaptureCase
{
    const char* id;
    juce::MidiMessage message;
    // The controller number the mapping should end up with, where pitch bend has a number of its
    // own.
    int cc;
    const char* armedNotice;
    const char* learntNotice;
};

void PrintTo (const CaptureCase& c, std::ostream* os) { *os << c.id << " from " << c.message.getDescription(); }

struct MidiLearnCapture : MidiLearn, ::testing::WithParamInterface<CaptureCase>
{
};

TEST_P (MidiLearnCapture, TheNextControllerBecomesTheMappingAtTheNextPoll)
{
    const auto& c = GetParam();
    // Arming changes no mapping yet, and a poll before any controller arrives reports nothing and
    // leaves the learn armed.
    const auto armed = learn.request (c.id);
    EXPECT_EQ (armed.kind, Kind::armed);
    EXPECT_EQ (armed.notice, c.armedNotice);
    EXPECT_EQ (learn.armedParameterID(), c.id);
    EXPECT_EQ (learn.storeCapture().kind, Kind::nothing) << "nothing captured yet";

    play ({ c.message });
    // The capture ends the arming within the block itself, before any poll has stored it, so later
    // messages of the same block are ordinary ones.
    EXPECT_TRUE (learn.armedParameterID().isEmpty()) << "a learn captures one message only";

    const auto stored = learn.storeCapture();
    EXPECT_EQ (stored.kind, Kind::learnt);
    EXPECT_EQ (stored.notice, c.learntNotice);
    EXPECT_EQ (processor.midiCc.ccForParameter (c.id), c.cc);
    // The undo step is named after the parameter's ID, while the notices use its display name.
    EXPECT_EQ (undoName(), "MIDI Learn: " + juce::String (c.id));
    EXPECT_EQ (learn.storeCapture().kind, Kind::nothing) << "a capture is stored once";
}

// The cases include the edges: controller 0 with value 0, which must not pass for nothing
// captured, the top channel, pitch bend, and 123, a channel mode number in the MIDI standard that
// can be learnt like the others.
INSTANTIATE_TEST_SUITE_P (MidiLearn, MidiLearnCapture, ::testing::Values (
    CaptureCase { "combFrequency", juce::MidiMessage::controllerEvent (1, 74, 100), 74,
                  "MIDI LEARN: move a controller for Comb Frequency", "MIDI LEARNED: CC 74 (ch 1)  >  Comb Frequency" },
    CaptureCase { "resMix", juce::MidiMessage::pitchWheel (16, 9000), OrloMidiCc::pitchBendController,
                  "MIDI LEARN: move a controller for Resonator Mix", "MIDI LEARNED: Pitch Bend (ch 16)  >  Resonator Mix" },
    CaptureCase { "resModes", juce::MidiMessage::controllerEvent (3, 0, 0), 0,
                  "MIDI LEARN: move a controller for Resonator Modes", "MIDI LEARNED: CC 0 (ch 3)  >  Resonator Modes" },
    CaptureCase { "masterOutput", juce::MidiMessage::controllerEvent (9, 1, 64), 1,
                  "MIDI LEARN: move a controller for Master Output", "MIDI LEARNED: CC 1 (ch 9)  >  Master Output" },
    CaptureCase { "combHighCut", juce::MidiMessage::controllerEvent (16, 123, 0), 123,
                  "MIDI LEARN: move a controller for Comb High Cut", "MIDI LEARNED: CC 123 (ch 16)  >  Comb High Cut" }),
    [] (const auto& testCase) { return std::string (testCase.param.id); });

TEST_F (MidiLearn, TheLearntMappingListensOnTheChannelItWasLearntFrom)
{
    learnFromController ("combMix", cc (20, 64, 3));
    // Moves the parameter away from whatever it held, to a value the controller can meet exactly
    // within one step.
    parameter (processor, "combMix").setValueNotifyingHost (0.5f);

    // On the right channel these two messages would pick up and then go to the top, as they do
    // below. On channel 4 they must do nothing.
    play ({ cc (20, 64, 4), cc (20, 127, 4) });
    EXPECT_EQ (normalised ("combMix"), 0.5f);

    // 64/127 = 0.504 is within one step (1/127) of 0.5, so the slot takes over and 127 is followed
    // to the top.
    play ({ cc (20, 64, 3), cc (20, 127, 3) }); // picks up at the value first: soft takeover is on
    EXPECT_EQ (normalised ("combMix"), 1.0f);
}

TEST_F (MidiLearn, TakesTheFirstControllerAfterArmingAndNothingElse)
{
    // Listens on any channel and without pickup, so a message on controller 74 that is not
    // captured moves combFrequency at once.
    processor.midiCc.setSlot (0, { 74, 0, learnable ("combFrequency"), false, false });
    parameter (processor, "combFrequency").setValueNotifyingHost (0.5f);
    learn.request ("combDamping");

    // Notes and pressure leave the learn armed.
    play ({ juce::MidiMessage::noteOn (1, 60, 0.5f), juce::MidiMessage::channelPressureChange (1, 30) });
    EXPECT_EQ (learn.armedParameterID(), "combDamping");

    // A controller that is mapped elsewhere is taken too, and moves nothing; the next one is an
    // ordinary message again and does not replace the capture.
    play ({ cc (74, 100, 2), cc (74, 0, 2) });
    // The 0 comes from the second message, which reaches the existing mapping because the first
    // one already ended the learn.
    EXPECT_EQ (normalised ("combFrequency"), 0.0f);
    EXPECT_EQ (learn.storeCapture().notice, "MIDI LEARNED: CC 74 (ch 2)  >  Comb Damping");
    EXPECT_EQ (processor.midiCc.ccForParameter ("combDamping"), 74);
    // Learning a controller does not take it away from the parameter it already controls: both now
    // answer to 74.
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), 74);
}

TEST_F (MidiLearn, ASecondRequestCancelsAndAnotherParameterRetargets)
{
    learn.request ("combFeedback");
    // Asking again for the armed parameter is how a user cancels, so the outcome depends on what
    // the first request left behind.
    const auto cancelled = learn.request ("combFeedback");
    EXPECT_EQ (cancelled.kind, Kind::cancelled);
    EXPECT_EQ (cancelled.notice, "MIDI LEARN CANCELLED");
    EXPECT_TRUE (learn.armedParameterID().isEmpty());

    play ({ cc (20, 64, 3) });
    EXPECT_EQ (learn.storeCapture().kind, Kind::nothing);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFeedback"), -1);

    learn.request ("combFeedback");
    // Another parameter replaces the armed one directly, without a cancel in between, and the
    // notice is that of a fresh learn.
    EXPECT_EQ (learn.request ("resModes").notice, "MIDI LEARN: move a controller for Resonator Modes");
    EXPECT_EQ (learn.armedParameterID(), "resModes");

    play ({ cc (20, 64, 3) });
    EXPECT_EQ (learn.storeCapture().notice, "MIDI LEARNED: CC 20 (ch 3)  >  Resonator Modes");
    // The earlier target must stay unmapped, since the capture belongs to the parameter armed when
    // the controller arrived.
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFeedback"), -1);
}

TEST_F (MidiLearn, ACancelOrARestoreDropsTheLearnAndWhatItCaptured)
{
    // The restore loads the state saved just before it, so the values stay as they are and it is
    // the act of restoring that ends the learn.
    const std::pair<const char*, std::function<void()>> ends[] {
        { "cancel", [this] { learn.cancel(); } },
        { "restore", [this] { restoreState (processor, saveState (processor)); } },
    };

    for (const auto& [name, end] : ends)
    {
        // Ended before the controller arrives, and after the audio thread captured it.
        learn.request ("combDrive");
        end();
        EXPECT_TRUE (learn.armedParameterID().isEmpty()) << name;
        play ({ cc (30, 1) });

        // This time the controller is already captured when the end comes, so disarming is not
        // enough: the waiting capture has to go too.
        learn.request ("combDrive");
        play ({ cc (30, 1) });
        end();
        EXPECT_EQ (learn.storeCapture().kind, Kind::nothing) << name;
        EXPECT_EQ (processor.midiCc.ccForParameter ("combDrive"), -1) << name;
    }
}

TEST_F (MidiLearn, ARequestForAMappedParameterUnlearnsItAsOneUndoStep)
{
    learnFromController ("resMix", juce::MidiMessage::pitchWheel (2, 100));
    // Slot 0 holds the learnt pitch bend, so resMix now has two controllers and the unlearn has to
    // clear both slots.
    processor.midiCc.setSlot (7, { 21, 0, learnable ("resMix"), false, true }); // a second mapping
    learn.request ("combMix"); // armed elsewhere: the unlearn cancels it

    const auto unlearnt = learn.request ("resMix");
    EXPECT_EQ (unlearnt.kind, Kind::unlearnt);
    // The notice names one controller only, the pitch bend in the lower slot, although slot 7 is
    // cleared as well.
    EXPECT_EQ (unlearnt.notice, "MIDI UNLEARNED: Resonator Mix (was Pitch Bend) - UNDO AVAILABLE");
    EXPECT_EQ (undoName(), "Unlearn MIDI: resMix");
    EXPECT_EQ (processor.midiCc.ccForParameter ("resMix"), -1);
    // No mapping is left in either slot, so the whole node is gone from the tree.
    EXPECT_FALSE (processor.parameters.state.getChildWithName (OrloMidiCc::mappingsType).isValid());
    EXPECT_TRUE (learn.armedParameterID().isEmpty());

    // One undo has to bring back both slots. The sync after it copies them from the tree to the
    // table.
    ASSERT_TRUE (processor.undoManager.undo());
    processor.midiCc.syncFromState();
    EXPECT_EQ (processor.midiCc.ccForParameter ("resMix"), OrloMidiCc::pitchBendController);
    // The whole word is compared, so the second mapping also has to return with its channel and
    // switches.
    EXPECT_EQ (processor.midiCc.slots[7].load(), OrloMidiCc::packWord (21, 0, learnable ("resMix"), false, true));

    ASSERT_TRUE (processor.undoManager.redo());
    processor.midiCc.syncFromState();
    EXPECT_EQ (processor.midiCc.ccForParameter ("resMix"), -1);

    EXPECT_EQ (learn.unlearn ("resMix").kind, Kind::nothing) << "nothing left to unlearn";
}

TEST_F (MidiLearn, IsRefusedWithoutAFreeSlotOrALearnableParameter)
{
    // Every slot aimed at the comb frequency: the other parameters are unmapped but find no slot.
    for (int k = 0; k < (int) processor.midiCc.slots.size(); ++k)
        processor.midiCc.setSlot (k, { 20 + k, 0, learnable ("combFrequency"), false, true });
    // Taken once the table is full, so that any later write to it would show as a changed number.
    const int generation = processor.midiCc.generation.load();

    // Asked twice, the map is still full: the second request is no cancel of the first.
    for (const auto* id : { "combFeedback", "combFeedback", "lfo1Rate", "noSuchParameter" })
    {
        // The first two are learnable but find no slot, the last two cannot be learnt at all. Both
        // reasons give the same notice, and neither arms anything.
        const auto refused = learn.request (id);
        EXPECT_EQ (refused.kind, Kind::refused) << id;
        EXPECT_EQ (refused.notice, "MIDI MAP FULL / CONTROL UNAVAILABLE") << id;
        EXPECT_EQ (learn.slotForLearn (id), -1) << id;
        EXPECT_TRUE (learn.armedParameterID().isEmpty()) << id;
    }

    // Controller 100 is not among the mapped ones, 20 to 43, so it could only have an effect
    // through a learn left armed.
    play ({ cc (100, 1) });
    EXPECT_EQ (learn.storeCapture().kind, Kind::nothing);
    EXPECT_EQ (processor.midiCc.generation.load(), generation) << "the table is untouched";
}

TEST_F (MidiLearn, AParameterThatCannotBeLearntLeavesAnArmedLearnAlone)
{
    learn.request ("combWidth");
    // A refusal happens before the armed learn is touched, unlike an unlearn, which cancels it.
    EXPECT_EQ (learn.request ("lfo1Rate").kind, Kind::refused);
    EXPECT_EQ (learn.armedParameterID(), "combWidth");
}

TEST_F (MidiLearn, FillsTheSlotAimedAtTheParameterElseTheLowestFreeOne)
{
    // A restored slot aimed at combDamping without a controller keeps its switches when learnt.
    restoreState (processor, wrapStateText (
        "<PARAMETERS orloStateVersion=\"4\"><MidiCcMappings>"
        "<MidiCcSlot index=\"0\" cc=\"5\" targetId=\"resQ\"/>"
        "<MidiCcSlot index=\"3\" invert=\"1\" pickup=\"0\" targetId=\"combDamping\"/>"
        "</MidiCcMappings></PARAMETERS>"));

    // Slot 3 already names combDamping, so it is preferred to the lower free slot 1. For combMix
    // no slot does, and slot 0 is taken by resQ.
    EXPECT_EQ (learn.slotForLearn ("combDamping"), 3);
    EXPECT_EQ (learn.slotForLearn ("combMix"), 1);

    learnFromController ("combDamping", cc (40, 9, 5));
    // Invert on and pickup off come from the restored node, controller 40 and channel 5 from the
    // learn.
    EXPECT_EQ (processor.midiCc.slots[3].load(),
               OrloMidiCc::packWord (40, 5, learnable ("combDamping"), true, false));

    learnFromController ("combMix", cc (41, 9));
    // A slot that was free starts with the defaults for a learn: no inversion, and pickup on.
    EXPECT_EQ (processor.midiCc.slots[1].load(),
               OrloMidiCc::packWord (41, 1, learnable ("combMix"), false, true));
}

//==================================================================================================
// Learning and unlearning are undo steps that hold the mapping and nothing else: what controllers
// and automation do afterwards is not taken back with them.
struct MappingEditCase
{
    const char* name;
    // Gets the fixture, so that the edit goes through the same calls as in the other tests. It
    // must leave one undo step with the name below.
    std::function<void (MidiLearn&)> edit;
    const char* undoName;
    int ccBefore; // combFrequency's controller before the edit; -1 for none
    int ccAfter;
};

void PrintTo (const MappingEditCase& c, std::ostream* os) { *os << c.name; }

struct MidiLearnUndo : MidiLearn, ::testing::WithParamInterface<MappingEditCase>
{
    void SetUp() override
    {
        // A controller that stays mapped whatever the edit.
        learnFromController ("combDamping", cc (20, 0));
        // Learn starts with combFrequency unmapped, while Unlearn needs a mapping to remove, which
        // is learnt here.
        if (GetParam().ccBefore >= 0)
            learnFromController ("combFrequency", cc (GetParam().ccBefore, 0));

        GetParam().edit (*this);
        // A failed assertion in SetUp keeps the test body from running, so the tests below can
        // rely on the edit being the latest undo step.
        ASSERT_EQ (undoName(), GetParam().undoName);
        ASSERT_EQ (processor.midiCc.ccForParameter ("combFrequency"), GetParam().ccAfter);
    }

    void undoOrRedo (bool redo)
    {
        // The sync belongs to the step: without it the slot table would still hold the mapping
        // from before the undo or redo.
        ASSERT_TRUE (redo ? processor.undoManager.redo() : processor.undoManager.undo());
        processor.midiCc.syncFromState();
    }
};

TEST_P (MidiLearnUndo, LeavesWhatTheControllersDidAfterwards)
{
    // The controllers sweep from the bottom to the top, crossing the values on the way, so the
    // mapped ones take over and leave their parameters at the top.
    play ({ cc (20, 0), cc (20, 127), cc (74, 0), cc (74, 127) });
    recordAsTheTimersWould();
    ASSERT_EQ (normalised ("combDamping"), 1.0f);
    const float frequency = normalised ("combFrequency");
    // In the Learn case the sweep must have reached the top, in the Unlearn case it must not have.
    // Without that difference the later checks would prove little.
    ASSERT_EQ (frequency == 1.0f, GetParam().ccAfter >= 0) << "only a mapped controller moves it";
    // The sweep has been recorded by now, and the latest step still bears the edit's name, so
    // controllers added none.
    EXPECT_EQ (undoName(), GetParam().undoName);

    undoOrRedo (false);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), GetParam().ccBefore);
    EXPECT_EQ (normalised ("combDamping"), 1.0f);
    // Only the mapping goes back: the value the controller left behind stays, even when the undo
    // removes that controller.
    EXPECT_EQ (normalised ("combFrequency"), frequency);

    undoOrRedo (true);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), GetParam().ccAfter);
    EXPECT_EQ (normalised ("combDamping"), 1.0f);
    EXPECT_EQ (normalised ("combFrequency"), frequency);
}

TEST_P (MidiLearnUndo, RecordsLaterAutomationInAStepOfItsOwn)
{
    const float output = normalised ("masterOutput");
    // Stands for host automation: unlike a controller's move, this one is meant to be undoable.
    parameter (processor, "masterOutput").setValueNotifyingHost (0.9f);
    recordAsTheTimersWould();
    // The new step must not be merged into the mapping edit, or one undo would take back both.
    EXPECT_NE (undoName(), GetParam().undoName);

    // The first undo takes back the automation only, so the mapping is still as the edit left it.
    // The second one then reaches the edit.
    undoOrRedo (false);
    EXPECT_EQ (normalised ("masterOutput"), output);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), GetParam().ccAfter);

    undoOrRedo (false);
    EXPECT_EQ (normalised ("masterOutput"), output);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), GetParam().ccBefore);
}

// The two cases mirror each other: Learn goes from no controller (-1) to 74, Unlearn from 74 to
// none. That way undo is tested both removing and restoring a mapping.
INSTANTIATE_TEST_SUITE_P (MidiLearn, MidiLearnUndo, ::testing::Values (
    MappingEditCase { "Learn",
                      [] (MidiLearn& fixture) { fixture.learnFromController ("combFrequency", MidiLearn::cc (74, 0)); },
                      "MIDI Learn: combFrequency", -1, 74 },
    MappingEditCase { "Unlearn",
                      [] (MidiLearn& fixture) { fixture.learn.unlearn ("combFrequency"); },
                      "Unlearn MIDI: combFrequency", 74, -1 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

//==================================================================================================
TEST (MidiControllerNames, NameTheNumberOrPitchBendAndAChannelOfItsOwn)
{
    // Channel 0 means any channel and is left out of the text. 128 reads as Pitch Bend, and -1 is
    // printed as it stands.
    const std::tuple<int, int, const char*> cases[] {
        { 74, 1, "CC 74 (ch 1)" }, { 1, 0, "CC 1" }, { 128, 16, "Pitch Bend (ch 16)" }, { 128, 0, "Pitch Bend" },
        { 0, 0, "CC 0" },          { -1, 0, "CC -1" },
    };

    for (const auto& [cc, channel, text] : cases)
        EXPECT_EQ (vellicor::describeMidiController (cc, channel), text) << cc << " / " << channel;
}
} // namespace
