#include "processor/PluginProcessor.h"

void VellicorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    state.setProperty ("orloStateVersion", currentStateVersion, nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void VellicorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    parameters.replaceState (juce::ValueTree::fromXml (*xml));
    undoManager.clearUndoHistory();
    dspResetRequested.store (true);
}

void VellicorAudioProcessor::setParameterPlain (const juce::String& parameterID, float plainValue)
{
    auto* parameter = parameters.getParameter (parameterID);

    if (parameter == nullptr)
        return;

    const float normalised = juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (plainValue));

    // Writes that change nothing make no gesture, so they never add an empty undo step.
    if (std::abs (parameter->getValue() - normalised) > 1.0e-7f)
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
    }
}

juce::MemoryBlock VellicorAudioProcessor::getPresetStateInformation()
{
    juce::MemoryBlock block;
    getStateInformation (block);
    return block;
}
