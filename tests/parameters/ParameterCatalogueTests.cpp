/*
 * Guards the parameter set of the plug-in, on which saved projects and presets depend. The first
 * test compares a text listing of all parameters with a fixture file, or rewrites that file when
 * recording is on. The others cover what a listing cannot show: parameter types and flags, how IDs
 * are composed, the order of the setting enums and of the destination table, raw values, and the
 * pointers the processor looks up in advance. Many tables are linked by index alone, so most
 * checks compare order as well as content.
 */
#include "LineDiff.h"
#include "ParameterListing.h"
#include "support/ProcessorHarness.h"
#include "support/RecordedAudio.h"

#include <gtest/gtest.h>

#include <vector>

// The catalogue is the contract with every host project and preset: IDs, names, kinds, ranges,
// steps, skews, defaults and the registration order must stay exactly as they were released. The
// renderer's parameter listing shows all of them, so the contract is that listing, checked in as
// a fixture. Run with VELLICOR_RECORD_FIXTURES=1 to rewrite it after an intended change (such as
// a parameter added at the end), and review the diff before committing it.

TEST (ParameterCatalogue, ListingMatchesTheCheckedInContract)
{
    const VellicorAudioProcessor processor;
    const auto listing = vellicor::render::listParameters (processor);
    const auto fixture = juce::File (VELLICOR_PARAMETER_FIXTURES).getChildFile ("parameter-listing.txt");

    if (vellicor::test::recordingFixtures())
    {
        // Line endings are fixed to "\n" and no byte order mark is written, so recording gives the
        // same file on every platform. A recording run returns without comparing anything.
        ASSERT_TRUE (fixture.replaceWithText (listing, false, false, "\n"));
        return;
    }

    ASSERT_TRUE (fixture.existsAsFile()) << fixture.getFullPathName()
                                         << " is missing; run with VELLICOR_RECORD_FIXTURES=1 to write it";

    // Trailing white space is trimmed on both sides, so a final line break in the fixture makes no
    // difference. Splitting into lines also keeps the line ending style out of the comparison.
    const auto expected = juce::StringArray::fromLines (fixture.loadFileAsString().trimEnd());
    const auto actual = juce::StringArray::fromLines (listing.trimEnd());

    // The lists are compared whole, and the diff is built only on a mismatch, to show which lines
    // moved or changed.
    if (expected != actual)
        ADD_FAILURE() << "The parameters differ from the released ones:\n--- " << fixture.getFullPathName()
                      << "\n+++ the current listing\n" << vellicor::test::describeLineDifferences (expected, actual);
}

// What the listing does not show: every parameter is a plain automatable one of the framework's
// three kinds, versioned alike, with no label of its own (its value text carries the unit).
TEST (ParameterCatalogue, EveryParameterIsAPlainAutomatableFloatChoiceOrSwitch)
{
    const VellicorAudioProcessor processor;

    for (auto* p : processor.getParameters())
    {
        // The null check has to be an ASSERT, since everything after it dereferences the pointer.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (parameter->getParameterID().toStdString());

        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_TRUE (parameter->getLabel().isEmpty());
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const bool isChoice = dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr;
        const bool isSwitch = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        const auto* number = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        // The three flags must add up to exactly 1: a parameter of some other ranged class would
        // give 0.
        EXPECT_EQ ((int) isChoice + (int) isSwitch + (int) (number != nullptr), 1);

        // The listing's middle value pins the skew; a symmetric skew would bend the curve
        // differently on either side of that middle.
        if (number != nullptr)
        {
            EXPECT_FALSE (number->range.symmetricSkew);
        }
    }
}

TEST (ParameterCatalogue, FamilyIdsAreComposedFromPrefixOneBasedNumberAndSuffix)
{
    // Callers count from 0 while IDs count from 1, so index 9 gives "mod10" and index 23 gives
    // "mod24".
    EXPECT_EQ (vellicor::lfoID (0, "Wave"), "lfo1Wave");
    EXPECT_EQ (vellicor::lfoID (0, "Rate"), "lfo1Rate");
    EXPECT_EQ (vellicor::lfoID (3, "Offset"), "lfo4Offset");
    EXPECT_EQ (vellicor::wanderID (1, "Division"), "wander2Division");
    EXPECT_EQ (vellicor::wanderID (3, "Offset"), "wander4Offset");
    EXPECT_EQ (vellicor::modID (0, "Source"), "mod1Source");
    EXPECT_EQ (vellicor::modID (9, "Depth"), "mod10Depth");
    EXPECT_EQ (vellicor::modID (23, "Enabled"), "mod24Enabled");

    VellicorAudioProcessor processor;
    // The shown name need not repeat the ID's suffix: "Division" is shown as "Period" and "Fade"
    // as "Fade In". Code must therefore look parameters up by ID. The 100 is the longest name
    // getName may return, ample to avoid truncation here.
    EXPECT_EQ (processor.parameters.getParameter (vellicor::wanderID (1, "Division"))->getName (100), "Wander 2 Period");
    EXPECT_EQ (processor.parameters.getParameter (vellicor::lfoID (2, "Fade"))->getName (100), "LFO 3 Fade In");
}

// The setting enums index the families' suffix tables, so every enumerator must name its own
// setting; listing them all also fixes the order of the tables, which the modulation's pointer
// tables and the panels follow.
TEST (ParameterCatalogue, SettingEnumsNameTheirSettings)
{
    using namespace vellicor;
    using Named = std::pair<int, const char*>;

    // Each enumerator is passed as a plain index, so one that moves without its suffix table entry
    // produces another setting's ID and fails here.
    for (const auto& [setting, id] : { Named { LfoSetting::wave, "lfo1Wave" }, Named { LfoSetting::rate, "lfo1Rate" },
                                       Named { LfoSetting::sync, "lfo1Sync" }, Named { LfoSetting::division, "lfo1Division" },
                                       Named { LfoSetting::phase, "lfo1Phase" }, Named { LfoSetting::unipolar, "lfo1Unipolar" },
                                       Named { LfoSetting::retrigger, "lfo1Retrigger" }, Named { LfoSetting::fade, "lfo1Fade" },
                                       Named { LfoSetting::offset, "lfo1Offset" } })
        EXPECT_EQ (lfoID (0, setting), id);

    for (const auto& [setting, id] : { Named { WanderSetting::rate, "wander1Rate" }, Named { WanderSetting::sync, "wander1Sync" },
                                       Named { WanderSetting::division, "wander1Division" }, Named { WanderSetting::feel, "wander1Feel" },
                                       Named { WanderSetting::smooth, "wander1Smooth" }, Named { WanderSetting::range, "wander1Range" },
                                       Named { WanderSetting::unipolar, "wander1Unipolar" },
                                       Named { WanderSetting::retrigger, "wander1Retrigger" },
                                       Named { WanderSetting::offset, "wander1Offset" } })
        EXPECT_EQ (wanderID (0, setting), id);

    // These four settings are also the range of the matrix loop in the pointer test below, which
    // has to grow if a setting is added.
    for (const auto& [setting, id] : { Named { MatrixSetting::enabled, "mod1Enabled" }, Named { MatrixSetting::source, "mod1Source" },
                                       Named { MatrixSetting::destination, "mod1Destination" },
                                       Named { MatrixSetting::depth, "mod1Depth" } })
        EXPECT_EQ (modID (0, setting), id);

    EXPECT_EQ (lfoID (3, LfoSetting::offset), "lfo4Offset");
    EXPECT_EQ (wanderID (1, WanderSetting::division), "wander2Division");
    EXPECT_EQ (modID (23, MatrixSetting::source), "mod24Source");
}

TEST (ParameterCatalogue, DestinationTableFollowsTheDestinationItems)
{
    // Position matters here: combResonance stands after the master entries, not beside the other
    // comb parameters, and moving it up would shift the item number of everything behind it.
    const std::vector<juce::String> expectedTargets {
        "combFrequency", "combFeedback", "combDamping", "combLowCut", "combHighCut", "combFine",
        "combDrive", "combSpread", "combWidth", "combMix", "resFrequency", "resDecay", "resQ",
        "resHarmonicity", "resDamping", "resBrightness", "resDrive", "resSpread", "resWidth", "resMix",
        "masterMix", "masterOutput", "combResonance"
    };
    ASSERT_EQ (vellicor::destinationIDs().size(), expectedTargets.size());

    VellicorAudioProcessor processor;
    auto* destination = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter ("mod1Destination"));
    ASSERT_NE (destination, nullptr);
    // One item more than there are targets, because item 0 is "Off". The sizes are asserted before
    // the loop indexes both tables.
    ASSERT_EQ (destination->choices.size(), (int) expectedTargets.size() + 1);
    EXPECT_EQ (destination->choices[0], "Off");

    // Destination item k names the parameter at entry k - 1, so the menu text is that parameter's name.
    for (size_t d = 0; d < expectedTargets.size(); ++d)
    {
        SCOPED_TRACE (expectedTargets[d].toStdString());
        EXPECT_EQ (juce::String (vellicor::destinationIDs()[d]), expectedTargets[d]);
        auto* target = processor.parameters.getParameter (vellicor::destinationIDs()[d]);
        ASSERT_NE (target, nullptr);
        EXPECT_EQ (destination->choices[(int) d + 1], target->getName (100));
    }

    // The last pair spells out the offset of one: item 23 of the menu belongs to entry 22 of the
    // table.
    EXPECT_EQ (destination->choices[23], "Comb Resonance");
    EXPECT_EQ (juce::String (vellicor::destinationIDs()[22]), "combResonance");
}

TEST (ParameterCatalogue, MidiLearnableParametersAreTheMainPageControlsInOrder)
{
    // The first 23 entries have the same order as the destination table; resModes follows at the
    // end and is no modulation destination.
    const juce::StringArray expected { "combFrequency", "combFeedback", "combDamping", "combLowCut",
                                       "combHighCut", "combFine", "combDrive", "combSpread", "combWidth",
                                       "combMix", "resFrequency", "resDecay", "resQ", "resHarmonicity",
                                       "resDamping", "resBrightness", "resDrive", "resSpread", "resWidth",
                                       "resMix", "masterMix", "masterOutput", "combResonance", "resModes" };
    EXPECT_EQ (vellicor::learnableParameterIDs(), expected);
}

TEST (ParameterCatalogue, FreshProcessorStartsWithTheDocumentedModesAndAnEmptyMatrix)
{
    vellicor::test::ProcessorHarness harness;
    EXPECT_EQ (harness.plain ("resModes"), 3.0f);
    EXPECT_EQ (harness.plain ("limiterMode"), 1.0f);
    EXPECT_EQ (harness.plain ("driveQuality"), 1.0f); // "Clean"
    EXPECT_EQ (harness.plain ("lfo1Sync"), 1.0f);
    EXPECT_EQ (harness.plain ("wander1Sync"), 0.0f);

    // Every slot starts disabled with both choices at item 0, which for the destination is "Off",
    // so a new instance modulates nothing through the matrix.
    for (int i = 0; i < vellicor::numMatrixSlots; ++i)
    {
        EXPECT_EQ (harness.plain (vellicor::modID (i, vellicor::MatrixSetting::enabled)), 0.0f);
        EXPECT_EQ (harness.plain (vellicor::modID (i, vellicor::MatrixSetting::source)), 0.0f);
        EXPECT_EQ (harness.plain (vellicor::modID (i, vellicor::MatrixSetting::destination)), 0.0f);
    }
}

TEST (ParameterCatalogue, ChoiceRawValueIsTheItemIndexAndBoolRawValueIsZeroOrOne)
{
    vellicor::test::ProcessorHarness harness;

    auto* modes = harness.processor->parameters.getParameter ("resModes");
    for (int index = 0; index < 6; ++index)
    {
        // setValueNotifyingHost takes a normalised value from 0 to 1, so the index is converted
        // first. The raw value read back is the index again, and code may use it directly to pick
        // an item.
        modes->setValueNotifyingHost (modes->convertTo0to1 ((float) index));
        EXPECT_EQ (harness.plain ("resModes"), (float) index);
    }

    auto* sync = harness.processor->parameters.getParameter ("wander2Sync");
    // A switch snaps to the nearer end: 0.9 is stored as 1 and 0.2 as 0, so readers of the raw
    // value never meet anything in between.
    sync->setValueNotifyingHost (0.9f);
    EXPECT_EQ (harness.plain ("wander2Sync"), 1.0f);
    sync->setValueNotifyingHost (0.2f);
    EXPECT_EQ (harness.plain ("wander2Sync"), 0.0f);
}

TEST (ParameterCatalogue, ProcessorLooksUpEveryPointerOfTheAudioPath)
{
    VellicorAudioProcessor processor;
    auto& apvts = processor.parameters;

    for (size_t d = 0; d < vellicor::destinationIDs().size(); ++d)
    {
        SCOPED_TRACE (vellicor::destinationIDs()[d]);
        ASSERT_NE (processor.modulation.parameters.targets[d], nullptr);
        EXPECT_EQ (processor.modulation.parameters.targets[d]->getParameterID(), vellicor::destinationIDs()[d]);
        // The addresses are compared, not the values: the modulation must hold the very atomic
        // that the parameter state updates, or it would miss later changes.
        EXPECT_EQ (processor.modulation.parameters.targetRawValues[d], apvts.getRawParameterValue (vellicor::destinationIDs()[d]));
    }

    // Each family's pointers are indexed by its setting enum.
    for (int i = 0; i < vellicor::numLfos; ++i)
        for (int s = 0; s < vellicor::numGeneratorSettings; ++s)
            EXPECT_EQ (processor.modulation.parameters.lfos[(size_t) i][(size_t) s], apvts.getRawParameterValue (vellicor::lfoID (i, s)))
                << vellicor::lfoID (i, s);

    // LFOs and Wanders share one setting count, although the same index means different settings
    // in the two families: index 0 is the wave for an LFO and the rate for a Wander.
    for (int i = 0; i < vellicor::numWanders; ++i)
        for (int s = 0; s < vellicor::numGeneratorSettings; ++s)
            EXPECT_EQ (processor.modulation.parameters.wanders[(size_t) i][(size_t) s], apvts.getRawParameterValue (vellicor::wanderID (i, s)))
                << vellicor::wanderID (i, s);

    for (int i = 0; i < vellicor::numMatrixSlots; ++i)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ (processor.modulation.parameters.matrix[(size_t) i][(size_t) s], apvts.getRawParameterValue (vellicor::modID (i, s)))
                << vellicor::modID (i, s);

    const auto learnable = vellicor::learnableParameterIDs();
    // Both lists must have the same length before they are indexed together. Entry i then has to
    // be the parameter object of learnable ID i, so the order counts here too.
    ASSERT_EQ (processor.midiCc.learnableParameters.size(), (size_t) learnable.size());
    for (int i = 0; i < learnable.size(); ++i)
        EXPECT_EQ (processor.midiCc.learnableParameters[(size_t) i], apvts.getParameter (learnable[i]));
}
