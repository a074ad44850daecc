#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <vector>

// The catalogue is the contract with every host project and preset: IDs, names, ranges, defaults
// and the registration order must stay exactly as listed here. The expected catalogue is written
// out as data below (families expanded from their row templates) and compared in one pass.

namespace
{
enum class Kind
{
    floating,
    choice,
    boolean
};

struct ExpectedParameter
{
    juce::String id;
    juce::String name;
    Kind kind = Kind::floating;
    float start = 0.0f, end = 1.0f, interval = 0.0f, skew = 1.0f;
    float defaultValue = 0.0f; // plain value; the item index for choices, 0 or 1 for bools
    juce::StringArray choices;
};

ExpectedParameter floating (juce::String id, juce::String name, float start, float end, float interval,
                            float skew, float defaultValue)
{
    return { std::move (id), std::move (name), Kind::floating, start, end, interval, skew, defaultValue, {} };
}

ExpectedParameter choice (juce::String id, juce::String name, juce::StringArray items, int defaultIndex)
{
    return { std::move (id), std::move (name), Kind::choice, 0.0f, 1.0f, 0.0f, 1.0f, (float) defaultIndex, std::move (items) };
}

ExpectedParameter boolean (juce::String id, juce::String name, bool defaultOn)
{
    return { std::move (id), std::move (name), Kind::boolean, 0.0f, 1.0f, 0.0f, 1.0f, defaultOn ? 1.0f : 0.0f, {} };
}

const juce::StringArray lfoWaves { "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "S&H", "Smooth Random" };
const juce::StringArray lfoDivisions { "1/1", "1/1T", "1/2", "1/2T", "1/4", "1/4T", "1/8", "1/8T",
                                       "1/16", "1/16T", "1/32", "1/32T", "1/64", "1/64T", "2 bars", "4 bars" };
const juce::StringArray wanderDivisions { "1/64", "1/64T", "1/32", "1/32T", "1/16", "1/16T", "1/8",
                                          "1/8T", "1/4", "1/4T", "1/2", "1/2T", "1/1", "1/1T",
                                          "1 bar", "2 bars", "4 bars", "8 bars", "16 bars", "32 bars", "64 bars" };
const juce::StringArray sources { "Off", "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Wander 1", "Wander 2",
                                  "Wander 3", "Wander 4", "Mod Wheel", "Velocity", "Aftertouch", "Input Env" };
const juce::StringArray destinations { "Off", "Comb Frequency", "Comb Feedback", "Comb Damping",
                                       "Comb Low Cut", "Comb High Cut", "Comb Fine Tune", "Comb Drive",
                                       "Comb Spread", "Comb Width", "Comb Mix", "Resonator Frequency",
                                       "Resonator Decay", "Resonator Q", "Resonator Harmonicity",
                                       "Resonator Damping", "Resonator Brightness", "Resonator Drive",
                                       "Resonator Spread", "Resonator Width", "Resonator Mix",
                                       "Master Mix", "Master Output", "Comb Resonance" };

// One generator setting: the member of family n gets the ID prefix + n + suffix and the name
// "<Family> n" + name suffix.
struct FamilyRow
{
    const char* suffix;
    const char* nameSuffix;
    ExpectedParameter shape; // id and name are filled in per member
};

ExpectedParameter member (const FamilyRow& row, const juce::String& idPrefix, const juce::String& namePrefix, int n)
{
    auto p = row.shape;
    p.id = idPrefix + juce::String (n) + row.suffix;
    p.name = namePrefix + " " + juce::String (n) + row.nameSuffix;
    return p;
}

const std::vector<FamilyRow> lfoRows {
    { "Wave", " Wave", choice ({}, {}, lfoWaves, 0) },
    { "Rate", " Rate", floating ({}, {}, 0.01f, 20.0f, 0.001f, 0.18690357f, 0.5f) },
    { "Sync", " Sync", boolean ({}, {}, true) },
    { "Division", " Division", choice ({}, {}, lfoDivisions, 4) },
    { "Phase", " Phase", floating ({}, {}, 0.0f, 360.0f, 1.0f, 1.0f, 0.0f) },
    { "Unipolar", " Unipolar", boolean ({}, {}, true) },
    { "Retrigger", " Retrigger", boolean ({}, {}, true) },
    { "Fade", " Fade In", floating ({}, {}, 0.0f, 10.0f, 0.01f, 0.30102998f, 0.0f) },
};

const std::vector<FamilyRow> wanderRows {
    { "Rate", " Rate", floating ({}, {}, 0.005f, 2.0f, 0.001f, 0.21126667f, 0.08f) },
    { "Sync", " Sync", boolean ({}, {}, false) },
    { "Division", " Period", choice ({}, {}, wanderDivisions, 15) },
    { "Feel", " Feel", floating ({}, {}, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f) },
    { "Smooth", " Smooth", floating ({}, {}, 0.0f, 100.0f, 0.1f, 1.0f, 80.0f) },
    { "Range", " Range", floating ({}, {}, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f) },
    { "Unipolar", " Unipolar", boolean ({}, {}, true) },
    { "Retrigger", " Retrigger", boolean ({}, {}, true) },
};

const std::vector<FamilyRow> matrixRows {
    { "Enabled", " Enabled", boolean ({}, {}, false) },
    { "Source", " Source", choice ({}, {}, sources, 0) },
    { "Destination", " Destination", choice ({}, {}, destinations, 0) },
    { "Depth", " Depth", floating ({}, {}, -100.0f, 100.0f, 0.1f, 1.0f, 0.0f) },
};

const FamilyRow offsetRow { "Offset", " Offset", floating ({}, {}, -100.0f, 100.0f, 0.1f, 1.0f, 0.0f) };

// The full catalogue in registration order.
std::vector<ExpectedParameter> expectedCatalogue()
{
    std::vector<ExpectedParameter> list {
        floating ("combFrequency", "Comb Frequency", 22.0f, 20000.0f, 0.0f, 0.17925113f, 220.0f),
        floating ("combFeedback", "Comb Feedback", -98.0f, 98.0f, 0.1f, 1.0f, 65.0f),
        floating ("combDamping", "Comb Damping", 0.0f, 100.0f, 0.1f, 1.0f, 25.0f),
        floating ("combLowCut", "Comb Low Cut", 10.0f, 2000.0f, 0.0f, 0.20707065f, 20.0f),
        floating ("combHighCut", "Comb High Cut", 500.0f, 20000.0f, 0.0f, 0.54765397f, 18000.0f),
        floating ("combFine", "Comb Fine Tune", -100.0f, 100.0f, 0.1f, 1.0f, 0.0f),
        floating ("combDrive", "Comb Drive", 0.0f, 12.0f, 0.1f, 1.0f, 0.0f),
        floating ("combSpread", "Comb Spread", 0.0f, 100.0f, 0.1f, 1.0f, 0.0f),
        floating ("combWidth", "Comb Width", 0.0f, 200.0f, 0.1f, 1.0f, 100.0f),
        floating ("combMix", "Comb Mix", 0.0f, 100.0f, 0.1f, 1.0f, 100.0f),
        floating ("resFrequency", "Resonator Frequency", 22.0f, 20000.0f, 0.0f, 0.17925113f, 220.0f),
        floating ("resDecay", "Resonator Decay", 0.01f, 10.0f, 0.001f, 0.27318224f, 1.2f),
        floating ("resQ", "Resonator Q", 0.25f, 4.0f, 0.001f, 0.43067655f, 1.0f),
        floating ("resHarmonicity", "Resonator Harmonicity", -100.0f, 100.0f, 0.1f, 1.0f, 0.0f),
        floating ("resDamping", "Resonator Damping", 0.0f, 100.0f, 0.1f, 1.0f, 35.0f),
        floating ("resBrightness", "Resonator Brightness", 0.0f, 100.0f, 0.1f, 1.0f, 55.0f),
        floating ("resDrive", "Resonator Drive", 0.0f, 24.0f, 0.1f, 1.0f, 0.0f),
        floating ("resSpread", "Resonator Spread", 0.0f, 100.0f, 0.1f, 1.0f, 0.0f),
        floating ("resWidth", "Resonator Width", 0.0f, 200.0f, 0.1f, 1.0f, 100.0f),
        floating ("resMix", "Resonator Mix", 0.0f, 100.0f, 0.1f, 1.0f, 100.0f),
        floating ("masterMix", "Master Mix", 0.0f, 100.0f, 0.1f, 1.0f, 100.0f),
        floating ("masterOutput", "Master Output", -24.0f, 12.0f, 0.1f, 1.0f, 0.0f),
        choice ("resModes", "Resonator Modes", { "1", "2", "3", "4", "6", "8" }, 3),
        choice ("effectOrder", "Effect Order", { "Comb > Resonator", "Resonator > Comb" }, 0),
        choice ("frequencyDisplay", "Frequency Display", { "Hz", "Note" }, 0),
    };

    for (int n = 1; n <= 4; ++n)
        for (const auto& row : lfoRows)
            list.push_back (member (row, "lfo", "LFO", n));

    for (int n = 1; n <= 4; ++n)
        for (const auto& row : wanderRows)
            list.push_back (member (row, "wander", "Wander", n));

    for (int n = 1; n <= 24; ++n)
        for (const auto& row : matrixRows)
            list.push_back (member (row, "mod", "Mod", n));

    list.push_back (floating ("combResonance", "Comb Resonance", 0.0f, 100.0f, 0.1f, 1.0f, 0.0f));

    for (int n = 1; n <= 4; ++n)
        list.push_back (member (offsetRow, "lfo", "LFO", n));

    for (int n = 1; n <= 4; ++n)
        list.push_back (member (offsetRow, "wander", "Wander", n));

    list.push_back (choice ("limiterMode", "Output Limiter",
                            { "Limiter Off", "Transparent", "Punch", "Soft Clip", "Hard Clip", "Saturate" }, 1));
    list.push_back (boolean ("combKeyTrack", "Comb Key Tracking", false));
    list.push_back (boolean ("resKeyTrack", "Resonator Key Tracking", false));
    list.push_back (floating ("keyGlide", "Key Glide", 0.0f, 2000.0f, 1.0f, 0.30102998f, 0.0f));
    list.push_back (floating ("keyBendRange", "Pitch Bend Range", 0.0f, 24.0f, 1.0f, 1.0f, 2.0f));
    list.push_back (floating ("keyTranspose", "Key Transpose", -24.0f, 24.0f, 1.0f, 1.0f, 0.0f));
    return list;
}

void expectMatches (const ExpectedParameter& expected, juce::RangedAudioParameter& parameter, float rawValue)
{
    EXPECT_EQ (parameter.getParameterID(), expected.id);
    EXPECT_EQ (parameter.getName (1024), expected.name);
    EXPECT_EQ (parameter.getVersionHint(), 1);
    EXPECT_TRUE (parameter.getLabel().isEmpty());
    EXPECT_TRUE (parameter.isAutomatable());
    EXPECT_FALSE (parameter.isMetaParameter());
    EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);

    switch (expected.kind)
    {
        case Kind::floating:
        {
            auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (&parameter);
            ASSERT_NE (floatParameter, nullptr) << "expected a float parameter";
            const auto& range = floatParameter->range;
            EXPECT_FLOAT_EQ (range.start, expected.start);
            EXPECT_FLOAT_EQ (range.end, expected.end);
            EXPECT_FLOAT_EQ (range.interval, expected.interval);
            EXPECT_NEAR (range.skew, expected.skew, 1.0e-6f);
            EXPECT_FALSE (range.symmetricSkew);
            EXPECT_NEAR (range.convertFrom0to1 (parameter.getDefaultValue()), expected.defaultValue,
                         1.0e-4f * juce::jmax (1.0f, std::abs (expected.defaultValue)));
            EXPECT_NEAR (rawValue, expected.defaultValue, 1.0e-4f * juce::jmax (1.0f, std::abs (expected.defaultValue)));
            break;
        }
        case Kind::choice:
        {
            auto* choiceParameter = dynamic_cast<juce::AudioParameterChoice*> (&parameter);
            ASSERT_NE (choiceParameter, nullptr) << "expected a choice parameter";
            EXPECT_EQ (choiceParameter->choices, expected.choices);
            EXPECT_EQ (choiceParameter->getIndex(), (int) expected.defaultValue);
            EXPECT_EQ (rawValue, expected.defaultValue) << "a choice's raw value is its item index";
            break;
        }
        case Kind::boolean:
        {
            auto* boolParameter = dynamic_cast<juce::AudioParameterBool*> (&parameter);
            ASSERT_NE (boolParameter, nullptr) << "expected a bool parameter";
            EXPECT_EQ (boolParameter->get(), expected.defaultValue > 0.5f);
            EXPECT_EQ (rawValue, expected.defaultValue);
            break;
        }
    }
}
} // namespace

TEST (ParameterCatalogue, HoldsAllParametersInRegistrationOrder)
{
    VellicorAudioProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 200);

    const auto idAt = [&] (int i) { return dynamic_cast<juce::RangedAudioParameter*> (params[i])->getParameterID(); };
    EXPECT_EQ (idAt (0), "combFrequency");
    EXPECT_EQ (idAt (25), "lfo1Wave");
    EXPECT_EQ (idAt (194), "limiterMode");
}

TEST (ParameterCatalogue, EveryParameterMatchesTheCatalogueAtItsIndex)
{
    VellicorAudioProcessor processor;
    const auto expected = expectedCatalogue();
    const auto& params = processor.getParameters();
    ASSERT_EQ (expected.size(), 200u);
    ASSERT_EQ ((size_t) params.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE ("index " + std::to_string (i) + " (" + expected[i].id.toStdString() + ")");
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterIndex(), (int) i);

        auto* raw = processor.parameters.getRawParameterValue (expected[i].id);
        ASSERT_NE (raw, nullptr) << "no parameter with this ID in the value tree state";
        expectMatches (expected[i], *parameter, raw->load());
    }
}

TEST (ParameterCatalogue, FamilyIdsAreComposedFromPrefixOneBasedNumberAndSuffix)
{
    EXPECT_EQ (vellicor::lfoID (0, "Wave"), "lfo1Wave");
    EXPECT_EQ (vellicor::lfoID (0, "Rate"), "lfo1Rate");
    EXPECT_EQ (vellicor::lfoID (3, "Offset"), "lfo4Offset");
    EXPECT_EQ (vellicor::wanderID (1, "Division"), "wander2Division");
    EXPECT_EQ (vellicor::wanderID (3, "Offset"), "wander4Offset");
    EXPECT_EQ (vellicor::modID (0, "Source"), "mod1Source");
    EXPECT_EQ (vellicor::modID (9, "Depth"), "mod10Depth");
    EXPECT_EQ (vellicor::modID (23, "Enabled"), "mod24Enabled");

    VellicorAudioProcessor processor;
    EXPECT_EQ (processor.parameters.getParameter (vellicor::wanderID (1, "Division"))->getName (100), "Wander 2 Period");
    EXPECT_EQ (processor.parameters.getParameter (vellicor::lfoID (2, "Fade"))->getName (100), "LFO 3 Fade In");
}

TEST (ParameterCatalogue, GeneratorSettingSuffixTablesListEachGeneratorsSettings)
{
    const std::vector<juce::String> lfo (vellicor::lfoSettingSuffixes.begin(), vellicor::lfoSettingSuffixes.end());
    const std::vector<juce::String> wander (vellicor::wanderSettingSuffixes.begin(), vellicor::wanderSettingSuffixes.end());

    EXPECT_EQ (lfo, (std::vector<juce::String> { "Wave", "Rate", "Sync", "Division", "Phase", "Unipolar",
                                                 "Retrigger", "Fade", "Offset" }));
    EXPECT_EQ (wander, (std::vector<juce::String> { "Rate", "Sync", "Division", "Feel", "Smooth", "Range",
                                                    "Unipolar", "Retrigger", "Offset" }));
}

TEST (ParameterCatalogue, DestinationTableFollowsTheDestinationItems)
{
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

    EXPECT_EQ (destination->choices[23], "Comb Resonance");
    EXPECT_EQ (juce::String (vellicor::destinationIDs()[22]), "combResonance");
}

TEST (ParameterCatalogue, MidiLearnableParametersAreTheMainPageControlsInOrder)
{
    const juce::StringArray expected { "combFrequency", "combFeedback", "combDamping", "combLowCut",
                                       "combHighCut", "combFine", "combDrive", "combSpread", "combWidth",
                                       "combMix", "resFrequency", "resDecay", "resQ", "resHarmonicity",
                                       "resDamping", "resBrightness", "resDrive", "resSpread", "resWidth",
                                       "resMix", "masterMix", "masterOutput", "combResonance", "resModes" };
    EXPECT_EQ (vellicor::learnableParameterIDs(), expected);
}

TEST (ParameterCatalogue, SkewedRangesPutTheirCentreValueAtHalfTravel)
{
    struct Case
    {
        const char* id;
        float centre;
    };
    const Case cases[] {
        { "combFrequency", 440.0f }, { "resFrequency", 440.0f }, { "combLowCut", 80.0f },
        { "combHighCut", 6000.0f }, { "resDecay", 0.8f }, { "resQ", 1.0f },
        { "lfo1Rate", 0.5f }, { "lfo4Fade", 1.0f }, { "wander1Rate", 0.08f }, { "wander3Rate", 0.08f },
    };

    VellicorAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto* parameter = processor.parameters.getParameter (c.id);
        ASSERT_NE (parameter, nullptr);
        EXPECT_NEAR (parameter->convertFrom0to1 (0.5f), c.centre, c.centre * 1.0e-3f);
    }
}

TEST (ParameterCatalogue, FreshProcessorStartsWithTheDocumentedModesAndAnEmptyMatrix)
{
    vellicor::test::ProcessorHarness harness;
    EXPECT_EQ (harness.plain ("resModes"), 3.0f);
    EXPECT_EQ (harness.plain ("limiterMode"), 1.0f);
    EXPECT_EQ (harness.plain ("lfo1Sync"), 1.0f);
    EXPECT_EQ (harness.plain ("wander1Sync"), 0.0f);

    for (int i = 0; i < vellicor::numMatrixSlots; ++i)
    {
        EXPECT_EQ (harness.plain (vellicor::modID (i, "Enabled")), 0.0f);
        EXPECT_EQ (harness.plain (vellicor::modID (i, "Source")), 0.0f);
        EXPECT_EQ (harness.plain (vellicor::modID (i, "Destination")), 0.0f);
    }
}

TEST (ParameterCatalogue, ChoiceRawValueIsTheItemIndexAndBoolRawValueIsZeroOrOne)
{
    vellicor::test::ProcessorHarness harness;

    auto* modes = harness.processor->parameters.getParameter ("resModes");
    for (int index = 0; index < 6; ++index)
    {
        modes->setValueNotifyingHost (modes->convertTo0to1 ((float) index));
        EXPECT_EQ (harness.plain ("resModes"), (float) index);
    }

    auto* sync = harness.processor->parameters.getParameter ("wander2Sync");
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
        EXPECT_EQ (processor.modulation.parameters.targetRawValues[d], apvts.getRawParameterValue (vellicor::destinationIDs()[d]));
    }

    for (int i = 0; i < vellicor::numLfos; ++i)
        for (size_t s = 0; s < vellicor::lfoSettingSuffixes.size(); ++s)
            EXPECT_EQ (processor.modulation.parameters.lfos[(size_t) i][s], apvts.getRawParameterValue (vellicor::lfoID (i, vellicor::lfoSettingSuffixes[s])))
                << vellicor::lfoID (i, vellicor::lfoSettingSuffixes[s]);

    for (int i = 0; i < vellicor::numWanders; ++i)
        for (size_t s = 0; s < vellicor::wanderSettingSuffixes.size(); ++s)
            EXPECT_EQ (processor.modulation.parameters.wanders[(size_t) i][s], apvts.getRawParameterValue (vellicor::wanderID (i, vellicor::wanderSettingSuffixes[s])))
                << vellicor::wanderID (i, vellicor::wanderSettingSuffixes[s]);

    const char* slotSuffixes[] { "Enabled", "Source", "Destination", "Depth" };
    for (int i = 0; i < vellicor::numMatrixSlots; ++i)
        for (size_t s = 0; s < 4; ++s)
            EXPECT_EQ (processor.modulation.parameters.matrix[(size_t) i][s], apvts.getRawParameterValue (vellicor::modID (i, slotSuffixes[s])))
                << vellicor::modID (i, slotSuffixes[s]);

    const auto learnable = vellicor::learnableParameterIDs();
    ASSERT_EQ (processor.midiCc.learnableParameters.size(), (size_t) learnable.size());
    for (int i = 0; i < learnable.size(); ++i)
        EXPECT_EQ (processor.midiCc.learnableParameters[(size_t) i], apvts.getParameter (learnable[i]));
}
