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

void VellicorAudioProcessor::setParameterPlain (const juce::String&, float) {}

juce::MemoryBlock VellicorAudioProcessor::getPresetStateInformation()
{
    juce::MemoryBlock block;
    getStateInformation (block);
    return block;
}
