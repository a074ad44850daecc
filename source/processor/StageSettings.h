#pragma once

#include "dsp/CombDSP.h"
#include "dsp/ResonatorDSP.h"
#include "parameters/ParameterIds.h"

#include <array>

namespace vellicor
{
// The master section after the two tuned stages: a linear blend of their output with the dry
// input, then the output gain.
struct MasterSettings
{
    float mix = 1.0f;  // 0 dry .. 1 wet
    float gain = 1.0f; // linear
};

// What the stages of the audio path play for one sub-block.
struct StageSettings
{
    CombDSP::Settings comb;
    ResonatorDSP::Settings resonator;
    MasterSettings master;
};

// Turns a sub-block's destination values, each in the unit its parameter shows (percent, Hz,
// cents, dB, seconds), into the stages' settings: the one place where the audio path converts
// units. numResonatorModes is the count the "Resonator Modes" choice stands for, read once per
// block since it is not a modulation destination.
StageSettings stageSettingsFor (const std::array<float, numModDestinations>& destinationValues,
                                int numResonatorModes) noexcept;
} // namespace vellicor
