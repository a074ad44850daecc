#pragma once

#include "editor/RoundSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VellicorAudioProcessor;

namespace vellicor
{
// A choice parameter whose choices are numbers (the resonator's mode count) as a knob that steps
// through them; the readout shows the choice and accepts a choice text or its number.
class ChoiceKnobControl : public juce::Component
{
public:
    ChoiceKnobControl (VellicorAudioProcessor& processor, const juce::String& paramId, const juce::String& labelText,
                       juce::StringArray choices);

    // Shows the current choice in the readout unless the user is typing in it.
    void refreshText();

    void resized() override;
    void paintOverChildren (juce::Graphics&) override;

    VellicorAudioProcessor& processor;
    const juce::String paramId;

    // Set by the MIDI learn set-up; a learnable knob draws its learn overlay and controller badge.
    bool midiLearnable = false;
    const juce::StringArray choices;

    RoundSlider slider;
    juce::Label nameLabel;
    juce::Label readout;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    void applyTypedEntry();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceKnobControl)
};
} // namespace vellicor
