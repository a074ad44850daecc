#pragma once

#include "parameters/ValueText.h"

#include <functional>
#include <vector>

// How the editor's knobs show their values; the reading of typed text is shared with the hosts
// (parameters/ValueText.h).
namespace vellicor
{
// A knob readout: two decimals below 10, one below 1000, none above (library default formatting,
// so 1234.5 keeps its decimal), followed by the suffix; a frequency in note mode is a note name.
juce::String formatKnobValue (double value, const juce::String& suffix, bool asNote);

// A sounding chord in a frequency readout, given its notes as MIDI note numbers (fractions from
// pitch bend allowed): each note's nearest name, lowest first ("C3 E3 G3"), when `fits` accepts
// that text; otherwise the lowest note and how many more sound ("C3 +3").
juce::String chordReadoutText (std::vector<float> midiNotes, const std::function<bool (const juce::String&)>& fits);
} // namespace vellicor
