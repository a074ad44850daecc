#pragma once

#include "parameters/ParameterIds.h"
#include "parameters/ParameterShape.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The parameter catalogue: one row per parameter (or per setting of a parameter family), from
// which the host-facing layout, the ID lists, the editor's labels and units and the Init values
// are all derived. Adding a parameter means adding its row here, with the state version that
// brings it, and using it where it acts.
namespace vellicor
{
// Which part of the sound a parameter belongs to; a stage's Init restores its own parameters.
enum class Section
{
    comb,
    resonator,
    master,
    global,
    keys, // playing the stages' pitch from MIDI notes
    lfo,
    wander,
    matrix
};

// One parameter as the rest of the code sees it, with the family members expanded ("lfo2Rate",
// "LFO 2 Rate"). `destination` is its modulation destination index and `learnable` its index in
// the MIDI-learnable list, both -1 when it is neither; `label` is its control's caption.
// `addedInVersion` is the saved-state version that first held it (0 for the first release): a
// state saved before then does not mention it, and restoring such a state gives it
// `valueForOlderStates`, the plain value that plays as the releases before it did. That is its
// default, unless new instances start elsewhere than the sound older projects were made with.
struct CatalogueEntry
{
    juce::String id;
    juce::String name;
    ParameterShape shape;
    Section section = Section::global;
    int destination = -1;
    int learnable = -1;
    juce::String label;
    int addedInVersion = 0;
    float valueForOlderStates = 0.0f;
};

// Every parameter in registration order, which is the hosts' parameter index order.
const std::vector<CatalogueEntry>& parameterCatalogue();

// The entry of a parameter ID, or nullptr for an unknown ID.
const CatalogueEntry* findParameter (const juce::String& id);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// The IDs of the modulation destinations, by destination index, and of the MIDI-learnable
// parameters, by learnable index.
const std::array<const char*, numModDestinations>& destinationIDs();
juce::StringArray learnableParameterIDs();

// The IDs of one section's parameters, in registration order.
juce::StringArray parameterIDsOf (Section section);

// The members of the parameter families: "lfo" + (index + 1) + suffix, and so on.
juce::String lfoID (int index, const juce::String& suffix);
juce::String wanderID (int index, const juce::String& suffix);
juce::String modID (int index, const juce::String& suffix);

// The same by setting: an LfoSetting, a WanderSetting or a MatrixSetting.
juce::String lfoID (int index, int setting);
juce::String wanderID (int index, int setting);
juce::String modID (int index, int setting);

// " Hz", " %", " ct", " dB", " s", " ms", " deg", " st", or nothing.
juce::String unitSuffix (Unit unit);

// The readout suffix of a parameter ID (nothing for an unknown ID).
juce::String unitSuffixOf (const juce::String& id);

// The caption of a parameter's control ("FREQUENCY", "FADE IN"; nothing for an unknown ID).
juce::String labelOf (const juce::String& id);
} // namespace vellicor
