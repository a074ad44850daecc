#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VellicorAudioProcessor;

namespace vellicor
{
// A bool parameter as a toggle button sized to its text and centred in the control.
class ToggleControl : public juce::Component
{
public:
    ToggleControl (VellicorAudioProcessor& processor, const juce::String& paramId, const juce::String& text);

    void resized() override;

    const juce::String text;
    juce::ToggleButton button;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleControl)
};
} // namespace vellicor
