/*
 * Steps a slider through the indexes of a choice list and shows the chosen text in an editable
 * readout. The attachment ties the index to the parameter, and typed text goes through
 * applyTypedEntry() back into the slider. refreshText() writes the readout without a notification,
 * so it cannot set off another typed entry.
 */
#include "editor/ChoiceKnobControl.h"

#include "editor/ControlGeometry.h"
#include "editor/DrawingHelpers.h"
#include "editor/MidiLearnOverlay.h"
#include "editor/ParameterText.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
ChoiceKnobControl::ChoiceKnobControl (VellicorAudioProcessor& p, const juce::String& id,
                                      const juce::String& labelText, juce::StringArray choiceTexts)
    : processor (p), paramId (id), choices (std::move (choiceTexts))
{
    // One step per choice: 4 choices give 0 to 3. An empty list gives 0 to 0 instead of a maximum
    // of -1.
    slider.setRange (0.0, (double) (juce::jmax (choices.size(), 1) - 1), 1.0);

    styleLabel (nameLabel, 11.5f, juce::Justification::centred);
    nameLabel.setText (labelText, juce::dontSendNotification);

    styleReadout (readout);
    readout.onTextChange = [this] { applyTypedEntry(); };

    addAndMakeVisible (slider);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (readout);

    // Attached before refreshText(), as the attachment moves the slider to the parameter's current
    // value.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters,
                                                                                           paramId, slider);
    refreshText();
}

void ChoiceKnobControl::refreshText()
{
    if (readout.isBeingEdited() || choices.isEmpty())
        return;

    const int index = juce::jlimit (0, choices.size() - 1, juce::roundToInt (slider.getValue()));
    readout.setText (choices[index], juce::dontSendNotification);
}

void ChoiceKnobControl::applyTypedEntry()
{
    if (const auto index = findChoiceForEntry (choices, readout.getText()))
        slider.setValue ((double) *index, juce::sendNotificationSync);

    // Also runs when nothing matched, so an unusable entry gives way to the current choice.
    refreshText();
}

void ChoiceKnobControl::resized()
{
    const auto parts = geometry::knobParts (getWidth(), getHeight(), midiLearnable);
    nameLabel.setBounds (parts.name);
    slider.setBounds (parts.slider);
    readout.setBounds (parts.readout);
}

void ChoiceKnobControl::paintOverChildren (juce::Graphics& g)
{
    if (midiLearnable)
        drawMidiLearnOverlay (g, slider.getBounds(), processor, paramId);
}
} // namespace vellicor
