#include "state/PresetAudition.h"

#include "processor/PluginProcessor.h"
#include "state/StateXmlReader.h"

namespace vellicor
{
bool applyPresetKeepingMappings (VellicorAudioProcessor& processor, const juce::MemoryBlock& presetBytes)
{
    // Checked before anything changes, so a foreign file leaves the sound and the mappings alone.
    const auto xml = readStateXml (presetBytes.getData(), (int) presetBytes.getSize());
    auto& state = processor.parameters.state;

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (state.getType().toString()))
        return false;

    const auto keptMappings = state.getChildWithName (OrloMidiCc::mappingsType).createCopy();

    processor.setStateInformation (presetBytes.getData(), (int) presetBytes.getSize());

    // The restore replaced the whole tree; the mappings go back without an undo step.
    auto& restoredState = processor.parameters.state;
    restoredState.removeChild (restoredState.getChildWithName (OrloMidiCc::mappingsType), nullptr);

    if (keptMappings.isValid())
        restoredState.appendChild (keptMappings, nullptr);

    processor.syncMidiCcMappingsFromState();
    processor.dspResetRequested.store (true);
    return true;
}
} // namespace vellicor
