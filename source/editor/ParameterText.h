#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// How the editor turns parameter values into readout text and typed text back into values.
// Pure functions, shared by the knob controls.
namespace vellicor
{
// Hertz as the nearest equal-tempered note with its cents offset ("A4+0c", "F0+14c"); "--" for
// non-positive input. MIDI note 60 is C4; sharps only.
juce::String frequencyAsNote (double hertz);

// The suffix of the unit a parameter is read in (" Hz", " %", " ct", " dB", " s", " deg").
juce::String suffixForParam (const juce::String& paramId);

// A knob readout: two decimals below 10, one below 1000, none above (library default formatting,
// so 1234.5 keeps its decimal), followed by the suffix; a frequency in note mode is a note name.
juce::String formatKnobValue (double value, const juce::String& suffix, bool asNote);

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
