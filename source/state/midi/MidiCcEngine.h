#pragma once

#include "parameters/ParameterIds.h"
#include "state/midi/MappedParameterNotifier.h"
#include "state/midi/MidiCcSlot.h"
#include "state/midi/MidiLearn.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

namespace vellicor
{
// The MIDI controller mappings: the slot table (kept in the state tree, cached as packed words for
// the audio thread), MIDI learn, and the audio thread's handling of controllers and pitch bend with
// soft takeover.
//
// The message thread writes the table and runs the learn; the audio thread reads the table,
// captures a learnt message and moves the mapped parameters. Everything they share is atomic, and
// only this folder writes it.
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

    // A parameter's position in the learnable list, or -1 when it cannot be learnt.
    int learnableIndexOf (const juce::String& parameterID) const;

    //==============================================================================================
    // Audio thread: one control change or pitch bend, in buffer order.
    void handleMessage (const juce::MidiMessage& message);

    //==============================================================================================
    // The parameters a slot can target, by learnable index, and their raw values.
    std::vector<juce::RangedAudioParameter*> learnableParameters;
    std::vector<std::atomic<float>*> learnableRawValues;

    // The table as the audio thread reads it, one packed word per slot, and the count of its edits
    // (each one starts soft takeover over for every slot). Read-only views: setSlot and
    // syncFromState are the only writers.
    const std::array<std::atomic<uint64_t>, numMatrixSlots>& slots { slotWords };
    const std::atomic<int>& generation { tableGeneration };

    MidiLearn learn;

    // Mapped controllers set the parameter and its raw value on the audio thread; the host, the
    // state tree and the editor hear of it on the message thread.
    MappedParameterNotifier notifier;

private:
    juce::AudioProcessorValueTreeState& state;

    std::array<std::atomic<uint64_t>, numMatrixSlots> slotWords;
    std::atomic<int> tableGeneration { 0 };

    // Audio thread only.
    std::array<OrloMidiCc::PickupState, numMatrixSlots> pickupStates {};
    int seenGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE (MidiCcEngine)
};
} // namespace vellicor
