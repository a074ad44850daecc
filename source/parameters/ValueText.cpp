#include "parameters/ValueText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace vellicor
{
namespace
{
bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

// The value of text already known to spell a decimal number, rounded correctly and read with a
// full stop for the decimal point whatever locale the host runs in. However many digits the
// exponent has, the reading stays defined: a magnitude too large gives an infinity, too small zero.
double decimalValueOf (const juce::String& number)
{
    static const locale_t standardNotation = newlocale (LC_ALL_MASK, "C", locale_t {});
    return strtod_l (number.toRawUTF8(), nullptr, standardNotation);
}

// Reads [sign] digits [. digits] [e [sign] digits] from position `pos`; at least one mantissa
// digit is required. Returns the number, possibly infinite, and advances `pos` past it.
std::optional<double> readDecimal (const juce::String& text, int& pos)
{
    const int length = text.length();
    int end = pos;

    if (end < length && (text[end] == '+' || text[end] == '-'))
        ++end;

    int digits = 0;
    while (end < length && isDigit (text[end]))
        ++end, ++digits;

    if (end < length && text[end] == '.')
    {
        ++end;
        while (end < length && isDigit (text[end]))
            ++end, ++digits;
    }

    if (digits == 0)
        return std::nullopt;

    if (end < length && (text[end] == 'e' || text[end] == 'E'))
    {
        int exponentEnd = end + 1;
        if (exponentEnd < length && (text[exponentEnd] == '+' || text[exponentEnd] == '-'))
            ++exponentEnd;

        if (exponentEnd < length && isDigit (text[exponentEnd]))
        {
            while (exponentEnd < length && isDigit (text[exponentEnd]))
                ++exponentEnd;
            end = exponentEnd;
        }
    }

    const double value = decimalValueOf (text.substring (pos, end));
    pos = end;
    return value;
}

// A finite number read as readDecimal reads it; `pos` moves only past a finite one.
std::optional<double> readNumber (const juce::String& text, int& pos)
{
    int end = pos;
    const auto value = readDecimal (text, end);

    if (! value.has_value() || ! std::isfinite (*value))
        return std::nullopt;

    pos = end;
    return value;
}

std::optional<int> semitoneOfLetter (juce::juce_wchar letter)
{
    switch (letter)
    {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default:  return std::nullopt;
    }
}

// A note name in upper case without blanks: letter, accidental, octave, cents.
std::optional<double> parseNoteName (const juce::String& t, int semitone)
{
    const int length = t.length();
    int pos = 1;

    if (pos < length && t[pos] == '#')
        ++semitone, ++pos;
    else if (pos < length && t[pos] == 'B')
        --semitone, ++pos;

    // Without an octave the letter names octave 0, so "A" alone is 27.5 Hz.
    int octaveTerm = 12;
    const bool negativeOctave = pos + 1 < length && t[pos] == '-' && isDigit (t[pos + 1]);
    const int octaveStart = negativeOctave ? pos + 1 : pos;
    int octaveEnd = octaveStart;

    while (octaveEnd < length && isDigit (t[octaveEnd]))
        ++octaveEnd;

    if (octaveEnd > octaveStart)
    {
        const int octave = t.substring (octaveStart, octaveEnd).getIntValue();
        octaveTerm = ((negativeOctave ? -octave : octave) + 1) * 12;
        pos = octaveEnd;
    }

    double cents = 0.0;

    if (pos < length && (t[pos] == '+' || t[pos] == '-'))
    {
        int runEnd = pos + 1;
        while (runEnd < length && (isDigit (t[runEnd]) || t[runEnd] == '.'))
            ++runEnd;

        int numberPos = pos;
        const auto value = readNumber (t.substring (0, runEnd), numberPos);

        if (! value.has_value() || numberPos != runEnd)
            return std::nullopt;

        cents = *value;
        pos = runEnd;

        if (pos < length && t[pos] == 'C')
            ++pos;
    }

    if (pos != length)
        return std::nullopt;

    const double hertz = 440.0 * std::pow (2.0, (cents / 100.0 + octaveTerm + semitone - 69) / 12.0);

    if (! std::isfinite (hertz) || hertz <= 0.0)
        return std::nullopt;

    return hertz;
}
} // namespace

juce::String frequencyAsNote (double hertz)
{
    if (! (hertz > 0.0) || ! std::isfinite (hertz))
        return "--";

    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    const double n = std::log2 (hertz / 440.0) * 12.0 + 69.0;
    const int note = (int) std::round (n);
    const int cents = (int) std::round ((n - note) * 100.0);
    // Octaves count down through zero too: MIDI note -1 is B-2, not B-1.
    const int octave = (int) std::floor (note / 12.0) - 1;

    return juce::String (names[((note % 12) + 12) % 12]) + juce::String (octave)
         + (cents >= 0 ? "+" : "") + juce::String (cents) + "c";
}

std::optional<double> parseDecimal (const juce::String& text)
{
    int end = 0;
    const auto value = readDecimal (text, end);
    return end == text.length() ? value : std::nullopt;
}

std::optional<double> parseLeadingNumber (const juce::String& text)
{
    int pos = 0;
    return readNumber (text, pos);
}

std::optional<double> parseFrequencyEntry (const juce::String& text)
{
    const auto t = text.trim().toUpperCase().removeCharacters (" \t\r\n");

    if (t.isEmpty())
        return std::nullopt;

    if (const auto semitone = semitoneOfLetter (t[0]))
        return parseNoteName (t, *semitone);

    return parseLeadingNumber (t);
}

std::optional<double> parsePlainEntry (const juce::String& text)
{
    return parseLeadingNumber (text.trim());
}

std::optional<int> findChoiceForEntry (const juce::StringArray& choices, const juce::String& text)
{
    const auto t = text.trim();

    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].equalsIgnoreCase (t))
            return i;

    const auto number = parseLeadingNumber (t);

    if (! number.has_value())
        return std::nullopt;

    for (int i = 0; i < choices.size(); ++i)
    {
        const auto choiceNumber = parseLeadingNumber (choices[i].trim());
        if (choiceNumber.has_value() && std::abs (*choiceNumber - *number) <= 0.0001)
            return i;
    }

    return std::nullopt;
}

//==================================================================================================
namespace
{
// A number with a fixed count of decimals; a value that rounds to zero is written "0", never "-0".
juce::String fixed (double value, int decimals)
{
    const double step = std::pow (10.0, -decimals);
    return juce::String (std::abs (value) < 0.5 * step ? 0.0 : value, decimals);
}

// One decimal, left out when it is zero: "65", "65.5".
juce::String tenths (double value)
{
    const auto text = fixed (value, 1);
    return text.endsWith (".0") ? text.dropLastCharacters (2) : text;
}

// Decimals for about three significant digits, from one (large values) up to `most`.
int decimalsFor (double value, int most)
{
    const double magnitude = std::abs (value);
    const int decimals = magnitude >= 99.95 ? 0 : magnitude >= 9.995 ? 1 : magnitude >= 0.9995 ? 2 : 3;
    return juce::jmin (decimals, most);
}

juce::String hertzText (double hertz)
{
    if (std::abs (hertz) >= 9999.5)
        return fixed (hertz / 1000.0, 1) + " kHz";
    if (std::abs (hertz) >= 999.5)
        return fixed (hertz / 1000.0, 2) + " kHz";
    return fixed (hertz, decimalsFor (hertz, 3)) + " Hz";
}

juce::String numberText (const ParameterShape& shape, double value)
{
    switch (shape.unit)
    {
        case Unit::hertz:    return hertzText (value);
        case Unit::percent:  return tenths (value) + " %";
        case Unit::cents:    return tenths (value) + " ct";
        case Unit::decibels: return fixed (value, 1) + " dB";
        case Unit::seconds:  return fixed (value, juce::jmax (1, decimalsFor (value, 3))) + " s";
        case Unit::milliseconds: return fixed (value, 0) + " ms";
        case Unit::degrees:  return fixed (value, 0) + " deg";
        case Unit::semitones: return fixed (value, 0) + " st";
        case Unit::none:     break;
    }

    return fixed (value, 2);
}

// The scale of the unit word after a number: kilohertz and milliseconds are accepted besides the
// unit itself.
double unitScale (Unit unit, const juce::String& rest)
{
    const auto word = rest.trim().toLowerCase();

    if (unit == Unit::hertz && word.startsWith ("k"))
        return 1000.0;
    if (unit == Unit::seconds && word.startsWith ("ms"))
        return 0.001;
    if (unit == Unit::milliseconds && word.startsWith ("s"))
        return 1000.0;

    return 1.0;
}

std::optional<float> numberForText (const ParameterShape& shape, const juce::String& text)
{
    const auto t = text.trim();

    // A note name is read only where the text does not start like a number.
    if (shape.unit == Unit::hertz && t.isNotEmpty() && ! (juce::CharacterFunctions::isDigit (t[0]) || t[0] == '-'
                                                          || t[0] == '+' || t[0] == '.'))
    {
        if (const auto hertz = parseFrequencyEntry (t))
            return (float) *hertz;
        return std::nullopt;
    }

    int pos = 0;
    const auto number = readNumber (t, pos);

    if (! number.has_value())
        return std::nullopt;

    const double value = *number * unitScale (shape.unit, t.substring (pos));
    return std::isfinite (value) ? std::optional<float> ((float) value) : std::nullopt;
}

std::optional<float> toggleForText (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();

    for (const auto* word : { "on", "true", "yes" })
        if (t == word)
            return 1.0f;

    for (const auto* word : { "off", "false", "no" })
        if (t == word)
            return 0.0f;

    if (const auto number = parseLeadingNumber (t))
        return *number >= 0.5 ? 1.0f : 0.0f;

    return std::nullopt;
}
} // namespace

juce::String valueToText (const ParameterShape& shape, float plainValue)
{
    switch (shape.kind)
    {
        case ParameterKind::choice:
        {
            const auto items = shape.choices != nullptr ? shape.choices() : juce::StringArray();
            return items[juce::jlimit (0, juce::jmax (0, items.size() - 1), juce::roundToInt (plainValue))];
        }

        case ParameterKind::toggle:
            return plainValue >= 0.5f ? "On" : "Off";

        case ParameterKind::floating:
            break;
    }

    return numberText (shape, plainValue);
}

std::optional<float> textToValue (const ParameterShape& shape, const juce::String& text)
{
    switch (shape.kind)
    {
        case ParameterKind::choice:
        {
            const auto items = shape.choices != nullptr ? shape.choices() : juce::StringArray();
            if (const auto index = findChoiceForEntry (items, text))
                return (float) *index;
            return std::nullopt;
        }

        case ParameterKind::toggle:
            return toggleForText (text);

        case ParameterKind::floating:
            break;
    }

    return numberForText (shape, text);
}
} // namespace vellicor
