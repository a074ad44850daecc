/*
 * Creates the plugin's editor as a new object that the caller owns.
 */
#include "editor/EditorFactory.h"

#include "editor/PluginEditor.h"

namespace vellicor
{
juce::AudioProcessorEditor* createEditorFor (VellicorAudioProcessor& processor)
{
    return new VellicorAudioProcessorEditor (processor);
}
} // namespace vellicor
