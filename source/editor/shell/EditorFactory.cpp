#include "editor/shell/EditorFactory.h"

#include "editor/shell/PluginEditor.h"

namespace vellicor
{
juce::AudioProcessorEditor* createEditorFor (VellicorAudioProcessor& processor)
{
    return new VellicorAudioProcessorEditor (processor);
}
} // namespace vellicor

// The processor's own folder knows nothing of the editor, so the one processor member that builds
// an editor is defined here, beside the editor it builds.
juce::AudioProcessorEditor* VellicorAudioProcessor::createEditor()
{
    return vellicor::createEditorFor (*this);
}
