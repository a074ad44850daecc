#pragma once

#include "parameters/ParameterIds.h"
#include "state/persistence/PresetStorage.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// The factory preset bank: presets we designed, each written into the user preset folder once,
// after which they are ordinary presets the user may change or delete.
namespace vellicor
{
struct FactoryPresetDesign
{
    struct Setting
    {
        const char* id;
        float value; // plain value; the item index for choices, 0 or 1 for switches
    };

    struct Route
    {
        int sourceItem;  // as the matrix Source choice: 1 = LFO 1 ... 12 = Input Env
        int destination; // a Destination index
        float depth;     // percent
    };

    const char* name;
    std::vector<Setting> settings;
    std::vector<Route> routes; // into matrix slots 1, 2, ...
};

const std::vector<FactoryPresetDesign>& factoryPresetDesigns();

// The preset file of a design: the state (of type stateType, stamped with stateVersion) that holds
// every parameter at its default, then the design's settings and routes.
juce::MemoryBlock factoryPresetBytes (const FactoryPresetDesign& design, const juce::Identifier& stateType,
                                      int stateVersion);

// Writes each factory preset that folder has not received yet (see FactoryPresetRecord) as
// "<name>.vlpreset" and records it. A file of that name is never replaced: the preset then counts
// as received and the user's file stays. When the record cannot be read nothing is written, as
// presets the user deleted would come back.
void installFactoryPresets (const juce::File& folder, PresetStorage::FolderOrigin origin, const juce::Identifier& stateType,
                            int stateVersion);
} // namespace vellicor
