/*
 * Writes parameters as complete host gestures and puts an undo transaction boundary on either side
 * of a batch edit, flushing the parameter state just before each one.
 */
#include "state/tree/BatchEditing.h"

namespace vellicor
{
void setNormalisedWithGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    const float target = juce::jlimit (0.0f, 1.0f, normalised);

    // The comparison uses the clamped target: a request for 1.3 on a parameter already at 1.0
    // opens no gesture.
    if (std::abs (parameter.getValue() - target) > 1.0e-7f)
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (target);
        parameter.endChangeGesture();
    }
}

void setPlainWithGesture (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, float plainValue)
{
    if (auto* parameter = state.getParameter (parameterID))
        setNormalisedWithGesture (*parameter, parameter->convertTo0to1 (plainValue));
}

// Without an undo manager ownsTransaction is false too, so that flag alone guards both uses of the
// pointer.
BatchEditTransaction::BatchEditTransaction (juce::AudioProcessorValueTreeState& stateToEdit,
                                            const juce::String& name, bool joinEnclosing)
    : state (stateToEdit), ownsTransaction (! joinEnclosing && stateToEdit.undoManager != nullptr)
{
    if (ownsTransaction)
    {
        recordPendingParameterChanges();
        state.undoManager->beginNewTransaction (name);
    }
}

BatchEditTransaction::~BatchEditTransaction()
{
    if (ownsTransaction)
    {
        // Flushing after the new transaction began would put the batch's last writes into the
        // unnamed step.
        recordPendingParameterChanges();
        state.undoManager->beginNewTransaction();
    }
}

void BatchEditTransaction::recordPendingParameterChanges()
{
    // Copying the state is the parameter state's public way of flushing its pending values.
    [[maybe_unused]] const auto flushed = state.copyState();
}
} // namespace vellicor
