#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace vellicor
{
class MidiCcEngine;

// What one learn call did, and the notice that tells the user so.
struct MidiLearnOutcome
{
    enum class Kind
    {
        nothing,   // no capture was waiting; there is nothing to tell
        armed,     // a learn waits for a controller; the notice asks for one
        cancelled,
        refused,   // no free slot, or the parameter cannot be learnt
        learnt,
        unlearnt
    };

    Kind kind = Kind::nothing;
    juce::String notice; // empty for `nothing`
};

// MIDI learn. The message thread arms a learn for one parameter and a slot of the mapping table;
// the audio thread takes the next control change or pitch bend for it; the message thread then
// stores what was captured as the parameter's mapping. Storing and removing a mapping are undo
// steps of their own, which hold the mapping and nothing else.
//
// The armed slot and the captured message are the only values the two threads share; each is
// handed over with an atomic exchange, so a learn captures at most one message and every capture
// is stored at most once.
class MidiLearn
{
public:
    MidiLearn (MidiCcEngine& mappings, juce::AudioProcessorValueTreeState& state);

    //==============================================================================================
    // Message thread

    // A right-click on a parameter's control. A mapped parameter is unlearnt. Otherwise a learn is
    // armed for it, which re-targets a learn armed for another parameter; a second request for the
    // armed parameter cancels its learn. Refused when every slot has a target or the parameter
    // cannot be learnt.
    MidiLearnOutcome request (const juce::String& parameterID);

    // Polled: stores the controller the audio thread captured as the armed parameter's mapping.
    MidiLearnOutcome storeCapture();

    // Removes every mapping of the parameter and drops any armed learn; nothing when it has none.
    MidiLearnOutcome unlearn (const juce::String& parameterID);

    // Drops an armed learn and whatever it captured.
    void cancel();

    // The parameter a learn is armed for, or empty when none is.
    juce::String armedParameterID() const;

    // The slot a learn of this parameter fills: the one already aimed at it, else the lowest free
    // one; -1 when every slot has a target or the parameter cannot be learnt.
    int slotForLearn (const juce::String& parameterID) const;

    //==============================================================================================
    // Audio thread: takes an armed learn with this message. True when the message was taken, which
    // then moves no mapped parameter.
    bool captureIfArmed (int channel, int controller) noexcept;

private:
    juce::String displayName (const juce::String& parameterID) const;

    MidiCcEngine& mappings;
    juce::AudioProcessorValueTreeState& state;

    std::atomic<int> armedSlot { -1 }; // -1: nothing armed
    std::atomic<int> captured { -1 };  // the captured message, encoded; -1: none
    int target = -1;                   // learnable index of the parameter being learnt; message thread only

    JUCE_DECLARE_NON_COPYABLE (MidiLearn)
};
} // namespace vellicor
