#pragma once

#include "state/midi/MidiCcEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace vellicor
{
// The plug-in's saved state: the bytes of the host state and of a user preset, and the restore
// of either, with the upgrade of states that earlier releases wrote.
class PluginState
{
public:
    // The version every save is stamped with. A release that adds parameters raises it and gives
    // their catalogue rows the new number (and, when new instances should start elsewhere than
    // older states played, the value older states load with); one that changes what a stored
    // value means raises it and adds a step to the upgrade.
    static constexpr int currentVersion = 7;

    PluginState (juce::AudioProcessorValueTreeState& state, MidiCcEngine& midiCc, std::atomic<bool>& dspResetRequested);

    // Every parameter's current value, the MIDI mappings and the editor size.
    void save (juce::MemoryBlock& destData);

    // The bytes of a user preset: the host state without its MIDI mappings.
    juce::MemoryBlock savePreset();

    // Replaces the whole state with what the bytes hold, or leaves it alone when they do not hold
    // a Vellicor state. The undo history starts afresh.
    void restore (const void* data, int sizeInBytes);

    // Applies the bytes of a preset file as a complete state restore that keeps the MIDI mappings
    // in force: presets carry no mappings, and a controller setup belongs to the studio rather
    // than to a sound. False, with nothing changed, when the bytes do not hold a Vellicor state.
    bool applyPresetKeepingMappings (const juce::MemoryBlock& presetBytes);

    // The user preset folder, created (with the legacy presets and the factory bank) when it
    // does not exist yet. Resolved afresh on every call: the user may have moved or created
    // folders meanwhile.
    juce::File userPresetFolder();

private:
    std::unique_ptr<juce::XmlElement> createXml();
    void upgradeFromVersion (int storedVersion);

    juce::AudioProcessorValueTreeState& state;
    MidiCcEngine& midiCc;
    std::atomic<bool>& dspResetRequested;

    JUCE_DECLARE_NON_COPYABLE (PluginState)
};
} // namespace vellicor
