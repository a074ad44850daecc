/*
 * Builds a captioned combo box and binds it to a choice parameter through one of two attachments,
 * picked by whether a display order was given.
 */
#include "editor/controls/ComboControl.h"

#include "editor/layout/ControlGeometry.h"
#include "editor/look/DrawingHelpers.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
ComboControl::ComboControl (VellicorAudioProcessor& processor, const juce::String& paramId,
                            const juce::String& labelText, const juce::StringArray& choices,
                            const std::vector<int>& order)
{
    styleLabel (label, 10.5f, juce::Justification::centred);
    label.setText (labelText, juce::dontSendNotification);
    comboBox.setJustificationType (juce::Justification::centredLeft);
    comboBox.setScrollWheelEnabled (false);

    // Exactly one of the two attachments is created; the other pointer stays null.
    if (order.empty())
    {
        // JUCE reserves item ID 0 for "nothing selected", so choice 0 gets ID 1. The items must
        // exist before the attachment, which selects the parameter's current value as soon as it
        // is made.
        for (int i = 0; i < choices.size(); ++i)
            comboBox.addItem (choices[i], i + 1);

        comboAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            processor.parameters, paramId, comboBox);
    }
    else
    {
        orderedAttachment = std::make_unique<OrderedChoiceAttachment> (processor.parameters, paramId, comboBox,
                                                                       choices, order);
    }

    addAndMakeVisible (label);
    addAndMakeVisible (comboBox);
}

void ComboControl::resized()
{
    const auto parts = geometry::comboParts (getWidth(), getHeight());
    label.setBounds (parts.label);
    comboBox.setBounds (parts.comboBox);
}
} // namespace vellicor
