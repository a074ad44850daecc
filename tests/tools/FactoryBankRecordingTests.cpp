#include "PresetAudition.h"
#include "processor/PluginProcessor.h"
#include "state/persistence/FactoryPresets.h"
#include "support/ProcessorHarness.h"
#include "support/RecordedAudio.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

// Every recorded factory preset plays 10 s of noise exactly as it did when the recordings were
// made: a change to the stages' arithmetic (a faster loop, a reordered sum) must not change the
// sound of a saved patch by more than a millionth of full scale. The recordings were made before
// the resonator's drive could run clean, so each preset plays with the Classic drive here. Presets
// added to the bank since have no recording and are left out by name; a recorded preset must
// still be in the bank.
namespace
{
using namespace vellicor;
using namespace vellicor::test;

constexpr double tolerance = 1.0e-6;

std::set<juce::String> recordedPresetNames (const juce::File& fixture)
{
    std::set<juce::String> names;
    const auto recordings = juce::JSON::parse (fixture);

    if (auto* object = recordings.getDynamicObject())
        for (const auto& recording : object->getProperties())
            names.insert (recording.name.toString());

    return names;
}

TEST (FactoryBankRecording, EveryRecordedPresetPlaysTenSecondsOfNoiseAsRecorded)
{
    const render::Audition audition { 48000.0, 120.0, 0.0, 512 };
    const auto input = makeNoise (2, (int) (10.0 * audition.sampleRate), 11, 0.25f);
    const auto stateType = VellicorAudioProcessor().parameters.state.getType();
    const auto fixture = juce::File (VELLICOR_TOOLS_FIXTURES).getChildFile ("factory-bank-noise.json");
    const auto recorded = recordedPresetNames (fixture);
    ASSERT_FALSE (recorded.empty()) << "no recordings in " << fixture.getFullPathName();

    std::set<juce::String> inBank;
    for (const auto& design : factoryPresetDesigns())
        inBank.insert (design.name);

    for (const auto& name : recorded)
        EXPECT_EQ (inBank.count (name), 1u) << "the recorded preset \"" << name << "\" is missing from the bank";

    for (const auto& design : factoryPresetDesigns())
    {
        if (recorded.count (design.name) == 0)
        {
            std::cout << "not recorded, left out: " << design.name << "\n";
            continue;
        }

        SCOPED_TRACE (design.name);
        auto classic = design;
        classic.settings.push_back ({ "driveQuality", 0.0f });
        const auto bytes = factoryPresetBytes (classic, stateType, vellicor::PluginState::currentVersion);
        const auto heard = render::auditionPreset (bytes, input, audition);
        ASSERT_TRUE (heard.applied);

        const auto difference = compareWithRecording (fixture, design.name, heard.output, { 12000, 16, 48000 });
        EXPECT_EQ (difference.problem, juce::String());
        EXPECT_LE (difference.largest, tolerance) << "largest difference at " << difference.where;
    }
}
} // namespace
