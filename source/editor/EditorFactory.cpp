#include "editor/EditorFactory.h"

#include "processor/PluginProcessor.h"

namespace vellicor
{
juce::AudioProcessorEditor* createEditorFor (VellicorAudioProcessor& processor)
{
    return new juce::GenericAudioProcessorEditor (processor);
}
} // namespace vellicor
