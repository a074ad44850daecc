/*
 * Checks the text functions behind the knob readouts, without an editor or a processor: numbers
 * and notes formatted for display, and typed or stored text parsed back. The parsers return an
 * empty optional for text they refuse, and clamping to a knob's range is left to the caller.
 * parsePlainEntry reads a leading number and tolerates text after it, while parseDecimal wants the
 * whole text to be the number.
 */
#include "editor/controls/ParameterText.h"
#include "editor/shell/PluginEditor.h"

#include <gtest/gtest.h>

namespace
{
using namespace vellicor;

TEST (FrequencyAsNote, NamesTheNearestNoteWithCents)
{
    // Cents run from -50 to +50 around the nearest note: 452.8 Hz is 49.6 cents above A4 and stays
    // A4+50c. Zero and negative input has no pitch and gives dashes.
    const std::pair<double, const char*> cases[] {
        { 440.0, "A4+0c" },    { 220.0, "A3+0c" },   { 22.0, "F0+14c" },      { 1000.0, "B5+21c" },
        { 20000.0, "D#10+8c" }, { 261.6256, "C4+0c" }, { 452.8, "A4+50c" },  { 427.5, "A4-50c" },
        { 8.1758, "C-1+0c" },  { 7.7169, "B-2+0c" },   { 0.5, "C-5-38c" },   { 0.0, "--" },   { -50.0, "--" },
    };

    for (const auto& [hertz, text] : cases)
        EXPECT_EQ (vellicor::frequencyAsNote (hertz), text) << hertz;
}

TEST (KnobReadout, ChoosesDecimalsByMagnitude)
{
    // Two decimals below 10, one below 1000, and from there none for whole numbers: 9.50, 440.0,
    // 1000, but 1234.5. The sign does not count, so -24 gets one decimal.
    const std::tuple<double, const char*, const char*> cases[] {
        { 440.0, " Hz", "440.0 Hz" }, { 1000.0, " Hz", "1000 Hz" }, { 1234.5, " Hz", "1234.5 Hz" },
        { 20000.0, " Hz", "20000 Hz" }, { 9.5, " s", "9.50 s" },   { 4.0, " s", "4.00 s" },
        { 65.0, " %", "65.0 %" },     { -3.0, " dB", "-3.00 dB" }, { -24.0, " dB", "-24.0 dB" },
        { 1.0, "", "1.00" },
    };

    for (const auto& [value, suffix, text] : cases)
        EXPECT_EQ (formatKnobValue (value, suffix, false), text) << value;

    EXPECT_EQ (formatKnobValue (440.0, " Hz", true), "A4+0c");
}

// The resonator's readout while a chord sounds: every note when the readout has room for it, else
// the lowest note and the count of the others. Here the readout holds `room` characters.
TEST (ChordReadout, NamesTheNotesOrTheLowestAndTheCount)
{
    const struct
    {
        std::vector<float> notes;
        int room;
        const char* text;
    } cases[] {
        { { 48.0f, 52.0f, 55.0f }, 12, "C3 E3 G3" },
        { { 55.0f, 48.0f, 52.0f }, 12, "C3 E3 G3" },           // named lowest first whatever the order given
        { { 48.0f, 52.0f, 55.0f }, 7, "C3 +2" },                // too long for the room
        { { 49.0f, 53.0f, 56.0f, 60.0f }, 20, "C#3 F3 G#3 C4" }, // sharps, and the octave turns at C
        { { 48.0f, 52.0f, 55.0f, 59.0f, 62.0f }, 10, "C3 +4" },
        { { 57.0f }, 1, "A3" },                                 // one note is named even when cramped
        { { 47.6f, 52.4f }, 12, "C3 E3" },                      // bent notes read as the nearest ones
        { { 12.0f, 0.0f }, 20, "C-1 C0" },                      // transposed to the bottom of the range
        { {}, 12, "" },
    };

    for (const auto& c : cases)
    {
        // The function under test asks this callback whether a text fits. C3 E3 G3 has 8
        // characters, so it passes with room 12 and falls back to C3 +2 with room 7.
        const auto fits = [&c] (const juce::String& text) { return text.length() <= c.room; };
        EXPECT_EQ (chordReadoutText (c.notes, fits), c.text) << c.text;
    }
}

TEST (SuffixForParam, FirstMatchingWordWins)
{
    // The unit is derived from words in the parameter id, so renaming an id can change its unit.
    const std::pair<const char*, const char*> cases[] {
        { "combFrequency", " Hz" }, { "combLowCut", " Hz" },   { "combHighCut", " Hz" }, { "combFeedback", " %" },
        { "resDamping", " %" },     { "masterMix", " %" },     { "resBrightness", " %" }, { "combResonance", " %" },
        { "lfo1Offset", " %" },     { "wander2Feel", " %" },   { "combFine", " ct" },     { "combDrive", " dB" },
        { "masterOutput", " dB" },  { "resDecay", " s" },      { "lfo3Fade", " s" },      { "lfo1Rate", " Hz" },
        { "lfo2Phase", " deg" },    { "resQ", "" },            { "resModes", "" },        { "limiterMode", "" },
    };

    for (const auto& [id, suffix] : cases)
        EXPECT_EQ (unitSuffixOf (id), suffix) << id;
}

// Typed text on a frequency knob, before the knob clamps it to its range.
TEST (FrequencyEntry, AcceptsNoteNamesCentsAndHertz)
{
    // The minus in C-1 belongs to the octave, while in a4-12.5C it starts the cents. Text after a
    // number is ignored, so 2k is 2 and not 2000.
    const std::pair<const char*, double> valid[] {
        { "g2", 97.9989 },     { "G2", 97.9989 },   { "A", 27.5 },        { "Bb3", 233.0819 }, { "A#3", 233.0819 },
        { "A4+50c", 452.8929 }, { "A4+50", 452.8929 }, { "a4-12.5C", 436.8345 }, { "C-1", 8.1758 }, { "C5", 523.2511 },
        { " a 4 ", 440.0 },    { "440", 440.0 },    { "440 Hz", 440.0 },  { "1 000", 1000.0 }, { "2k", 2.0 },
        { "30000", 30000.0 },  { "5", 5.0 },        { "1e3", 1000.0 },
    };

    for (const auto& [text, hertz] : valid)
    {
        const auto parsed = parseFrequencyEntry (text);
        ASSERT_TRUE (parsed.has_value()) << text;
        EXPECT_NEAR (*parsed, hertz, 1.0e-3) << text;
    }

    // A sign after a note needs a number of cents, and inf and nan are refused although C's strtod
    // would read them.
    for (const auto* text : { "A4+", "A4x", "H4", "abc", "", "   ", "A4+5.0.1c", "-", "inf", "nan" })
        EXPECT_FALSE (parseFrequencyEntry (text).has_value()) << text;
}

TEST (PlainEntry, ReadsTheLeadingNumber)
{
    // An exponent far below the range of a double gives 0. Far above it the text is refused,
    // unlike in parseDecimal, which returns infinity.
    const std::pair<const char*, double> valid[] {
        { "-3 dB", -3.0 }, { "50%", 50.0 }, { " 12.5 ", 12.5 }, { "+7", 7.0 }, { ".5", 0.5 }, { "65.", 65.0 },
        { "1e-800000056000000 Hz", 0.0 },
    };

    for (const auto& [text, value] : valid)
    {
        const auto parsed = parsePlainEntry (text);
        ASSERT_TRUE (parsed.has_value()) << text;
        EXPECT_DOUBLE_EQ (*parsed, value) << text;
    }

    for (const auto* text : { "", "dB", "- 3", "abc", "1e800000056000000" })
        EXPECT_FALSE (parsePlainEntry (text).has_value()) << text;
}

// Stored values are read with this: the whole text a number, exponents of any length defined.
TEST (DecimalText, ReadsWholeNumbersExactlyAndBeyondTheRangeOfADouble)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> valid[] {
        { "0.1", 0.1 },        { "-98", -98.0 },    { "+2.5e3", 2500.0 },    { "1E-2", 0.01 },
        { "-1e999", -infinity }, { "1e800000056000000000", infinity }, { "5e-800000056000000000", 0.0 },
    };

    for (const auto& [text, value] : valid)
    {
        const auto parsed = parseDecimal (text);
        ASSERT_TRUE (parsed.has_value()) << text;
        // Compared exactly, because 0.1 has to become the same double as the literal and infinity
        // has no useful tolerance.
        EXPECT_EQ (*parsed, value) << text;
    }

    // Spaces around the number, which parsePlainEntry accepts, are refused here.
    for (const auto* text : { "", " 1", "1 ", "1-2", "nan", "inf", "0x10", "e5", "." })
        EXPECT_FALSE (parseDecimal (text).has_value()) << text;
}

TEST (ChoiceEntry, MatchesTextOrNumber)
{
    const juce::StringArray modes { "1", "2", "3", "4", "6", "8" };
    const juce::StringArray named { "Off", "Sine" };

    // The result is the position in the list, not the number shown: 6 stands at position 4. 6.0
    // matches by value, and sine matches without regard to case.
    EXPECT_EQ (findChoiceForEntry (modes, "6"), 4);
    EXPECT_EQ (findChoiceForEntry (modes, "6.0"), 4);
    EXPECT_EQ (findChoiceForEntry (modes, " 8 "), 5);
    EXPECT_EQ (findChoiceForEntry (modes, "5"), std::nullopt);
    EXPECT_EQ (findChoiceForEntry (modes, "six"), std::nullopt);
    EXPECT_EQ (findChoiceForEntry (named, "sine"), 1);
}
} // namespace
