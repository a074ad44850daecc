#pragma once

#include "editor/controls/LabelledKnob.h"

namespace vellicor
{
// A choice parameter whose choices are numbers (the resonator's mode count) as a knob that steps
// through them; the readout shows the choice and accepts a choice text or its number.
class ChoiceKnobControl : public LabelledKnob
{
public:
    ChoiceKnobControl (VellicorAudioProcessor& processor, const juce::String& paramId, const juce::String& labelText,
                       juce::StringArray choices);

    // Shows the current choice in the readout unless the user is typing in it.
    void refreshText();

    void paintOverChildren (juce::Graphics&) override;

    const juce::StringArray choices;

private:
    void applyTypedEntry() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceKnobControl)
};
} // namespace vellicor
