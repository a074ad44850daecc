#include "support/StateTestSupport.h"
#include "parameters/ParameterCatalogue.h"
#include "state/tree/BatchEditing.h"
#include "state/tree/StoredState.h"

#include <map>

using namespace vellicor::test;

namespace
{
// A state as an earlier release wrote it: every setting that a later release changed or added is
// stored away from what the upgrade puts there, so each upgrade step shows.
juce::String olderState (const juce::String& rootAttributes, const juce::String& rootTag = "PARAMETERS")
{
    juce::String text;
    text << "<" << rootTag << " " << rootAttributes << ">";
    for (int i = 1; i <= 4; ++i)
        text << "<PARAM id=\"lfo" << i << "Sync\" value=\"0\"/>"
             << "<PARAM id=\"lfo" << i << "Offset\" value=\"30\"/>"
             << "<PARAM id=\"wander" << i << "Offset\" value=\"-40\"/>";
    text << "<PARAM id=\"combKeyTrack\" value=\"1\"/>"
         << "<PARAM id=\"resKeyTrack\" value=\"1\"/>"
         << "<PARAM id=\"keyBendRange\" value=\"12\"/>"
         << "<PARAM id=\"combResonance\" value=\"45\"/>"
         << "<PARAM id=\"limiterMode\" value=\"4\"/>"
         << "<PARAM id=\"driveQuality\" value=\"1\"/>"
         << "<PARAM id=\"resChord\" value=\"1\"/>"
         << "<PARAM id=\"keyPriority\" value=\"2\"/>"
         << "<PARAM id=\"combFeedback\" value=\"-20\"/>"
         << "</" << rootTag << ">";
    return text;
}

struct UpgradeCase
{
    const char* rootAttributes;
    bool syncsTurnedOn;            // the v <= 1 step
    bool resonanceAndOffsetsReset; // the v <= 2 step
    bool limiterReset;             // the v <= 3 step
    bool keyTrackingOff;           // the v <= 4 step
    bool classicDrive;             // the v <= 5 step
    bool lastNoteSingleTones;      // the v <= 6 step: chord off, priority "Last"
};

std::ostream& operator<< (std::ostream& out, const UpgradeCase& c)
{
    return out << "<PARAMETERS " << c.rootAttributes << ">";
}
} // namespace

class StateUpgrade : public ::testing::TestWithParam<UpgradeCase>
{
};

TEST_P (StateUpgrade, AppliesTheStepsForTheStoredVersion)
{
    const auto c = GetParam();
    VellicorAudioProcessor processor;
    restoreState (processor, wrapStateText (olderState (c.rootAttributes)));

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (plainValue (processor, vellicor::lfoID (i, "Sync")), c.syncsTurnedOn ? 1.0f : 0.0f);
        EXPECT_EQ (plainValue (processor, vellicor::lfoID (i, "Offset")), c.resonanceAndOffsetsReset ? 0.0f : 30.0f);
        EXPECT_EQ (plainValue (processor, vellicor::wanderID (i, "Offset")), c.resonanceAndOffsetsReset ? 0.0f : -40.0f);
    }

    EXPECT_EQ (plainValue (processor, "combResonance"), c.resonanceAndOffsetsReset ? 0.0f : 45.0f);
    EXPECT_EQ (plainValue (processor, "limiterMode"), c.limiterReset ? 1.0f : 4.0f);
    EXPECT_EQ (plainValue (processor, "combFeedback"), -20.0f);
    EXPECT_EQ (plainValue (processor, "combKeyTrack"), c.keyTrackingOff ? 0.0f : 1.0f);
    EXPECT_EQ (plainValue (processor, "resKeyTrack"), c.keyTrackingOff ? 0.0f : 1.0f);
    EXPECT_EQ (plainValue (processor, "keyBendRange"), c.keyTrackingOff ? 2.0f : 12.0f);
    EXPECT_EQ (plainValue (processor, "driveQuality"), c.classicDrive ? 0.0f : 1.0f);
    EXPECT_EQ (plainValue (processor, "resChord"), c.lastNoteSingleTones ? 0.0f : 1.0f);
    EXPECT_EQ (plainValue (processor, "keyPriority"), c.lastNoteSingleTones ? 0.0f : 2.0f);
    EXPECT_EQ (static_cast<int> (processor.parameters.state.getProperty ("orloStateVersion")),
               vellicor::PluginState::currentVersion);
    EXPECT_TRUE (processor.dspResetRequested.load());

    // The upgrade is part of the restore, not an edit the user could undo, even once the parameter
    // state has written the new values into its tree.
    processor.parameters.copyState();
    EXPECT_FALSE (processor.undoManager.canUndo());

    // Saved again, the state needs no further upgrade.
    const auto saved = saveState (processor);
    VellicorAudioProcessor reloaded;
    restoreState (reloaded, saved);
    EXPECT_EQ (saveState (reloaded), saved);
}

INSTANTIATE_TEST_SUITE_P (Versions, StateUpgrade, ::testing::Values (
    UpgradeCase { "", true, true, true, true, true, true },
    UpgradeCase { "orloStateVersion=\"-3\"", true, true, true, true, true, true },
    UpgradeCase { "orloStateVersion=\"0\"", true, true, true, true, true, true },
    UpgradeCase { "orloStateVersion=\"1\"", true, true, true, true, true, true },
    UpgradeCase { "orloStateVersion=\"2\"", false, true, true, true, true, true },
    UpgradeCase { "orloStateVersion=\"3\"", false, false, true, true, true, true },
    UpgradeCase { "orloStateVersion=\"4\"", false, false, false, true, true, true },
    UpgradeCase { "orloStateVersion=\"5\"", false, false, false, false, true, true },
    UpgradeCase { "orloStateVersion=\"6\"", false, false, false, false, false, true },
    UpgradeCase { "orloStateVersion=\"7\"", false, false, false, false, false, false },
    UpgradeCase { "orloStateVersion=\"9\"", false, false, false, false, false, false }));

TEST (StateRoot, IsComparedIgnoringCase)
{
    VellicorAudioProcessor processor;
    restoreState (processor, wrapStateText (olderState ("orloStateVersion=\"4\"", "parameters")));

    EXPECT_EQ (plainValue (processor, "combFeedback"), -20.0f);
    EXPECT_EQ (plainValue (processor, "limiterMode"), 4.0f);
    EXPECT_TRUE (stateText (saveState (processor)).contains ("?> <PARAMETERS "));
}

TEST (StateRoot, OfAnotherKindIsIgnored)
{
    VellicorAudioProcessor processor;
    makeUndoableEdit (processor, "combDamping", 12.0f);
    const auto before = saveState (processor);

    restoreState (processor, wrapStateText (olderState ("orloStateVersion=\"4\"", "PRESET")));

    EXPECT_EQ (saveState (processor), before);
    EXPECT_TRUE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.dspResetRequested.load());
}

TEST (StateRestore, KeepsParametersTheTreeDoesNotMention)
{
    VellicorAudioProcessor processor;
    vellicor::setPlainWithGesture (processor.parameters, "combFeedback", 78.4f);
    vellicor::setPlainWithGesture (processor.parameters, "resModes", 0.0f);
    const float feedback = plainValue (processor, "combFeedback");
    ASSERT_NE (feedback, 65.0f);

    restoreState (processor, wrapStateText ("<PARAMETERS orloStateVersion=\"4\"><PARAM id=\"combDamping\" value=\"50\"/></PARAMETERS>"));

    EXPECT_EQ (plainValue (processor, "combDamping"), 50.0f);
    EXPECT_EQ (plainValue (processor, "combFeedback"), feedback);
    EXPECT_EQ (plainValue (processor, "resModes"), 0.0f);

    // And the kept values are what the next save records, so they survive the next reload too.
    VellicorAudioProcessor reloaded;
    restoreState (reloaded, saveState (processor));
    EXPECT_EQ (plainValue (reloaded, "combFeedback"), feedback);
    EXPECT_EQ (plainValue (reloaded, "resModes"), 0.0f);
}

TEST (StateRestore, ClearsTheUndoHistoryAndRequestsADspReset)
{
    VellicorAudioProcessor processor;
    makeUndoableEdit (processor, "combDamping", 12.0f);
    ASSERT_TRUE (processor.undoManager.canUndo());

    restoreState (processor, saveState (processor));

    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_TRUE (processor.dspResetRequested.load());
    EXPECT_EQ (plainValue (processor, "combDamping"), 12.0f);
}

// A state as each version wrote it: every parameter that version had at a value away from its
// default, and none of those added later. After the restore the later ones read the value their
// catalogue row gives older states and the rest what the state holds (the LFOs' Sync aside, whose
// meaning changed with version 2). The table reaches the current version, so a parameter added by
// a new release is covered as soon as its catalogue row names that release.
class StateFromVersion : public ::testing::TestWithParam<int>
{
};

TEST_P (StateFromVersion, GivesParametersAddedSinceThenTheirValueForOlderStates)
{
    const int storedVersion = GetParam();
    VellicorAudioProcessor processor;
    std::map<juce::String, float> held;

    for (const auto& entry : vellicor::parameterCatalogue())
    {
        auto& p = parameter (processor, entry.id);
        p.setValueNotifyingHost (p.convertTo0to1 (p.convertFrom0to1 (p.getDefaultValue() < 0.5f ? 0.8f : 0.2f)));
        held[entry.id] = plainValue (processor, entry.id);
    }

    auto stored = processor.parameters.copyState();
    stored.setProperty (vellicor::storedState::versionProperty, storedVersion, nullptr);

    for (const auto& entry : vellicor::parameterCatalogue())
        if (entry.addedInVersion > storedVersion)
            stored.removeChild (stored.getChildWithProperty (vellicor::storedState::idProperty, entry.id), nullptr);

    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (*stored.createXml(), bytes);

    juce::StringArray syncSwitches;
    for (int i = 0; i < vellicor::numLfos; ++i)
        syncSwitches.add (vellicor::lfoID (i, vellicor::LfoSetting::sync));

    // Restored over the values saved, each away from its default, and into a new instance, where
    // every value is at its default: either way a parameter the state cannot hold gets the value
    // for older states, also where that is not its default.
    VellicorAudioProcessor newInstance;
    for (auto* restored : { &processor, &newInstance })
    {
        SCOPED_TRACE (restored == &processor ? "over the saved values" : "into a new instance");
        restoreState (*restored, bytes);

        for (const auto& entry : vellicor::parameterCatalogue())
        {
            auto& p = parameter (*restored, entry.id);

            if (entry.addedInVersion > storedVersion)
                EXPECT_FLOAT_EQ (plainValue (*restored, entry.id), p.convertFrom0to1 (p.convertTo0to1 (entry.valueForOlderStates))) << entry.id;
            else if (storedVersion <= 1 && syncSwitches.contains (entry.id))
                EXPECT_EQ (plainValue (*restored, entry.id), 1.0f) << entry.id;
            else
                EXPECT_EQ (plainValue (*restored, entry.id), held[entry.id]) << entry.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryVersion, StateFromVersion,
                          ::testing::Range (0, vellicor::PluginState::currentVersion + 1));
