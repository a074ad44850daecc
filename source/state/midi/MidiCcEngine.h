#pragma once

#include "parameters/ParameterIds.h"
#include "state/midi/MappedParameterNotifier.h"
#include "state/midi/MidiCcSlot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

namespace vellicor
{
// The MIDI controller mappings: the slot table (kept in the state tree, cached as packed words for
// the audio thread), the learn hand-over with the editor, and the audio thread's handling of
// controllers and pitch bend with soft takeover.
//
// The message thread writes the table and arms a learn; the audio thread reads the table, answers
// a learn and moves the mapped parameters. Everything they share is atomic.
class MidiCcEngine
{
public:
    MidiCcEngine (juce::AudioProcessorValueTreeState& state, const juce::StringArray& learnableParameterIDs);

    //==============================================================================================
    // Message thread
    void setSlot (int slotIndex, OrloMidiCc::Slot slot);

    // Rebuilds the table from the state tree (after a restore); a pending learn is dropped.
    void syncFromState();

    // The controller mapped to a parameter, or -1.
    int ccForParameter (const juce::String& parameterID) const;

    //==============================================================================================
    // Audio thread: one control change or pitch bend, in buffer order.
    void handleMessage (const juce::MidiMessage& message);

    //==============================================================================================
    // The parameters a slot can target, by learnable index, and their raw values.
    std::vector<juce::RangedAudioParameter*> learnableParameters;
    std::vector<std::atomic<float>*> learnableRawValues;

    std::array<std::atomic<uint64_t>, numMatrixSlots> slots;

    // Counts the edits of the table; each one starts soft takeover over for every slot.
    std::atomic<int> generation { 0 };

    // Learn hand-over: the editor arms a slot (and names its target), the audio thread answers
    // with the first controller message it sees (OrloMidiCc::encodeLearnResult).
    std::atomic<int> learnSlot { -1 };
    std::atomic<int> learnResult { -1 };
    std::atomic<int> learnTarget { -1 };

    // Mapped controllers set the parameter and its raw value on the audio thread; the host, the
    // state tree and the editor hear of it on the message thread.
    MappedParameterNotifier notifier;

private:
    juce::AudioProcessorValueTreeState& state;

    // Audio thread only.
    std::array<OrloMidiCc::PickupState, numMatrixSlots> pickupStates {};
    int seenGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE (MidiCcEngine)
};
} // namespace vellicor
