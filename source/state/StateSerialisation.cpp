#include "processor/PluginProcessor.h"
#include "state/BatchEditing.h"
#include "state/RestoredStateRepair.h"
#include "state/StateXmlReader.h"

namespace
{
const juce::Identifier versionProperty { "orloStateVersion" };

// The state as saved: every parameter's current value, the MIDI mappings and the editor size,
// stamped with the format version.
std::unique_ptr<juce::XmlElement> createStateXml (juce::AudioProcessorValueTreeState& parameters)
{
    auto state = parameters.copyState();
    state.setProperty (versionProperty, VellicorAudioProcessor::currentStateVersion, nullptr);
    return state.createXml();
}

// Earlier releases lacked some parameters or had other defaults for them. A restored tree that
// does not mention a parameter leaves its current value in place, so each step sets the value
// that release behaved with. The steps run cumulatively, oldest first.
void upgradeFromVersion (VellicorAudioProcessor& processor, int storedVersion)
{
    if (storedVersion <= 1)
        for (int i = 0; i < vellicor::numLfos; ++i)
            processor.setParameterPlain (VellicorAudioProcessor::lfoID (i, "Sync"), 1.0f);

    if (storedVersion <= 2)
    {
        processor.setParameterPlain ("combResonance", 0.0f);

        for (int i = 0; i < vellicor::numLfos; ++i)
        {
            processor.setParameterPlain (VellicorAudioProcessor::lfoID (i, "Offset"), 0.0f);
            processor.setParameterPlain (VellicorAudioProcessor::wanderID (i, "Offset"), 0.0f);
        }
    }

    if (storedVersion <= 3)
        processor.setParameterPlain ("limiterMode", 1.0f);
}
} // namespace

void VellicorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // A controller move from the last few milliseconds belongs in the saved state too.
    if (juce::MessageManager::existsAndIsCurrentThread())
        mappedParameterNotifier.deliver();

    if (const auto xml = createStateXml (parameters))
        copyXmlToBinary (*xml, destData);
}

juce::MemoryBlock VellicorAudioProcessor::getPresetStateInformation()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        mappedParameterNotifier.deliver();

    juce::MemoryBlock block;

    if (const auto xml = createStateXml (parameters))
    {
        // Presets travel between projects and setups; the controller mappings belong to the setup.
        for (auto* child : xml->getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (OrloMidiCc::mappingsType))
            {
                xml->removeChildElement (child, true);
                break;
            }
        }

        copyXmlToBinary (*xml, block);
    }

    return block;
}

void VellicorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = vellicor::readStateXml (data, sizeInBytes);
    const auto stateType = parameters.state.getType();

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return;

    // The root keeps our own spelling, whatever case the stored tag had.
    juce::ValueTree restored (stateType);
    restored.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);

    const int storedVersion = restored.getProperty (versionProperty, 0);
    vellicor::repairRestoredParameters (restored, parameters);

    parameters.replaceState (restored);
    vellicor::settleParametersOnRestoredValues (parameters);
    upgradeFromVersion (*this, storedVersion);
    parameters.state.setProperty (versionProperty, currentStateVersion, nullptr);
    syncMidiCcMappingsFromState();

    // Copying the state writes the upgraded values into the tree now rather than at the next
    // timer tick, so those writes land in the history cleared below instead of becoming an undo
    // step that would take the upgrade back.
    parameters.copyState();
    undoManager.clearUndoHistory();

    dspResetRequested.store (true);
}

void VellicorAudioProcessor::setParameterPlain (const juce::String& parameterID, float plainValue)
{
    auto* parameter = parameters.getParameter (parameterID);

    if (parameter == nullptr)
        return;

    vellicor::setNormalisedWithGesture (*parameter, parameter->convertTo0to1 (plainValue));
}
