#pragma once

#include "editor/controls/OrderedChoiceAttachment.h"

class VellicorAudioProcessor;

namespace vellicor
{
// A choice parameter as a small label over a combo box; with a display order the menu lists the
// choices in that order instead of the parameter's.
class ComboControl : public juce::Component
{
public:
    ComboControl (VellicorAudioProcessor& processor, const juce::String& paramId, const juce::String& labelText,
                  const juce::StringArray& choices, const std::vector<int>& order = {});

    void resized() override;

    juce::Label label;
    juce::ComboBox comboBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachment;
    std::unique_ptr<OrderedChoiceAttachment> orderedAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboControl)
};
} // namespace vellicor
