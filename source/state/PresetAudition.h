#pragma once

#include <juce_core/juce_core.h>

class VellicorAudioProcessor;

namespace vellicor
{
// Applies the bytes of a preset file as a complete state restore that keeps the MIDI mappings in
// force: presets carry no mappings, and a controller setup belongs to the studio rather than to a
// sound. False, with nothing changed, when the bytes do not hold a Vellicor state.
bool applyPresetKeepingMappings (VellicorAudioProcessor& processor, const juce::MemoryBlock& presetBytes);
} // namespace vellicor
