/*
 * Keeps a combo box and a choice parameter in step in both directions. A parameter change selects
 * the item with ID index + 1 while ignoreCallbacks is set; a pick in the box arrives in
 * comboBoxChanged, which takes the 1 off again and writes the parameter. The box is filled before
 * the initial update, which needs the items to be there.
 */
#include "editor/controls/OrderedChoiceAttachment.h"

namespace vellicor
{
OrderedChoiceAttachment::OrderedChoiceAttachment (juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& paramId, juce::ComboBox& box,
                                                  const juce::StringArray& choices, const std::vector<int>& order)
    : comboBox (box)
{
    comboBox.clear (juce::dontSendNotification);

    for (const int index : order)
        if (index >= 0 && index < choices.size() && choices[index].isNotEmpty())
            comboBox.addItem (choices[index], index + 1);

    if (auto* parameter = state.getParameter (paramId))
    {
        parameterAttachment = std::make_unique<juce::ParameterAttachment> (
            *parameter,
            [this] (float itemIndex)
            {
                // The selection notifies synchronously, so comboBoxChanged runs while the flag is
                // still set and does not write the value back.
                const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);
                comboBox.setSelectedId (juce::roundToInt (itemIndex) + 1, juce::sendNotificationSync);
            },
            state.undoManager);
    }

    comboBox.addListener (this);

    if (parameterAttachment != nullptr)
        parameterAttachment->sendInitialUpdate();
}

OrderedChoiceAttachment::~OrderedChoiceAttachment()
{
    comboBox.removeListener (this);
    parameterAttachment.reset();
}

void OrderedChoiceAttachment::comboBoxChanged (juce::ComboBox*)
{
    if (ignoreCallbacks || parameterAttachment == nullptr)
        return;

    // ID 0 means that no item is selected, which is why the IDs start at 1.
    if (const int id = comboBox.getSelectedId(); id > 0)
        parameterAttachment->setValueAsCompleteGesture ((float) (id - 1));
}
} // namespace vellicor
