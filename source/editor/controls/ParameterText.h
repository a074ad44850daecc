#pragma once

#include "parameters/ValueText.h"

// How the editor's knobs show their values; the reading of typed text is shared with the hosts
// (parameters/ValueText.h).
namespace vellicor
{
// A knob readout: two decimals below 10, one below 1000, none above (library default formatting,
// so 1234.5 keeps its decimal), followed by the suffix; a frequency in note mode is a note name.
juce::String formatKnobValue (double value, const juce::String& suffix, bool asNote);
} // namespace vellicor
