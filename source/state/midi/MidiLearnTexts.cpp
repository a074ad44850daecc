#include "state/midi/MidiLearnTexts.h"

#include "state/midi/MidiCcSlot.h"

namespace vellicor
{
juce::String describeMidiController (int cc, int channel)
{
    auto text = cc == OrloMidiCc::pitchBendController ? juce::String ("Pitch Bend") : "CC " + juce::String (cc);

    if (channel >= 1)
        text << " (ch " << channel << ")";

    return text;
}

namespace midiLearnText
{
juce::String armed (const juce::String& parameterName)
{
    return "MIDI LEARN: move a controller for " + parameterName;
}

juce::String cancelled()
{
    return "MIDI LEARN CANCELLED";
}

// One text for both refusals: the map has no free slot, or the control cannot be learnt at all.
juce::String refused()
{
    return "MIDI MAP FULL / CONTROL UNAVAILABLE";
}

juce::String learnt (int cc, int channel, const juce::String& parameterName)
{
    return "MIDI LEARNED: " + describeMidiController (cc, channel) + "  >  " + parameterName;
}

// The removed mapping is named without its channel: the user only needs to recognise it.
juce::String unlearnt (const juce::String& parameterName, int previousCc)
{
    return "MIDI UNLEARNED: " + parameterName + " (was " + describeMidiController (previousCc, 0) + ") - UNDO AVAILABLE";
}

juce::String learnUndoName (const juce::String& parameterID)
{
    return "MIDI Learn: " + parameterID;
}

juce::String unlearnUndoName (const juce::String& parameterID)
{
    return "Unlearn MIDI: " + parameterID;
}
} // namespace midiLearnText
} // namespace vellicor
