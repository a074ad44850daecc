#include "state/persistence/PluginState.h"

#include "parameters/ParameterCatalogue.h"
#include "state/persistence/FactoryPresets.h"
#include "state/persistence/PresetStorage.h"
#include "state/persistence/RestoredStateRepair.h"
#include "state/persistence/StateXmlReader.h"
#include "state/tree/BatchEditing.h"
#include "state/tree/StoredState.h"

namespace vellicor
{
using storedState::versionProperty;

PluginState::PluginState (juce::AudioProcessorValueTreeState& stateToKeep, MidiCcEngine& mappings,
                          std::atomic<bool>& resetRequest)
    : state (stateToKeep), midiCc (mappings), dspResetRequested (resetRequest)
{
}

// The state as saved: every parameter's current value, the MIDI mappings and the editor size,
// stamped with the format version.
std::unique_ptr<juce::XmlElement> PluginState::createXml()
{
    // A controller move from the last few milliseconds belongs in the saved state too.
    if (juce::MessageManager::existsAndIsCurrentThread())
        midiCc.notifier.deliver();

    auto copy = state.copyState();
    copy.setProperty (versionProperty, currentVersion, nullptr);
    return copy.createXml();
}

// A state from an earlier release holds the values as that release understood them, and a restore
// leaves every parameter the state does not mention where it was. A release that changed what a
// stored value means has its step here, oldest first. A parameter added after the stored version
// is absent from the state and takes the value its catalogue row gives older states, which plays
// as the releases before it did.
void PluginState::upgradeFromVersion (int storedVersion)
{
    // Before version 2 the LFOs ran in time with the host whatever their stored Sync switch said.
    if (storedVersion <= 1)
        for (int i = 0; i < numLfos; ++i)
            setPlainWithGesture (state, lfoID (i, LfoSetting::sync), 1.0f);

    // A stored version below 0 comes from no release; it is read as the first one.
    const int knownVersion = juce::jmax (0, storedVersion);

    for (const auto& entry : parameterCatalogue())
        if (entry.addedInVersion > knownVersion)
            setPlainWithGesture (state, entry.id, entry.valueForOlderStates);
}

void PluginState::save (juce::MemoryBlock& destData)
{
    if (const auto xml = createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destData);
}

juce::MemoryBlock PluginState::savePreset()
{
    juce::MemoryBlock block;

    if (const auto xml = createXml())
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

        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    }

    return block;
}

void PluginState::restore (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    const auto stateType = state.state.getType();

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return;

    // The root keeps our own spelling, whatever case the stored tag had.
    juce::ValueTree restored (stateType);
    restored.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*xml), nullptr);

    const int storedVersion = restored.getProperty (versionProperty, 0);
    repairRestoredParameters (restored, state);

    state.replaceState (restored);
    settleParametersOnRestoredValues (state);
    upgradeFromVersion (storedVersion);
    state.state.setProperty (versionProperty, currentVersion, nullptr);
    midiCc.syncFromState();

    // Copying the state writes the upgraded values into the tree now rather than at the next
    // timer tick, so those writes land in the history cleared below instead of becoming an undo
    // step that would take the upgrade back.
    state.copyState();

    if (state.undoManager != nullptr)
        state.undoManager->clearUndoHistory();

    dspResetRequested.store (true);
}

bool PluginState::applyPresetKeepingMappings (const juce::MemoryBlock& presetBytes)
{
    // Checked before anything changes, so a foreign file leaves the sound and the mappings alone.
    const auto xml = readStateXml (presetBytes.getData(), (int) presetBytes.getSize());

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (state.state.getType().toString()))
        return false;

    const auto keptMappings = state.state.getChildWithName (OrloMidiCc::mappingsType).createCopy();

    restore (presetBytes.getData(), (int) presetBytes.getSize());

    // The restore replaced the whole tree; the mappings go back without an undo step.
    auto& restoredState = state.state;
    restoredState.removeChild (restoredState.getChildWithName (OrloMidiCc::mappingsType), nullptr);

    if (keptMappings.isValid())
        restoredState.appendChild (keptMappings, nullptr);

    midiCc.syncFromState();
    dspResetRequested.store (true);
    return true;
}
juce::File PluginState::userPresetFolder()
{
    return PresetStorage::prepareUserPresetFolder (
        juce::File::getSpecialLocation (juce::File::userDocumentsDirectory), [this] (const juce::File& newFolder) {
            installFactoryPresets (newFolder, state.state.getType(), currentVersion);
        });
}
} // namespace vellicor
