/*
 * Steps a slider through a list of choice texts: the slider holds the index, the readout shows the
 * text at that index.
 */
#include "editor/controls/ChoiceKnobControl.h"

#include "editor/controls/ParameterText.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
ChoiceKnobControl::ChoiceKnobControl (VellicorAudioProcessor& p, const juce::String& id,
                                      const juce::String& labelText, juce::StringArray choiceTexts)
    : LabelledKnob (p, id, labelText), choices (std::move (choiceTexts))
{
    // jmax keeps an empty list from giving a range that ends at -1; it becomes 0 to 0.
    slider.setRange (0.0, (double) (juce::jmax (choices.size(), 1) - 1), 1.0);

    attachToParameter();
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

    // Runs after a failed match too, so unrecognised text is replaced by the current choice.
    refreshText();
}

void ChoiceKnobControl::paintOverChildren (juce::Graphics& g)
{
    paintLearnBadge (g);
}
} // namespace vellicor
