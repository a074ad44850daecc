/*
 * Turns preset designs into state bytes and delivers to a folder those it has not received.
 * Installing reads the folder's record first, builds bytes only for a design that is neither
 * recorded nor present as a file, and writes the record last. A run cut short in between leaves
 * files without an entry, which the next call finds on disk and records.
 */
#include "state/persistence/FactoryPresets.h"

#include "parameters/ParameterCatalogue.h"
#include "state/persistence/FactoryPresetRecord.h"
#include "state/persistence/PresetStorage.h"
#include "state/tree/StoredState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace vellicor
{
juce::MemoryBlock factoryPresetBytes (const FactoryPresetDesign& design, const juce::Identifier& stateType,
                                      int stateVersion)
{
    // Filled in three passes, later ones winning: defaults, then settings, then routes.
    std::map<juce::String, float> values;

    for (const auto& entry : parameterCatalogue())
        values[entry.id] = entry.shape.defaultValue;

    for (const auto& setting : design.settings)
    {
        jassert (values.count (setting.id) == 1); // a design names only parameters that exist
        values[setting.id] = setting.value;
    }

    for (size_t slot = 0; slot < design.routes.size(); ++slot)
    {
        const auto& route = design.routes[slot];
        const int index = (int) slot;
        values[modID (index, matrixSettingSuffixes[MatrixSetting::enabled])] = 1.0f;
        values[modID (index, matrixSettingSuffixes[MatrixSetting::source])] = (float) route.sourceItem;
        // The stored choice sits one above the Destination index, so index 0 is stored as 1; the
        // source is already an item number and goes in unshifted.
        values[modID (index, matrixSettingSuffixes[MatrixSetting::destination])] = (float) (route.destination + 1);
        values[modID (index, matrixSettingSuffixes[MatrixSetting::depth])] = route.depth;
    }

    juce::XmlElement root (stateType.toString());
    // Restoring picks its upgrade steps by this stamp: a 1 here would switch every LFO's sync on,
    // over the design's own value.
    root.setAttribute (storedState::versionProperty, stateVersion);

    // Defaults are written too, because a restore leaves a parameter the state omits where it was.
    for (const auto& entry : parameterCatalogue())
    {
        auto* parameter = root.createNewChildElement (storedState::parameterType.toString());
        parameter->setAttribute (storedState::idProperty, entry.id);
        parameter->setAttribute (storedState::valueProperty, (double) values[entry.id]);
    }

    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (root, bytes);
    return bytes;
}

void installFactoryPresets (const juce::File& folder, PresetStorage::FolderOrigin origin, const juce::Identifier& stateType,
                            int stateVersion)
{
    const auto record = FactoryPresetRecord::read (folder, origin);

    if (! record.known)
        return;

    // A copy, so that comparing it with the record at the end shows whether anything was added.
    auto received = record.names;

    for (const auto& design : factoryPresetDesigns())
    {
        if (received.contains (design.name))
            continue;

        const auto file = PresetStorage::presetFileFor (folder, design.name);

        if (! file.exists())
        {
            const auto bytes = factoryPresetBytes (design, stateType, stateVersion);

            // Not recorded when the write fails, so the next call tries again.
            if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
                continue;
        }

        received.add (design.name);
    }

    // Names the bank no longer holds stay recorded: a release that has them may run here again.
    if (received != record.names || ! record.inFolder)
        FactoryPresetRecord::write (folder, received);
}
} // namespace vellicor
