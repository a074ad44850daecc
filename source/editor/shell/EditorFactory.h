#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VellicorAudioProcessor;

namespace vellicor
{
// Builds the editor window content for a processor; kept apart so the processor does not
// depend on the editor's headers.
juce::AudioProcessorEditor* createEditorFor (VellicorAudioProcessor& processor);
} // namespace vellicor
