/*
 * Checks the edits that touch the whole parameter set: Init against every declared default, the
 * order swap as a strict toggle, and Randomise all for what it changes, what it spares and how it
 * undoes. Two helpers prepare the hard case for Init, with every parameter far from its default
 * and a MIDI mapping in the state that has to survive. The remaining tests start from a fresh
 * processor and count on effectOrder being 0 there.
 */
#include "support/EditsTestSupport.h"

#include <gtest/gtest.h>

// Init, the order swap and Randomise all, the edits that reach across the whole plug-in.

namespace
{
using P = VellicorAudioProcessor;
using namespace vellicor::test;

// Every parameter moved as far from its default as its travel allows.
void moveEveryParameterAwayFromItsDefault (P& processor)
{
    // Works on normalised values: a default of 0.3 goes to 1, a default of 0.5 or more goes to 0,
    // so each parameter moves by at least half its travel. The cast skips parameters that are not
    // ranged.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ranged->setValueNotifyingHost (ranged->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
}

// A learnt mapping as the state holds it, written into the tree directly and read into the table
// as after a restore, so this test does not depend on how a learn stores it.
juce::ValueTree addLearntMapping (P& processor)
{
    juce::ValueTree slot ("MidiCcSlot");
    slot.setProperty ("index", 0, nullptr);
    slot.setProperty ("cc", 74, nullptr);
    slot.setProperty ("channel", 1, nullptr);
    slot.setProperty ("invert", false, nullptr);
    slot.setProperty ("pickup", true, nullptr);
    slot.setProperty ("targetId", "combFrequency", nullptr);

    juce::ValueTree mappings ("MidiCcMappings");
    mappings.appendChild (slot, nullptr);
    processor.parameters.state.appendChild (mappings, nullptr);
    // Appending to the tree is not enough for this test, which reads the slot table as well; this
    // call loads the table from the state.
    processor.midiCc.syncFromState();
    // A ValueTree is a shared handle, so returning it directly would let the test compare the live
    // mappings with themselves. The copy keeps the content as it was before Init.
    return mappings.createCopy();
}

TEST (Init, RestoresEveryDefaultAndKeepsTheMidiMappings)
{
    P processor;
    moveEveryParameterAwayFromItsDefault (processor);
    const auto mappings = addLearntMapping (processor);
    const auto slotWord = processor.midiCc.slots[0].load();
    startWithEmptyUndoHistory (processor);
    // Cleared after the setup, so that a true value at the end can only come from Init.
    processor.dspResetRequested = false;

    processor.batchEdits.resetToInit();

    int checked = 0;
    for (auto* parameter : processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            EXPECT_NEAR (ranged->getValue(), ranged->getDefaultValue(), 1.0e-6f) << ranged->getParameterID();
            ++checked;
        }
    }
    // Shows that the loop really visited the parameters. The number has to be updated whenever a
    // ranged parameter is added or removed.
    EXPECT_EQ (checked, 203);
    // The loop only compares with whatever default is declared, so these three lines pin some of
    // the defaults themselves.
    EXPECT_EQ ((int) plain (processor, "limiterMode"), 1);
    EXPECT_EQ ((int) plain (processor, "resModes"), 3);
    EXPECT_EQ ((int) plain (processor, "effectOrder"), 0);

    const auto kept = processor.parameters.state.getChildWithName ("MidiCcMappings");
    EXPECT_TRUE (kept.isEquivalentTo (mappings));
    EXPECT_EQ (processor.midiCc.slots[0].load(), slotWord);
    EXPECT_TRUE (processor.dspResetRequested.load());
}

TEST (Init, OfTheDefaultsStillSilencesTheStages)
{
    // Init changes no parameter here, so the reset request must not depend on a value having
    // changed.
    P processor;
    processor.batchEdits.resetToInit();
    EXPECT_TRUE (processor.dspResetRequested.load());
}

//==================================================================================================
TEST (OrderSwap, FlipsTheOrderBothWays)
{
    P processor;
    processor.batchEdits.requestOrderSwap();
    EXPECT_EQ ((int) plain (processor, "effectOrder"), 1);
    processor.batchEdits.requestOrderSwap();
    EXPECT_EQ ((int) plain (processor, "effectOrder"), 0);
}

TEST (RandomiseAll, FlipsTheOrderOnEveryUseAndLeavesTheWanderGeneratorsAlone)
{
    P processor;
    // Moved away from the defaults before the snapshot, so that resetting the Wander settings
    // would show up as well as randomising them.
    setPlain (processor, "wander2Sync", 1.0f);
    setPlain (processor, "wander3Feel", 12.0f);
    const auto before = snapshotOf (processor);

    // Three uses in a row tell a toggle from a random pick, which could match a single expected
    // value by luck.
    for (const int expectedOrder : { 1, 0, 1 })
    {
        processor.batchEdits.randomiseAll();
        EXPECT_EQ ((int) plain (processor, "effectOrder"), expectedOrder);
        // A flag left set would make the next edit join a step that is already over.
        EXPECT_FALSE (processor.batchEdits.batchEditActive);
    }

    for (const auto& id : changedBetween (before, snapshotOf (processor)))
    {
        EXPECT_FALSE (id.startsWith ("wander")) << id;
        EXPECT_FALSE (id.startsWith ("lfo") && (id.endsWith ("Sync") || id.endsWith ("Unipolar"))) << id;
        EXPECT_FALSE (id.startsWith ("master") || id == "limiterMode" || id == "frequencyDisplay") << id;
    }
}

TEST (RandomiseAll, OneUndoRestoresEffectsLfosMatrixAndOrder)
{
    P processor;
    // Slot 3 holds the mod4 parameters, since IDs count from 1. That is why mod4Source is in the
    // list of expected changes.
    setSlot (processor, 3, { true, 2, 8, 45.0f });
    startWithEmptyUndoHistory (processor);
    const auto before = snapshotOf (processor);

    processor.batchEdits.randomiseAll();
    const auto changed = changedBetween (before, snapshotOf (processor));

    for (const char* id : { "combFrequency", "resModes", "lfo1Wave", "lfo2Phase", "mod4Source", "effectOrder" })
        EXPECT_TRUE (changed.contains (id)) << id;

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_TRUE (changedBetween (before, snapshotOf (processor)).isEmpty());
    EXPECT_FALSE (processor.undoManager.canUndo());
}
} // namespace
