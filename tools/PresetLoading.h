#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor::render
{
// Reads a .vlpreset file and checks that it holds the plug-in's state: the binary-wrapped XML whose
// root is the "PARAMETERS" tree. A file that would be silently ignored by the plug-in fails here,
// with the reason, so a render never runs with a preset that did not apply.
juce::Result loadPresetFile (const juce::File& file, juce::MemoryBlock& state);
} // namespace vellicor::render
