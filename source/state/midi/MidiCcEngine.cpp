#include "state/midi/MidiCcEngine.h"

namespace vellicor
{
namespace
{
juce::ValueTree findSlotNode (const juce::ValueTree& mappings, int slotIndex)
{
    for (const auto& child : mappings)
        if (static_cast<int> (child.getProperty (OrloMidiCc::indexProperty, -1)) == slotIndex)
            return child;

    return {};
}

int signOf (float value)
{
    return (value > 0.0f) - (value < 0.0f);
}
} // namespace

MidiCcEngine::MidiCcEngine (juce::AudioProcessorValueTreeState& stateToEdit, const juce::StringArray& learnableParameterIDs)
    : learn (*this, stateToEdit), notifier (stateToEdit, learnableParameters), state (stateToEdit)
{
    for (const auto& id : learnableParameterIDs)
    {
        learnableParameters.push_back (state.getParameter (id));
        learnableRawValues.push_back (state.getRawParameterValue (id));
    }

    for (auto& word : slotWords)
        word.store (OrloMidiCc::emptyWord, std::memory_order_relaxed);
}

//==================================================================================================
void MidiCcEngine::handleMessage (const juce::MidiMessage& message)
{
    if (message.getRawDataSize() < 3)
        return;

    // Data bytes are seven bits wide; masking them keeps a malformed byte from posing as
    // controller 128, which stands for pitch bend.
    const auto* bytes = message.getRawData();
    const int status = bytes[0] & 0xf0;
    const int channel = (bytes[0] & 0x0f) + 1;
    const int data1 = bytes[1] & 0x7f;
    const int data2 = bytes[2] & 0x7f;

    int controller = 0;
    int value = 0;
    int maximum = 0;

    if (status == 0xb0)
    {
        controller = data1;
        value = data2;
        maximum = 127;
    }
    else if (status == 0xe0)
    {
        controller = OrloMidiCc::pitchBendController;
        value = data2 * 128 + data1;
        maximum = 16383;
    }
    else
    {
        return;
    }

    // An armed learn takes exactly one message, whatever it is; that message then moves nothing,
    // so the knob being learnt does not jump to wherever the controller happened to be.
    if (learn.captureIfArmed (channel, controller))
        return;

    // Any edit of the table starts soft takeover over for every slot.
    const int current = tableGeneration.load();
    if (current != seenGeneration)
    {
        pickupStates.fill ({});
        seenGeneration = current;
    }

    const float v = static_cast<float> (juce::jmin (value, maximum)) / static_cast<float> (maximum);
    const float threshold = 1.0f / static_cast<float> (maximum);

    for (size_t k = 0; k < slotWords.size(); ++k)
    {
        const auto word = slotWords[k].load();
        const int target = OrloMidiCc::targetField (word) - 1;

        if (! juce::isPositiveAndBelow (target, static_cast<int> (learnableParameters.size())))
            continue;

        auto* parameter = learnableParameters[static_cast<size_t> (target)];
        if (parameter == nullptr)
            continue;

        auto& pickup = pickupStates[k];
        if (pickup.word != static_cast<int64_t> (word))
            pickup = { static_cast<int64_t> (word), 0, false, 0.0f };

        const int slotChannel = OrloMidiCc::channelField (word);
        if (OrloMidiCc::controllerField (word) - 1 != controller || (slotChannel != 0 && slotChannel != channel))
            continue;

        const float x = OrloMidiCc::invertField (word) ? 1.0f - v : v;

        // Whatever else moved the parameter since this controller's last message (Init, a
        // randomiser, undo, a preset or state, automation, the editor) left the controller
        // behind: it has to pick the parameter up again.
        if (pickup.pickedUp && parameter->getValue() != pickup.leftAt)
            pickup = { pickup.word, 0, false, 0.0f };

        // Soft takeover: the controller only takes over once it reaches the parameter's value,
        // either by landing within one controller step of it or by crossing it between messages.
        if (OrloMidiCc::pickupField (word) && ! pickup.pickedUp)
        {
            const float difference = x - juce::jlimit (0.0f, 1.0f, parameter->getValue());
            const int side = signOf (difference);

            if (std::abs (difference) > threshold && (pickup.direction == 0 || pickup.direction == side))
            {
                pickup.direction = side;
                continue;
            }

            pickup.pickedUp = true;
            pickup.direction = side;
        }

        if (std::abs (parameter->getValue() - x) >= 0.00001f)
        {
            // The raw value is what the audio path reads, and it is written here exactly as the
            // parameter state would write it when told; telling it (and the host and the editor)
            // is left to the message thread.
            parameter->setValue (x);

            if (auto* raw = learnableRawValues[static_cast<size_t> (target)])
                raw->store (parameter->convertFrom0to1 (parameter->getValue()));

            notifier.markMoved (static_cast<size_t> (target));
        }

        pickup.leftAt = parameter->getValue();
    }
}

//==================================================================================================
void MidiCcEngine::setSlot (int slotIndex, OrloMidiCc::Slot slot)
{
    if (! juce::isPositiveAndBelow (slotIndex, static_cast<int> (slotWords.size())))
        return;

    const int channel = juce::jlimit (0, OrloMidiCc::maximumChannel, slot.channel);
    const bool hasTarget = juce::isPositiveAndBelow (slot.targetIndex, static_cast<int> (learnableParameters.size()))
                        && learnableParameters[static_cast<size_t> (slot.targetIndex)] != nullptr;
    const bool clearing = slot.cc < 0 || ! hasTarget;

    auto mappings = state.state.getChildWithName (OrloMidiCc::mappingsType);
    uint64_t word = OrloMidiCc::emptyWord;

    if (clearing)
    {
        if (auto node = findSlotNode (mappings, slotIndex); node.isValid())
            mappings.removeChild (node, state.undoManager);

        // Without mappings the host state carries no trace of them, so a preset saved now is the
        // same bytes as the host state.
        if (mappings.isValid() && mappings.getNumChildren() == 0)
            state.state.removeChild (mappings, state.undoManager);
    }
    else
    {
        if (! mappings.isValid())
        {
            mappings = juce::ValueTree (OrloMidiCc::mappingsType);
            state.state.appendChild (mappings, state.undoManager);
        }

        auto node = findSlotNode (mappings, slotIndex);
        if (! node.isValid())
        {
            node = juce::ValueTree (OrloMidiCc::slotType);
            node.setProperty (OrloMidiCc::indexProperty, slotIndex, nullptr);
            mappings.appendChild (node, state.undoManager);
        }

        const int controller = juce::jmin (slot.cc, OrloMidiCc::pitchBendController);
        node.setProperty (OrloMidiCc::ccProperty, controller, state.undoManager);
        node.setProperty (OrloMidiCc::channelProperty, channel, state.undoManager);
        node.setProperty (OrloMidiCc::invertProperty, slot.invert, state.undoManager);
        node.setProperty (OrloMidiCc::pickupProperty, slot.pickup, state.undoManager);
        node.setProperty (OrloMidiCc::targetIdProperty,
                          learnableParameters[static_cast<size_t> (slot.targetIndex)]->paramID, state.undoManager);

        word = OrloMidiCc::packWord (controller, channel, slot.targetIndex, slot.invert, slot.pickup);
    }

    slotWords[static_cast<size_t> (slotIndex)].store (word);
    ++tableGeneration;
}

void MidiCcEngine::syncFromState()
{
    const auto mappings = state.state.getChildWithName (OrloMidiCc::mappingsType);

    for (size_t k = 0; k < slotWords.size(); ++k)
    {
        uint64_t word = OrloMidiCc::emptyWord;

        if (const auto node = findSlotNode (mappings, static_cast<int> (k)); node.isValid())
        {
            const int cc = node.getProperty (OrloMidiCc::ccProperty, -1);
            const int channel = juce::jlimit (0, OrloMidiCc::maximumChannel,
                                              static_cast<int> (node.getProperty (OrloMidiCc::channelProperty, 0)));
            const bool invert = node.getProperty (OrloMidiCc::invertProperty, false);
            const bool pickup = node.getProperty (OrloMidiCc::pickupProperty, true);
            const int target = learnableIndexOf (node.getProperty (OrloMidiCc::targetIdProperty).toString());
            const int controller = target >= 0 && cc >= 0 ? juce::jmin (cc, OrloMidiCc::pitchBendController) : -1;
            word = OrloMidiCc::packWord (controller, channel, target, invert, pickup);
        }

        slotWords[k].store (word);
    }

    ++tableGeneration;

    // A rebuilt table may no longer have the slot a pending learn was aimed at.
    learn.cancel();
}

int MidiCcEngine::ccForParameter (const juce::String& parameterID) const
{
    const int index = learnableIndexOf (parameterID);
    if (index < 0)
        return -1;

    for (const auto& slot : slotWords)
    {
        const auto word = slot.load();
        if (OrloMidiCc::controllerField (word) != 0 && OrloMidiCc::targetField (word) == index + 1)
            return OrloMidiCc::controllerField (word) - 1;
    }

    return -1;
}

int MidiCcEngine::learnableIndexOf (const juce::String& parameterID) const
{
    for (size_t i = 0; i < learnableParameters.size(); ++i)
        if (learnableParameters[i] != nullptr && learnableParameters[i]->paramID == parameterID)
            return static_cast<int> (i);

    return -1;
}
} // namespace vellicor
