#pragma once

#include <juce_core/juce_core.h>

namespace vellicor
{
// How a controller is named to the user: "CC 74" or "Pitch Bend", with " (ch 3)" when the mapping
// listens to one channel only (channel 0 means any).
juce::String describeMidiController (int cc, int channel);

// What MIDI learn tells the user: the notices shown at the knob, and the names of the undo steps,
// which carry the parameter's ID rather than its display name.
namespace midiLearnText
{
juce::String armed (const juce::String& parameterName);
juce::String cancelled();
juce::String refused();
juce::String learnt (int cc, int channel, const juce::String& parameterName);
juce::String unlearnt (const juce::String& parameterName, int previousCc);

juce::String learnUndoName (const juce::String& parameterID);
juce::String unlearnUndoName (const juce::String& parameterID);
} // namespace midiLearnText
} // namespace vellicor
