#include "state/midi/MappedParameterNotifier.h"

#include "state/tree/StoredState.h"

namespace vellicor
{
MappedParameterNotifier::MappedParameterNotifier (juce::AudioProcessorValueTreeState& stateToUpdate,
                                                  const std::vector<juce::RangedAudioParameter*>& mapped)
    : state (stateToUpdate), parameters (mapped)
{
    startTimer (deliveryIntervalMs);
}

MappedParameterNotifier::~MappedParameterNotifier()
{
    stopTimer();
}

void MappedParameterNotifier::markMoved (size_t index) noexcept
{
    jassert (index < 32);
    pending.fetch_or (uint32_t { 1 } << index, std::memory_order_release);
}

void MappedParameterNotifier::deliver()
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    const auto moved = pending.exchange (0, std::memory_order_acquire);

    for (size_t i = 0; i < parameters.size() && i < 32; ++i)
    {
        auto* parameter = parameters[i];

        if ((moved & (uint32_t { 1 } << i)) == 0 || parameter == nullptr)
            continue;

        // The audio thread has already set the raw value the audio path reads, so the parameter
        // state sees nothing to write; the tree is brought up to date here. It takes no undo step:
        // a controller is played, not edited, and its moves would otherwise join whatever step is
        // open (a learn, a knob edit) and be taken back when that is undone.
        const float normalised = parameter->getValue();
        auto node = state.state.getChildWithProperty (storedState::idProperty, parameter->paramID);

        if (node.isValid())
            node.setProperty (storedState::valueProperty, parameter->convertFrom0to1 (normalised), nullptr);

        parameter->sendValueChangedMessageToListeners (normalised);
    }
}
} // namespace vellicor
