/*
 * Checks how textual ID and value pairs become parameter values, and how the parameters are listed
 * as text. The settings tests send pairs through applySettings into a real processor, then read
 * the value back and look at the result and the collected warnings. Three outcomes are kept apart:
 * a readable value is applied silently, one out of range is clamped with a warning, and an
 * unreadable one fails the whole call. The listing test splits the text into rows and compares
 * them with the processor's own parameters.
 */
#include "ParameterListing.h"
#include "ParameterSettings.h"

#include <gtest/gtest.h>

using namespace vellicor::render;

namespace
{
// Googletest builds a new fixture for each test, so each starts from default parameter values. The
// cases inside one test share the processor and the warnings, which is why the loops clear the
// warnings first.
struct ParameterSettings : ::testing::Test
{
    // Gives the value in the parameter's own units, or an item index for a choice, not the
    // normalised 0 to 1. The ID must exist, since the lookup returns null otherwise.
    float plain (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    VellicorAudioProcessor processor;
    juce::StringArray warnings;
    std::function<void (const juce::String&)> warn = [this] (const juce::String& text) { warnings.add (text); };
};
} // namespace

TEST_F (ParameterSettings, ReadsEachKindInItsOwnTerms)
{
    // A choice takes an item index or the item's text in any case ("hard clip" selects item 4), a
    // switch takes words or digits, and a number may carry a plus sign.
    const struct
    {
        const char* id;
        const char* value;
        float expected;
    } cases[] = {
        { "combFrequency", "440", 440.0f },
        { "masterOutput", "-6.5", -6.5f },
        { "masterOutput", "+3", 3.0f },
        { "resDecay", "2.5", 2.5f },
        { "effectOrder", "1", 1.0f },
        { "resModes", "5", 5.0f },
        { "limiterMode", "Soft Clip", 3.0f },
        { "limiterMode", "hard clip", 4.0f },
        { "effectOrder", "Resonator > Comb", 1.0f },
        { "mod3Destination", "Comb Resonance", 23.0f },
        { "lfo2Sync", "off", 0.0f },
        { "wander1Sync", "true", 1.0f },
        { "mod1Enabled", "1", 1.0f },
    };

    for (const auto& c : cases)
    {
        warnings.clear();
        const auto result = applySettings (processor, { { c.id, c.value } }, warn);
        ASSERT_TRUE (result.wasOk()) << c.id << "=" << c.value << ": " << result.getErrorMessage();
        EXPECT_NEAR (plain (c.id), c.expected, 1.0e-3f) << c.id << "=" << c.value;
        EXPECT_TRUE (warnings.isEmpty()) << c.id << "=" << c.value;
    }
}

// Clamping still counts as success; the single warning is the only sign that another value was
// used. It repeats the assignment as typed, then names the value used. For a choice the limit is
// its last index, so 9 becomes 5.
TEST_F (ParameterSettings, ClampsOutOfRangeValuesAndSaysSo)
{
    const struct
    {
        const char* id;
        const char* value;
        float expected;
        const char* usedText;
    } cases[] = {
        { "combFrequency", "30000", 20000.0f, "using 20000" },
        { "combFeedback", "-150", -98.0f, "using -98" },
        { "limiterMode", "9", 5.0f, "using 5" },
        { "resModes", "-1", 0.0f, "using 0" },
        { "lfo1Sync", "2", 1.0f, "using 1" },
    };

    for (const auto& c : cases)
    {
        warnings.clear();
        ASSERT_TRUE (applySettings (processor, { { c.id, c.value } }, warn).wasOk()) << c.id;
        EXPECT_NEAR (plain (c.id), c.expected, 1.0e-3f) << c.id;
        ASSERT_EQ (warnings.size(), 1) << c.id;
        EXPECT_TRUE (warnings[0].startsWith (juce::String (c.id) + "=" + c.value + " is outside")) << warnings[0];
        EXPECT_TRUE (warnings[0].contains (c.usedText)) << warnings[0];
    }
}

TEST_F (ParameterSettings, RefusesUnknownIDsAndUnreadableValuesWithoutApplyingAnything)
{
    // IDs are case-sensitive, unlike item texts. Infinity is refused rather than clamped, and so
    // is a number followed by a unit.
    const struct
    {
        const char* id;
        const char* value;
        const char* reason;
    } cases[] = {
        { "combFreq", "440", "unknown parameter ID \"combFreq\"" },
        { "CombFrequency", "440", "unknown parameter ID" },
        { "combFrequency", "440Hz", "is not a number" },
        { "combFrequency", "", "is not a number" },
        { "combFrequency", "inf", "is not a number" },
        { "effectOrder", "1.5", "is not a whole number" },
        { "limiterMode", "Loud", "is not an item index or one of: Limiter Off, Transparent" },
        { "lfo1Sync", "maybe", "is not 0, 1, on, off, true or false" },
    };

    for (const auto& c : cases)
    {
        // A valid assignment ahead of the bad one must not be applied either.
        const auto result = applySettings (processor, { { "masterMix", "10" }, { c.id, c.value } }, warn);
        // masterMix stays at its default of 100 although its own assignment to 10 was valid, so
        // all pairs have to be checked before the first is applied.
        ASSERT_TRUE (result.failed()) << c.id << "=" << c.value;
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
        EXPECT_EQ (plain ("masterMix"), 100.0f) << c.id << "=" << c.value;
    }
}

// Naming a parameter twice is no error: the pairs take effect in order, so 880 replaces 100.
TEST_F (ParameterSettings, LaterAssignmentsOfTheSameParameterWin)
{
    ASSERT_TRUE (applySettings (processor, { { "resFrequency", "100" }, { "resFrequency", "880" } }, warn).wasOk());
    EXPECT_NEAR (plain ("resFrequency"), 880.0f, 0.01f);
}

TEST (ParameterListing, ShowsEveryParameterWithItsDefaultStepSkewAndRangeInPlainUnits)
{
    const VellicorAudioProcessor processor;
    // Without trimEnd a final line break would count as one more, empty line and upset the row
    // count below.
    const auto lines = juce::StringArray::fromLines (listParameters (processor).trimEnd());

    ASSERT_EQ (lines.size(), 1 + processor.getParameters().size());
    EXPECT_TRUE (lines[0].startsWith ("ID"));

    for (int i = 0; i < processor.getParameters().size(); ++i)
    {
        const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (processor.getParameters()[i]);
        // Row 0 is the header, hence i + 1. The space after the ID keeps an ID from matching a
        // longer one that begins with it.
        EXPECT_TRUE (lines[i + 1].startsWith (parameter->getParameterID() + " ")) << lines[i + 1];
        EXPECT_TRUE (lines[i + 1].contains (parameter->getName (64))) << lines[i + 1];
    }

    // The row after its ID, with the column padding collapsed to single spaces.
    const auto rowOf = [&] (const juce::String& id)
    {
        for (const auto& line : lines)
        {
            if (line.startsWith (id + " "))
            {
                juce::StringArray words;
                // Treating the quote as a quote character keeps item texts such as "Soft Clip" in
                // one piece, quotes included. An ID that isn't found gives an empty string, which
                // fails the comparison.
                words.addTokens (line.fromFirstOccurrenceOf (" ", false, false), " ", "\"");
                words.removeEmptyStrings();
                return words.joinIntoString (" ");
            }
        }
        return juce::String();
    };

    // A number's step ("any" when continuous) and its value at mid-travel, which shows the skew.
    EXPECT_EQ (rowOf ("combFrequency"), "Comb Frequency float 220 any 440 22 .. 20000");
    // Here mid-travel is 0, the middle of -98 to 98, so there is no skew. For combFrequency it is
    // 440, far below the arithmetic middle of 10011.
    EXPECT_EQ (rowOf ("combFeedback"), "Comb Feedback float 65 0.1 0 -98 .. 98");
    EXPECT_EQ (rowOf ("limiterMode"),
               "Output Limiter choice 1 \"Transparent\" 0 \"Limiter Off\", 1 \"Transparent\", 2 \"Punch\", "
               "3 \"Soft Clip\", 4 \"Hard Clip\", 5 \"Saturate\"");
    EXPECT_EQ (rowOf ("wander1Sync"), "Wander 1 Sync switch 0 (off) 0 (off), 1 (on)");
}
