/*
 * Ties a toggle button to a parameter through a ButtonAttachment and takes the button's bounds
 * from the geometry functions.
 */
#include "editor/controls/ToggleControl.h"

#include "editor/layout/ControlGeometry.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
ToggleControl::ToggleControl (VellicorAudioProcessor& processor, const juce::String& paramId,
                              const juce::String& buttonText)
    : text (buttonText)
{
    button.setButtonText (text);
    addAndMakeVisible (button);
    // The attachment is declared after the button, so it is destroyed first, while the button it
    // refers to still exists.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.parameters,
                                                                                           paramId, button);
}

void ToggleControl::resized()
{
    button.setBounds (geometry::toggleButtonBounds (getWidth(), getHeight(), text.length()));
}
} // namespace vellicor
