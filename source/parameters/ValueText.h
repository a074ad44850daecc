#pragma once

#include "parameters/ParameterShape.h"

#include <optional>

// Parameter values as text and typed text as values: what hosts show and accept for every
// parameter, and the reading of text typed into the editor's knobs.
namespace vellicor
{
// The text hosts show for a plain value: a precision that suits the size of the value, then the
// unit ("440 Hz", "18.0 kHz", "65 %", "1.20 s", "-6.0 dB"); a choice or switch by its item name.
juce::String valueToText (const ParameterShape& shape, float plainValue);

// The plain value typed text stands for, in the forms valueToText writes, as a plain number, with
// "k" for kilohertz or "ms" for milliseconds, as a note name for hertz ("A4", "G2+10c"), and for a
// choice or switch as an item name (any case) or a numeric item; nothing when it reads as no value.
// The value is not limited to the range.
std::optional<float> textToValue (const ParameterShape& shape, const juce::String& text);

// Hertz as the nearest equal-tempered note with its cents offset ("A4+0c", "F0+14c"); "--" for
// non-positive input. MIDI note 60 is C4; sharps only.
juce::String frequencyAsNote (double hertz);

// The decimal number the whole text spells ([sign] digits [. digits] [e [sign] digits]), read the
// same in every locale; a magnitude beyond a double's gives an infinity of its sign, one too small
// for it zero. Nothing for any other text (blanks, "nan", "inf" and hexadecimal included).
std::optional<double> parseDecimal (const juce::String& text);

// The leading decimal number of the text ("50%" gives 50, "-3 dB" gives -3), if there is one and
// it is finite.
std::optional<double> parseLeadingNumber (const juce::String& text);

// Typed text on a frequency knob: a note name with optional octave and cents ("G2", "Bb3",
// "A4+50c", a bare letter meaning octave 0) or a number of hertz; blanks and case are ignored.
std::optional<double> parseFrequencyEntry (const juce::String& text);

// Typed text on any other knob: the leading number of the trimmed text.
std::optional<double> parsePlainEntry (const juce::String& text);

// Typed text on a knob whose choices are numbers: a choice text (ignoring case), or a number
// matching a numeric choice; the index of the choice.
std::optional<int> findChoiceForEntry (const juce::StringArray& choices, const juce::String& text);
} // namespace vellicor
