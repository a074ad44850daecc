#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace vellicor
{
// Binds a combo box to a choice parameter while listing the choices in a display order of its
// own; every item keeps the ID "parameter item index + 1", so the order is only presentation.
// Indices missing from the order are not offered.
class OrderedChoiceAttachment : private juce::ComboBox::Listener
{
public:
    OrderedChoiceAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& paramId,
                             juce::ComboBox& comboBox, const juce::StringArray& choices, const std::vector<int>& order);
    ~OrderedChoiceAttachment() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    std::unique_ptr<juce::ParameterAttachment> parameterAttachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrderedChoiceAttachment)
};
} // namespace vellicor
