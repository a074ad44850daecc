/*
 * Drives the processor's MIDI controller mapping from end to end: tests fill slots with setSlot or
 * a restored state, pass MIDI through processBlock and check the parameter, its listeners, the
 * tree and the undo history. A mapping lives twice, as a packed word in the slot table and as a
 * node in the state tree, and several tests check that the two agree. A controller's value is set
 * in the block, while listeners and the tree hear of it only when the notifier delivers. Undo and
 * redo change the tree, so syncFromState has to follow them. The parameterised tests at the end
 * cover soft takeover.
 */
#include "support/StateTestSupport.h"
#include "state/tree/BatchEditing.h"

#include <functional>

using namespace vellicor::test;

namespace
{
// Positions in the learnable-parameter list.
constexpr int combFrequency = 0;
// These positions have to agree with the order of learnableParameterIDs(), because tests hand a
// position to setSlot and then check the parameter by its ID.
constexpr int combDamping = 2;
constexpr int combMix = 9;
constexpr int resQ = 12;
constexpr int resMix = 19;

// The word a slot holds once it is cleared, or after a sync that finds no node for it. Tests
// compare the whole word, so a channel or switch left behind by the old mapping would show.
constexpr uint64_t emptyWord = 0x1000000;

// Pickup is off unless asked for, so that a test's first message already moves the parameter.
// Channel 0 listens on any channel, and a target of -1 clears the slot.
OrloMidiCc::Slot mapping (int cc, int channel, int target, bool invert = false, bool pickup = false)
{
    return { cc, channel, target, invert, pickup };
}

// Records the normalised values a parameter tells its listeners (the host, the editor) about.
struct SentValues : juce::AudioProcessorParameter::Listener
{
    explicit SentValues (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    // A test declares this as a local, so it goes before the fixture's harness and the parameter
    // still exists when the listener is removed.
    ~SentValues() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    std::vector<float> values;
};

struct MidiMapping : ::testing::Test
{
    // Runs one block whose MIDI holds the given messages in order.
    void send (std::initializer_list<juce::MidiMessage> messages)
    {
        // Successive sample positions keep the list's order, so one call can hold at most 64
        // messages before they run past the end of the block.
        juce::MidiBuffer midi;
        int position = 0;
        for (const auto& message : messages)
            midi.addEvent (message, position++);

        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        harness.processBlock (audio, midi);

        // What the message thread does moments later: tell the listeners.
        processor.midiCc.notifier.deliver();
    }

    // Sends each message in a block of its own, so the listeners hear every value.
    void sendEach (std::initializer_list<juce::MidiMessage> messages)
    {
        for (const auto& message : messages)
            send ({ message });
    }

    // The normalised value a parameter holds after being handed x: x on its own steps.
    float heldAs (const juce::String& id, float x)
    {
        // The way to plain units and back applies the parameter's own snapping, which lets tests
        // compare exactly. On combMix with its 0.1 % interval, 64/127 = 0.50394 comes back as
        // 0.504.
        auto& p = parameter (processor, id);
        return p.convertTo0to1 (p.convertFrom0to1 (x));
    }

    static juce::MidiMessage cc (int controller, int value, int channel = 1)
    {
        return juce::MidiMessage::controllerEvent (channel, controller, value);
    }

    float normalised (const juce::String& id) { return parameter (processor, id).getValue(); }
    void setNormalised (const juce::String& id, float value) { parameter (processor, id).setValueNotifyingHost (value); }

    // Looked up afresh on each call because the node comes and goes: clearing the last slot
    // removes it, and the result is then an invalid tree.
    juce::ValueTree mappingsNode() { return processor.parameters.state.getChildWithName ("MidiCcMappings"); }

    // Has to stay above the reference below, which is initialised from it.
    ProcessorHarness harness { 48000.0, 64 };
    VellicorAudioProcessor& processor = *harness.processor;
};
} // namespace

TEST_F (MidiMapping, ControlChangeSetsTheTargetThroughItsWholeRange)
{
    processor.midiCc.setSlot (0, mapping (74, 0, combFrequency));
    SentValues sent (parameter (processor, "combFrequency"));

    // The slot listens on any channel, so messages on channel 5 reach it. The two ends must come
    // out as exactly 1 and 0, the values between them on the parameter's own steps.
    sendEach ({ cc (74, 127, 5), cc (74, 0, 5), cc (74, 64, 5), cc (74, 1, 5) });
    EXPECT_EQ (sent.values, (std::vector<float> { 1.0f, 0.0f, heldAs ("combFrequency", 64.0f / 127.0f),
                                                  heldAs ("combFrequency", 1.0f / 127.0f) }));

    // Other controllers leave it alone.
    send ({ cc (75, 100), cc (1, 100), cc (73, 3, 5) });
    // Still the four values from above: even a call that repeated the held value would have added
    // a fifth.
    EXPECT_EQ (sent.values.size(), 4u);
}

TEST_F (MidiMapping, TheAudioThreadOnlySetsTheValueAndTheMessageThreadTellsEveryoneElse)
{
    processor.midiCc.setSlot (0, mapping (74, 0, combFrequency));
    SentValues sent (parameter (processor, "combFrequency"));
    // The tree keeps a copy of the value apart from the one the parameter holds, so the test can
    // see which of the two has been updated.
    const auto treeValue = [this]
    { return (float) processor.parameters.state.getChildWithProperty ("id", "combFrequency").getProperty ("value"); };
    const float before = treeValue();

    // The block is run by hand here because send() would also deliver to the listeners, and the
    // state between the two steps is what this test looks at.
    juce::MidiBuffer midi;
    midi.addEvent (cc (74, 100), 0);
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    harness.processBlock (audio, midi);

    // The audio path already runs on the new value; listeners and the tree have not heard yet.
    const float held = heldAs ("combFrequency", 100.0f / 127.0f);
    EXPECT_EQ (normalised ("combFrequency"), held);
    EXPECT_EQ (*processor.parameters.getRawParameterValue ("combFrequency"),
               parameter (processor, "combFrequency").convertFrom0to1 (held));
    EXPECT_TRUE (sent.values.empty());
    EXPECT_EQ (treeValue(), before);

    // Saving the state on the message thread delivers first, so the move is in the saved state.
    juce::MemoryBlock state;
    // Nothing has called the notifier up to here, so the listener's value below can only come from
    // the save itself.
    processor.getStateInformation (state);
    EXPECT_EQ (sent.values, std::vector<float> { held });
    EXPECT_EQ (treeValue(), *processor.parameters.getRawParameterValue ("combFrequency"));

    // Delivered once only.
    processor.midiCc.notifier.deliver();
    // A second delivery with no new move in between must stay silent, otherwise listeners would
    // hear the same move again.
    EXPECT_EQ (sent.values.size(), 1u);
}

// A controller is played, not edited: its moves take no undo step and join none that is open, so
// undoing an edit made before them leaves them in place.
TEST_F (MidiMapping, UndoLeavesWhatAControllerDid)
{
    processor.midiCc.setSlot (0, mapping (74, 0, combFrequency));
    // Mapping the slot is itself undoable. With that history cleared, the edit below is the only
    // step there is, which the canUndo check at the end relies on.
    processor.undoManager.clearUndoHistory();
    makeUndoableEdit (processor, "combMix", 50.0f);

    send ({ cc (74, 127) });
    // Writes pending parameter values to the tree, which is the moment a controller move could
    // slip into the open undo step.
    processor.parameters.copyState();
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Test Edit");

    ASSERT_TRUE (processor.undoManager.undo());
    // Undo takes combMix from 50 back to the full value it had before the edit, while the
    // controller's 1.0 on combFrequency stays.
    EXPECT_EQ (normalised ("combMix"), 1.0f);
    EXPECT_EQ (normalised ("combFrequency"), 1.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (MidiMapping, PitchBendCoversFourteenBits)
{
    processor.midiCc.setSlot (3, mapping (128, 0, resQ));
    SentValues sent (parameter (processor, "resQ"));

    send ({ juce::MidiMessage::pitchWheel (1, 16383) });
    EXPECT_EQ (normalised ("resQ"), 1.0f);

    // The centre, 8192, is divided by 16383 and not 16384, so it lands a little above one half:
    // 0.50003 before snapping.
    sendEach ({ juce::MidiMessage::pitchWheel (1, 8192), juce::MidiMessage::pitchWheel (1, 0) });
    EXPECT_EQ (sent.values, (std::vector<float> { 1.0f, heldAs ("resQ", 8192.0f / 16383.0f), 0.0f }));
    EXPECT_EQ (normalised ("resQ"), 0.0f);

    // Controller 128 is pitch bend only, never a control change.
    send ({ cc (0, 127) });
    // Controller 0 is the telling one to send: 128 cut down to seven bits would be 0. The count
    // stays at the three bends.
    EXPECT_EQ (sent.values.size(), 3u);
}

TEST_F (MidiMapping, ListensOnlyOnItsChannelUnlessSetToAny)
{
    processor.midiCc.setSlot (0, mapping (74, 3, combFrequency));
    // Starting in the middle makes a move to either end visible: the message on channel 4 would
    // pull the value to 0 if the channel were ignored.
    setNormalised ("combFrequency", 0.5f);

    send ({ cc (74, 0, 4) });
    EXPECT_EQ (normalised ("combFrequency"), 0.5f);

    send ({ cc (74, 0, 3) });
    EXPECT_EQ (normalised ("combFrequency"), 0.0f);

    processor.midiCc.setSlot (0, mapping (74, 0, combFrequency));
    send ({ cc (74, 127, 4) });
    EXPECT_EQ (normalised ("combFrequency"), 1.0f);
}

TEST_F (MidiMapping, InvertTurnsTheRangeUpsideDown)
{
    // Inversion is one minus the controller's value, so 0 gives 1 - 0/127 = 1 and 127 gives 1 -
    // 127/127 = 0.
    processor.midiCc.setSlot (0, mapping (20, 0, combMix, true));

    send ({ cc (20, 0) });
    EXPECT_EQ (normalised ("combMix"), 1.0f);

    send ({ cc (20, 127) });
    EXPECT_EQ (normalised ("combMix"), 0.0f);
}

TEST_F (MidiMapping, PickupWaitsUntilTheControllerCrossesTheValue)
{
    processor.midiCc.setSlot (0, mapping (21, 0, combMix, false, true));
    setNormalised ("combMix", 0.5f);

    // 25/127 = 0.197, 38/127 = 0.299 and 51/127 = 0.402 all lie below 0.5. They are spread over
    // two blocks because the wait has to last beyond the block it began in.
    send ({ cc (21, 25), cc (21, 38) });
    send ({ cc (21, 51) });
    EXPECT_EQ (normalised ("combMix"), 0.5f);

    // 76/127 = 0.598 is above 0.5 while the message before it, 0.402, was below. That change of
    // side is the crossing, and the parameter then jumps to the controller.
    send ({ cc (21, 76) });
    EXPECT_NEAR (normalised ("combMix"), 76.0f / 127.0f, 0.001f); // snapped to the 0.1 % interval

    // Once picked up it follows freely, also backwards and by large jumps.
    send ({ cc (21, 10) });
    EXPECT_NEAR (normalised ("combMix"), 10.0f / 127.0f, 0.001f);

    // Any change of the table starts takeover over again.
    processor.midiCc.setSlot (5, mapping (22, 0, resMix));
    // 120/127 = 0.945 is far from the held 0.079. The takeover won before the change no longer
    // counts, although the change was made to a different slot.
    send ({ cc (21, 120) });
    EXPECT_NEAR (normalised ("combMix"), 10.0f / 127.0f, 0.001f);
}

TEST_F (MidiMapping, PickupTakesOverAtOnceWithinOneStep)
{
    processor.midiCc.setSlot (0, mapping (21, 0, combMix, false, true));
    setNormalised ("combMix", 0.5f);

    send ({ cc (21, 64) }); // 0.504: less than one step (1/127) from the value
    EXPECT_NEAR (normalised ("combMix"), 64.0f / 127.0f, 0.001f);

    // The jump from 0.504 to 0.945 is followed at once, so being within one step counts as a full
    // takeover and not as a single accepted message.
    send ({ cc (21, 120) });
    EXPECT_NEAR (normalised ("combMix"), 120.0f / 127.0f, 0.001f);
}

TEST_F (MidiMapping, PickupOfAnInvertedSlotComparesTheInvertedValue)
{
    processor.midiCc.setSlot (0, mapping (21, 0, combMix, true, true));
    setNormalised ("combMix", 0.2f);

    send ({ cc (21, 0) }); // 1.0 after inversion: above the value
    send ({ cc (21, 64) }); // 0.496: still above
    // Compared without inversion, 0 and 64/127 = 0.504 would lie on either side of 0.2 and the
    // slot would have taken over by now.
    EXPECT_EQ (normalised ("combMix"), 0.2f);

    send ({ cc (21, 110) }); // 0.134: crossed
    EXPECT_NEAR (normalised ("combMix"), 1.0f - 110.0f / 127.0f, 0.001f);
}

TEST_F (MidiMapping, SeveralSlotsMayShareOneController)
{
    processor.midiCc.setSlot (0, mapping (20, 0, combMix));
    processor.midiCc.setSlot (9, mapping (20, 0, resMix, true));

    // One message has to reach both slots, each with its own switches: it puts combMix at the top
    // and the inverted resMix at the bottom.
    send ({ cc (20, 127) });
    EXPECT_EQ (normalised ("combMix"), 1.0f);
    EXPECT_EQ (normalised ("resMix"), 0.0f);
}

TEST_F (MidiMapping, AllSlotsCanBeFilledAndEachControlsItsOwnParameter)
{
    const auto ids = vellicor::learnableParameterIDs();
    ASSERT_EQ (ids.size(), 24);

    // Targets run backwards against the slots, so a mix-up of slot number and parameter position
    // shows. Slot 0 takes controller 30 and position 23, slot 23 takes controller 53 and position
    // 0.
    for (int k = 0; k < 24; ++k)
        processor.midiCc.setSlot (k, mapping (30 + k, 0, 23 - k));

    // A full table leaves no slot without a target, which is what refuses a further learn.
    for (const auto& word : processor.midiCc.slots)
        EXPECT_NE (OrloMidiCc::targetField (word.load()), 0);

    // The valid slots are 0 to 23. An index on either side is ignored, and a node written for it
    // would raise the count below.
    processor.midiCc.setSlot (24, mapping (100, 0, 0));
    processor.midiCc.setSlot (-1, mapping (100, 0, 0));
    EXPECT_EQ (mappingsNode().getNumChildren(), 24);

    // All 24 controllers arrive in one block, so one pass over its MIDI has to serve the whole
    // table.
    juce::MidiBuffer midi;
    for (int k = 0; k < 24; ++k)
        midi.addEvent (cc (30 + k, 127), k);
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    harness.processBlock (audio, midi);

    for (int k = 0; k < 24; ++k)
    {
        EXPECT_EQ (normalised (ids[23 - k]), 1.0f) << ids[23 - k];
        EXPECT_EQ (processor.midiCc.ccForParameter (ids[23 - k]), 30 + k) << ids[23 - k];
    }
}

TEST_F (MidiMapping, StoresTheSlotInTheTreeWithClampedValues)
{
    // Controller 300 is limited to 128, the highest number a slot takes, and channel 40 to 16.
    processor.midiCc.setSlot (6, mapping (300, 40, resQ, true, false));

    // The slot's node is child 0 although the slot is number 6: only filled slots have a node, and
    // the slot number is kept in its index property.
    const auto node = mappingsNode().getChild (0);
    ASSERT_TRUE (node.isValid());
    EXPECT_EQ (node.getType().toString(), "MidiCcSlot");

    const std::vector<std::pair<const char*, juce::var>> expected {
        { "index", 6 }, { "cc", 128 }, { "channel", 16 }, { "invert", true }, { "pickup", false }, { "targetId", "resQ" }
    };
    // Together with the loop below this fixes the number, order, names and values of the
    // properties. A new property has to be added to the list above.
    ASSERT_EQ (node.getNumProperties(), static_cast<int> (expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (node.getPropertyName (static_cast<int> (i)).toString(), expected[i].first);
        EXPECT_EQ (node.getProperty (expected[i].first), expected[i].second) << expected[i].first;
    }

    EXPECT_EQ (processor.midiCc.slots[6].load(), OrloMidiCc::packWord (128, 16, resQ, true, false));
    EXPECT_EQ (processor.midiCc.ccForParameter ("resQ"), 128);

    // Setting the slot again must replace its node, not add a second one. A channel below the
    // range is raised to 0, which means any channel.
    processor.midiCc.setSlot (6, mapping (5, -2, resQ));
    EXPECT_EQ (static_cast<int> (mappingsNode().getChild (0).getProperty ("channel")), 0);
    EXPECT_EQ (mappingsNode().getNumChildren(), 1);
}

TEST_F (MidiMapping, ClearingRemovesTheSlotEverywhere)
{
    processor.midiCc.setSlot (3, mapping (74, 1, combFrequency));
    processor.midiCc.setSlot (4, mapping (75, 1, combDamping));
    // Read after both slots are set, so the later comparison sees only the change that clearing
    // makes.
    const int generation = processor.midiCc.generation.load();

    processor.midiCc.setSlot (3, mapping (-1, 0, -1));

    EXPECT_EQ (processor.midiCc.slots[3].load(), emptyWord);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), -1);
    EXPECT_GT (processor.midiCc.generation.load(), generation);
    ASSERT_EQ (mappingsNode().getNumChildren(), 1);
    // The node of slot 4 moves up to child 0 but keeps its index, so removing one slot does not
    // renumber the others.
    EXPECT_EQ (static_cast<int> (mappingsNode().getChild (0).getProperty ("index")), 4);

    setNormalised ("combFrequency", 0.5f);
    send ({ cc (74, 0, 1) });
    EXPECT_EQ (normalised ("combFrequency"), 0.5f);

    // A slot without a target clears as well.
    processor.midiCc.setSlot (4, mapping (75, 1, 99));
    EXPECT_EQ (processor.midiCc.slots[4].load(), emptyWord);
    // With the last slot gone the parent node goes too, so no empty MidiCcMappings node stays in
    // the state.
    EXPECT_FALSE (mappingsNode().isValid());
}

TEST_F (MidiMapping, UndoAndRedoReachTheTableThroughASync)
{
    // The mapping joins the undo transaction that is open, so a caller starts a named one first to
    // make it a step of its own.
    processor.undoManager.beginNewTransaction ("MIDI Learn: combFrequency");
    processor.midiCc.setSlot (0, mapping (74, 1, combFrequency, false, true));
    const auto learnt = processor.midiCc.slots[0].load();

    ASSERT_TRUE (processor.undoManager.undo());
    // Undo works on the tree. The sync then rebuilds the slot table from it, which is why one
    // follows each undo and redo here.
    processor.midiCc.syncFromState();
    EXPECT_FALSE (mappingsNode().isValid());
    EXPECT_EQ (processor.midiCc.slots[0].load(), emptyWord);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), -1);

    ASSERT_TRUE (processor.undoManager.redo());
    processor.midiCc.syncFromState();
    // Comparing the whole word shows that channel and pickup come back along with controller and
    // target.
    EXPECT_EQ (processor.midiCc.slots[0].load(), learnt);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), 74);

    // Unlearning is one undo step of its own.
    processor.undoManager.beginNewTransaction ("Unlearn MIDI: combFrequency");
    processor.midiCc.setSlot (0, mapping (-1, 0, -1));
    ASSERT_TRUE (processor.undoManager.undo());
    processor.midiCc.syncFromState();
    EXPECT_EQ (processor.midiCc.slots[0].load(), learnt);
}

TEST_F (MidiMapping, RestoredSlotsAreReadWithDefaultsAndLimits)
{
    // Slots 0 to 3 are filled from their first nodes. A missing channel means any, a missing
    // invert off and a missing pickup on, and numbers beyond the limits are cut to 128 and 16. The
    // last three nodes are dropped: index 0 is already taken, 31 is beyond the table, and one has
    // no index.
    restoreState (processor, wrapStateText (
        "<PARAMETERS orloStateVersion=\"4\"><MidiCcMappings>"
        "<MidiCcSlot index=\"0\" cc=\"74\" channel=\"1\" invert=\"0\" pickup=\"0\" targetId=\"combFrequency\"/>"
        "<MidiCcSlot index=\"1\" cc=\"20\" targetId=\"lfo1Rate\"/>"
        "<MidiCcSlot index=\"2\" cc=\"900\" channel=\"40\" targetId=\"resQ\"/>"
        "<MidiCcSlot index=\"3\" targetId=\"combDamping\"/>"
        "<MidiCcSlot index=\"0\" cc=\"99\" targetId=\"resMix\"/>"
        "<MidiCcSlot index=\"31\" cc=\"5\" targetId=\"resMix\"/>"
        "<MidiCcSlot cc=\"6\" targetId=\"resMix\"/>"
        "</MidiCcMappings></PARAMETERS>"));

    EXPECT_EQ (processor.midiCc.slots[0].load(), OrloMidiCc::packWord (74, 1, combFrequency, false, false));
    EXPECT_EQ (processor.midiCc.slots[1].load(), OrloMidiCc::packWord (-1, 0, -1, false, true)); // not learnable
    EXPECT_EQ (processor.midiCc.slots[2].load(), OrloMidiCc::packWord (128, 16, resQ, false, true));
    EXPECT_EQ (processor.midiCc.slots[3].load(), OrloMidiCc::packWord (-1, 0, combDamping, false, true)); // no controller
    for (size_t k = 4; k < processor.midiCc.slots.size(); ++k)
        EXPECT_EQ (processor.midiCc.slots[k].load(), emptyWord) << k;

    // Four ways to have no controller: a parameter that cannot be learnt, a slot without a
    // controller, nodes that were all dropped, and an unknown ID. Each gives -1.
    EXPECT_EQ (processor.midiCc.ccForParameter ("lfo1Rate"), -1);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combDamping"), -1);
    EXPECT_EQ (processor.midiCc.ccForParameter ("resMix"), -1);
    EXPECT_EQ (processor.midiCc.ccForParameter ("noSuchParameter"), -1);

    const float lfoRate = normalised ("lfo1Rate");
    // The sweep from top to bottom crosses any value the parameter may hold, so it would be moved
    // even by a slot with pickup on.
    send ({ cc (20, 127), cc (20, 0) });
    EXPECT_EQ (normalised ("lfo1Rate"), lfoRate);
}

// Soft takeover protects a parameter that something other than its controller moved: Init, a
// randomiser, undo, a state restore or host automation. The controller has to reach the new
// value again before it moves the parameter.
struct RearmCase
{
    const char* name;
    // May be empty, in which case the test skips it. It runs after the slot is mapped.
    std::function<void (VellicorAudioProcessor&)> before; // before the controller picks up
    // Moves combMix by some means other than its controller, far enough that the controller's next
    // step does not reach it.
    std::function<void (VellicorAudioProcessor&)> move;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
static void PrintTo (const RearmCase& c, std::ostream* os) { *os << c.name; }

// Carries the saved state from the StateRestore case's preparation to its move, since the two
// lambdas have nothing else in common. The first has to run before the second.
static juce::MemoryBlock& savedAtTwentyPercent()
{
    static juce::MemoryBlock state;
    return state;
}

struct MidiMappingRearm : MidiMapping, ::testing::WithParamInterface<RearmCase>
{
};

TEST_P (MidiMappingRearm, PickupStartsOverWhenSomethingElseMovesTheParameter)
{
    const auto& c = GetParam();
    setNormalised ("combMix", 0.5f);
    // Mapped before the case's own preparation, so that the state saved by StateRestore contains
    // the mapping and the slot is still there after the restore.
    processor.midiCc.setSlot (0, mapping (21, 0, combMix, false, true));
    if (c.before)
        c.before (processor);

    // Picked up where the parameter stands, then following the controller.
    const int start = juce::roundToInt (normalised ("combMix") * 127.0f);
    // From 0.5 the start is 64: 0.504 lies within one step of the value and takes over, and 65 is
    // then followed. From 0.9 it is 114, then 115.
    send ({ cc (21, start), cc (21, start + 1) });
    ASSERT_NEAR (normalised ("combMix"), (float) (start + 1) / 127.0f, 0.001f);

    c.move (processor);
    const float moved = normalised ("combMix");
    // Within one step of the moved value the controller would rightly take over again, and the
    // next check would fail for the wrong reason.
    ASSERT_GT (std::abs (moved - (float) (start + 2) / 127.0f), 2.0f / 127.0f) << "the move must leave the controller behind";

    send ({ cc (21, start + 2) });
    EXPECT_EQ (normalised ("combMix"), moved) << "the next controller step must not jump the parameter";

    // Reaching the moved value takes over again.
    send ({ cc (21, juce::roundToInt (moved * 127.0f)), cc (21, 3) });
    // The first message is the controller value nearest to the parameter, at most half a step
    // away, so it takes over: 0.9 * 127 = 114.3 gives 114. The jump to 3 then shows that the slot
    // follows again.
    EXPECT_NEAR (normalised ("combMix"), 3.0f / 127.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P (MidiMapping, MidiMappingRearm, ::testing::Values (
    RearmCase { "Init", {}, [] (VellicorAudioProcessor& p) { p.batchEdits.resetToInit(); } },
    RearmCase { "RandomiseEffects", {}, [] (VellicorAudioProcessor& p) { p.batchEdits.randomiseEffectParameters(); } },
    RearmCase { "Undo", [] (VellicorAudioProcessor& p)
    {
        // Brings the tree up to date first, so that the value set at the start of the test is not
        // part of the edit this case undoes.
        p.parameters.copyState();
        makeUndoableEdit (p, "combMix", 90.0f);
    }, [] (VellicorAudioProcessor& p) { ASSERT_TRUE (p.undoManager.undo()); } },
    RearmCase { "StateRestore", [] (VellicorAudioProcessor& p)
    {
        // Saves at 20 and goes back to 50, so the controller picks up at 50 and the restore has a
        // real distance to move.
        vellicor::setPlainWithGesture (p.parameters, "combMix", 20.0f);
        savedAtTwentyPercent() = saveState (p);
        vellicor::setPlainWithGesture (p.parameters, "combMix", 50.0f);
    }, [] (VellicorAudioProcessor& p) { restoreState (p, savedAtTwentyPercent()); } },
    RearmCase { "HostAutomation", {}, [] (VellicorAudioProcessor& p)
    {
        parameter (p, "combMix").setValueNotifyingHost (0.9f);
    } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Pitch bend has 16,384 steps: its pickup window is one of those, not one step of a 7-bit
// controller.
struct BendPickupCase
{
    int firstBend;
    bool takesOver;
};

inline std::ostream& operator<< (std::ostream& os, const BendPickupCase& c)
{
    return os << "first bend " << c.firstBend;
}

struct MidiMappingBendPickup : MidiMapping, ::testing::WithParamInterface<BendPickupCase>
{
};

// One 7-bit step spans 16383/127 = 129 bend steps. A first bend 60 steps away would therefore take
// over if pitch bend were given a controller's window.
TEST_P (MidiMappingBendPickup, TakesOverOnlyWithinOneFourteenBitStep)
{
    const auto c = GetParam();
    processor.midiCc.setSlot (0, mapping (OrloMidiCc::pitchBendController, 0, combMix, false, true));
    setNormalised ("combMix", 0.5f);

    // 12000 lies on the same side of the value as every first bend below that does not take over.
    send ({ juce::MidiMessage::pitchWheel (1, c.firstBend), juce::MidiMessage::pitchWheel (1, c.firstBend > 8192 ? 12000 : 4000) });
    // The second bend is the one that shows: 12000/16383 = 0.732 or 4000/16383 = 0.244 once the
    // slot has taken over, and the untouched 0.5 when it still waits.
    if (c.takesOver)
        EXPECT_NEAR (normalised ("combMix"), (c.firstBend > 8192 ? 12000.0f : 4000.0f) / 16383.0f, 0.001f);
    else
        EXPECT_EQ (normalised ("combMix"), 0.5f);
}

// The value is 0.5: bend 8191.5 of 16383.
INSTANTIATE_TEST_SUITE_P (MidiMapping, MidiMappingBendPickup, ::testing::Values (
    BendPickupCase { 8252, false }, // 60 steps above, less than one 7-bit step
    BendPickupCase { 8132, false }, // 60 steps below
    BendPickupCase { 8192, true },  // within one step
    BendPickupCase { 8191, true }));
