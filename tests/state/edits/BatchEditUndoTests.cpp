/*
 * Runs a table of batch edits through three parameterised tests, for undo scope, reproducibility
 * and grouping, and then checks how edits behave next to earlier writes, later writes and no
 * change at all. A table row carries the call, the expected undo name and a predicate for the
 * parameter IDs it may write. The usual path is to prepare a processor, empty its undo history,
 * take a snapshot, run the edit and compare. Parameter writes enter the undo history with a delay,
 * so tests that write a parameter themselves or hold an enclosing edit open flush them with
 * recordPendingChanges before reading the history.
 */
#include "support/EditsTestSupport.h"
#include "state/edits/PanelEdits.h"
#include "state/edits/StageInit.h"

#include <gtest/gtest.h>

// Properties every batch edit shares: it is one undo step under its own name, it writes only the
// parameters it is about, it joins an enclosing edit when it is meant to, and it is reproducible.

namespace
{
using P = VellicorAudioProcessor;
using namespace vellicor::test;

// Matches both effect stages by prefix. The master parameters, limiterMode and effectOrder stay
// outside it, so a row that uses this predicate alone fails if its edit touches them.
bool isEffectParameter (const juce::String& id)
{
    return id.startsWith ("comb") || id.startsWith ("res");
}

// Allows both Division and Rate because the Sync switch decides which of the two is written. Sync
// itself is left out, and the rows that randomise the mode add it.
bool isLfoTiming (const juce::String& id)
{
    return id.startsWith ("lfo") && (id.endsWith ("Division") || id.endsWith ("Rate"));
}

bool isWanderTiming (const juce::String& id)
{
    return id.startsWith ("wander") && (id.endsWith ("Division") || id.endsWith ("Rate"));
}

// The match is case-sensitive and tied to the start of the ID, so mod4Source counts and resModes
// does not.
bool isMatrix (const juce::String& id) { return id.startsWith ("mod"); }

// References at namespace scope need no capture, so the lambdas in the table can use them
// directly.
const vellicor::GeneratorFamily& lfoFamily = vellicor::lfoFamily();
const vellicor::GeneratorFamily& wanderFamily = vellicor::wanderFamily();

// One row of the table, which serves both the parameterised tests and the plain loop over all
// edits further down.
struct BatchEditCase
{
    const char* label;
    std::function<void (P&)> run;
    juce::String undoName;
    // True when the edit adds its writes to a step that is already open, false when it opens its
    // own step even then.
    bool joinsEnclosingEdit;
    // An upper bound, not a list of what must change: an ID it accepts may keep its value, an ID
    // it rejects must.
    std::function<bool (const juce::String&)> mayChange;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BatchEditCase. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo (const BatchEditCase& edit, std::ostream* stream)
{
    *stream << edit.label;
}

const std::vector<BatchEditCase>& batchEditCases()
{
    // Generator indices in the calls count from 0 while names and IDs count from 1, so index 2
    // gives "Randomise LFO 3" and lfo3Wave; -1 stands for all generators. Index 7 is expected to
    // write to lfo4, the last one, while the undo name still follows the index asked for, 7 + 1 =
    // 8.
    static const std::vector<BatchEditCase> cases {
        { "EffectParameters", [] (P& p) { p.batchEdits.randomiseEffectParameters(); }, "Randomise effect parameters", true,
          [] (const juce::String& id) { return isEffectParameter (id); } },
        { "LfoTimingWithMode", [] (P& p) { p.batchEdits.randomiseLfoTiming (true); }, "Randomise LFO timing + mode", true,
          [] (const juce::String& id) { return isLfoTiming (id) || (id.startsWith ("lfo") && id.endsWith ("Sync")); } },
        { "LfoTiming", [] (P& p) { p.batchEdits.randomiseLfoTiming (false); }, "Randomise LFO timing", true,
          [] (const juce::String& id) { return isLfoTiming (id); } },
        { "WanderTimingWithMode", [] (P& p) { p.batchEdits.randomiseWanderTiming (true); }, "Randomise Wander timing + mode", true,
          [] (const juce::String& id) { return isWanderTiming (id) || (id.startsWith ("wander") && id.endsWith ("Sync")); } },
        { "WanderTiming", [] (P& p) { p.batchEdits.randomiseWanderTiming (false); }, "Randomise Wander timing", true,
          [] (const juce::String& id) { return isWanderTiming (id); } },
        { "MatrixAssignments", [] (P& p) { p.batchEdits.randomiseMatrixAssignments(); }, "Randomise matrix assignments", true,
          [] (const juce::String& id) { return isMatrix (id); } },
        { "AllLfoShapes", [] (P& p) { p.batchEdits.randomiseLfoShapeAndTiming (-1); }, "Randomise LFO shapes + timing", false,
          [] (const juce::String& id) { return isLfoTiming (id) || (id.startsWith ("lfo") && id.endsWith ("Wave")); } },
        { "Lfo3Shape", [] (P& p) { p.batchEdits.randomiseLfoShapeAndTiming (2); }, "Randomise LFO 3", false,
          [] (const juce::String& id) { return id == "lfo3Wave" || id == "lfo3Division" || id == "lfo3Rate"; } },
        { "LfoIndexBeyondLast", [] (P& p) { p.batchEdits.randomiseLfoShapeAndTiming (7); }, "Randomise LFO 8", false,
          [] (const juce::String& id) { return id == "lfo4Wave" || id == "lfo4Division" || id == "lfo4Rate"; } },
        { "AllWanderTiming", [] (P& p) { p.batchEdits.randomiseWanderTimingFor (-1); }, "Randomise Wander timing", false,
          [] (const juce::String& id) { return isWanderTiming (id); } },
        { "Wander2Timing", [] (P& p) { p.batchEdits.randomiseWanderTimingFor (1); }, "Randomise Wander 2", false,
          [] (const juce::String& id) { return id == "wander2Division" || id == "wander2Rate"; } },
        { "OrderSwap", [] (P& p) { p.batchEdits.requestOrderSwap(); }, "Swap effect order", true,
          [] (const juce::String& id) { return id == "effectOrder"; } },
        { "Init", [] (P& p) { p.batchEdits.resetToInit(); }, "Init", false,
          [] (const juce::String&) { return true; } },
        { "RandomiseAll", [] (P& p) { p.batchEdits.randomiseAll(); }, "Randomise effects + LFOs + matrix + order", false,
          [] (const juce::String& id)
          {
              // LFO settings such as phase, fade and offset may change here, but Sync and Unipolar
              // may not. Wander IDs match none of these clauses, so a write to one fails the test.
              return isEffectParameter (id) || isMatrix (id) || id == "effectOrder"
                  || (id.startsWith ("lfo") && ! id.endsWith ("Sync") && ! id.endsWith ("Unipolar"));
          } },
        { "ScrambleMatrix", [] (P& p) { p.batchEdits.scrambleMatrixRoutes(); }, "Scramble matrix routes", true,
          [] (const juce::String& id) { return isMatrix (id) && ! id.endsWith ("Enabled"); } },
        { "ContiguousMatrix", [] (P& p) { p.batchEdits.randomiseMatrixContiguous(); }, "Randomise matrix (contiguous)", false,
          [] (const juce::String& id) { return isMatrix (id); } },
        { "SwapLfoPanels", [] (P& p) { vellicor::swapGeneratorSettings (p.parameters, lfoFamily, 0, 1); },
          "Swap LFO 1 / 2", false, [] (const juce::String& id) { return id.startsWith ("lfo1") || id.startsWith ("lfo2"); } },
        { "CopyWanderPanel", [] (P& p) { vellicor::copyGeneratorSettings (p.parameters, wanderFamily, 2, 1); },
          "Copy Wander 3 to Wander 2", false, [] (const juce::String& id) { return id.startsWith ("wander2"); } },
        { "InitComb", [] (P& p) { vellicor::restoreStageToInit (p.parameters, vellicor::Stage::comb, p.batchEdits.batchEditActive); },
          "Init Comb", true, [] (const juce::String& id) { return id.startsWith ("comb"); } },
        { "InitResonator",
          [] (P& p) { vellicor::restoreStageToInit (p.parameters, vellicor::Stage::resonator, p.batchEdits.batchEditActive); },
          "Init Resonator", true, [] (const juce::String& id) { return id.startsWith ("res"); } },
    };
    return cases;
}

// A state away from the defaults, so every edit (Init included) has something to change and both
// timing paths (synced division, free rate) are exercised.
void prepareVariedState (P& processor)
{
    setPlain (processor, "lfo2Sync", 0.0f);
    setPlain (processor, "lfo4Sync", 0.0f);
    setPlain (processor, "wander1Sync", 1.0f);
    setPlain (processor, "wander3Sync", 1.0f);
    setPlain (processor, "masterMix", 70.0f);
    setPlain (processor, "combFeedback", 20.0f);
    setPlain (processor, "resDecay", 3.0f);
    // The values are enabled, source, destination and depth. Three active routes give the scramble
    // something to re-pair, and slot 12 adds a route that is filled in but switched off.
    setSlot (processor, 0, { true, 1, 1, 40.0f });
    setSlot (processor, 3, { true, 6, 12, -25.0f });
    setSlot (processor, 9, { true, 10, 21, 60.0f });
    setSlot (processor, 12, { false, 2, 5, 30.0f });
    // Has to come last: the writes above would otherwise be undoable themselves, and the check
    // that nothing is left to undo after one step would fail.
    startWithEmptyUndoHistory (processor);
}

// Holds no state of its own. Each test builds its processors locally, so no random sequence or
// undo history carries over from one case to the next.
class BatchEdit : public ::testing::TestWithParam<BatchEditCase>
{
};

TEST_P (BatchEdit, IsOneNamedUndoStepChangingOnlyItsParameters)
{
    const auto& edit = GetParam();
    P processor;
    prepareVariedState (processor);
    const auto before = snapshotOf (processor);

    edit.run (processor);

    const auto changed = changedBetween (before, snapshotOf (processor));
    // Guards the loop below, which would pass without checking anything if the edit had done
    // nothing.
    EXPECT_FALSE (changed.isEmpty());

    for (const auto& id : changed)
        EXPECT_TRUE (edit.mayChange (id)) << id << " changed";

    // Read before the undo, since undoing moves the description on to the step before.
    EXPECT_EQ (processor.undoManager.getUndoDescription(), edit.undoName);
    // Asserted, because comparing with the old snapshot says nothing about the step if the undo
    // itself did not run.
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_TRUE (changedBetween (before, snapshotOf (processor)).isEmpty())
        << changedBetween (before, snapshotOf (processor)).joinIntoString (", ");
    // An edit split over two transactions would leave its first part here to be undone.
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_P (BatchEdit, GivesTheSameResultOnEveryFreshProcessor)
{
    // Holds only if every processor starts its random source from the same seed and the edit draws
    // from nothing else, such as the clock. Two processors are needed because a second run on the
    // same one would continue the sequence and draw other values.
    const auto& edit = GetParam();
    P first, second;
    prepareVariedState (first);
    prepareVariedState (second);

    edit.run (first);
    edit.run (second);

    EXPECT_EQ (snapshotOf (first), snapshotOf (second));
}

TEST_P (BatchEdit, InsideAnEnclosingEditJoinsItOnlyWhereMeantTo)
{
    const auto& edit = GetParam();
    P processor;
    prepareVariedState (processor);

    // Builds the enclosing edit by hand: a named step is opened, then the flag says that a batch
    // is in progress. The stage rows pass this flag on as an argument when they run, so it must be
    // set before the call.
    processor.undoManager.beginNewTransaction ("Enclosing edit");
    processor.batchEdits.batchEditActive = true;
    edit.run (processor);
    processor.batchEdits.batchEditActive = false;
    // Moves writes that are still waiting into the current step, so the name read next belongs to
    // the step that really holds them.
    recordPendingChanges (processor);

    EXPECT_EQ (processor.undoManager.getUndoDescription(),
               edit.joinsEnclosingEdit ? juce::String ("Enclosing edit") : edit.undoName);
}

// The label becomes part of the test name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P (AllOperations, BatchEdit, ::testing::ValuesIn (batchEditCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.label); });

//==================================================================================================
TEST (BatchEditHistory, EarlierUnrecordedEditsKeepTheirOwnStep)
{
    P processor;
    startWithEmptyUndoHistory (processor);

    // A knob gesture as a control attachment makes it: named step, then the write, which the
    // parameter state has not yet recorded when the batch edit starts.
    processor.undoManager.beginNewTransaction ("Knob");
    setPlain (processor, "masterOutput", -6.0f);
    // Has to record the waiting knob write under "Knob" before it opens its own step. Otherwise
    // the write would land in the randomise step, and the single undo below would take
    // masterOutput back as well.
    processor.batchEdits.randomiseEffectParameters();

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (plain (processor, "masterOutput"), -6.0f);
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Knob");
}

TEST (BatchEditHistory, LaterAutomationIsNotRecordedUnderTheEditsName)
{
    for (const auto& edit : batchEditCases())
    {
        P processor;
        prepareVariedState (processor);
        edit.run (processor);

        // A write from outside any edit. If the finished edit left its step open, this value would
        // be recorded there and one undo would remove both.
        setPlain (processor, "masterOutput", 3.0f);
        recordPendingChanges (processor);

        EXPECT_NE (processor.undoManager.getUndoDescription(), edit.undoName) << edit.label;
    }
}

TEST (BatchEditHistory, EditsThatChangeNothingAddNoUndoStep)
{
    // Cases that need a special starting state write it themselves and then empty the history
    // again, so that only the call under test could add a step. The index cases cover -1, the
    // first index past the end and a panel paired with itself.
    const std::vector<std::pair<const char*, std::function<void (P&)>>> noChanges {
        { "Init of the defaults", [] (P& p) { p.batchEdits.resetToInit(); } },
        { "Scramble of a single route", [] (P& p) { setSlot (p, 4, { true, 3, 7, 50.0f });
                                                    startWithEmptyUndoHistory (p);
                                                    p.batchEdits.scrambleMatrixRoutes(); } },
        { "Enabling an enabled row", [] (P& p) { setSlot (p, 4, { true, 3, 7, 50.0f });
                                                 startWithEmptyUndoHistory (p);
                                                 p.matrixRoutes.enableRow (4); } },
        { "Enabling a row before the first", [] (P& p) { p.matrixRoutes.enableRow (-1); } },
        { "Enabling a row after the last", [] (P& p) { p.matrixRoutes.enableRow (vellicor::numMatrixSlots); } },
        { "Swapping a panel with itself", [] (P& p) { vellicor::swapGeneratorSettings (p.parameters, lfoFamily, 2, 2); } },
        { "Swapping with a panel after the last",
          [] (P& p) { setPlain (p, "lfo4Sync", 0.0f);
                      startWithEmptyUndoHistory (p);
                      vellicor::swapGeneratorSettings (p.parameters, lfoFamily, 3, vellicor::numLfos); } },
        { "Copying from a panel before the first",
          [] (P& p) { vellicor::copyGeneratorSettings (p.parameters, wanderFamily, -1, 0); } },
        { "Init of a comb at its defaults",
          [] (P& p) { vellicor::restoreStageToInit (p.parameters, vellicor::Stage::comb, false); } },
    };

    for (const auto& [label, run] : noChanges)
    {
        P processor;
        startWithEmptyUndoHistory (processor);

        run (processor);
        // Without this flush a stray write could still be waiting, and canUndo would report false
        // although the edit had changed something.
        recordPendingChanges (processor);

        EXPECT_FALSE (processor.undoManager.canUndo()) << label;
    }
}
} // namespace
