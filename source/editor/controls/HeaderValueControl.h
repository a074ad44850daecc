#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VellicorAudioProcessor;

namespace vellicor
{
// A number parameter small enough for a card header: its caption above a bar that is dragged
// sideways and shows the value with its unit. Double-click returns it to its default.
class HeaderValueControl : public juce::Component
{
public:
    HeaderValueControl (VellicorAudioProcessor& processor, const juce::String& paramId);

    void resized() override;

    // Sets the tooltip of the caption and the bar.
    void setHelpText (const juce::String& text);

    const juce::String paramId;
    juce::Label caption;
    juce::Slider bar { juce::Slider::LinearBar, juce::Slider::NoTextBox };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderValueControl)
};
} // namespace vellicor
