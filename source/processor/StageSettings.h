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

// The stage settings the audio path reads once per block, outside the modulation: choices that
// are no modulation destination.
struct BlockChoices
{
    int numResonatorModes = 4; // the count the "Resonator Modes" item stands for
    ResonatorDSP::DriveQuality driveQuality = ResonatorDSP::DriveQuality::clean;
};

// The block choices from the raw values of their parameters (item indices).
BlockChoices blockChoicesFor (float resonatorModesItem, float driveQualityItem) noexcept;

// Turns a sub-block's destination values, each in the unit its parameter shows (percent, Hz,
// cents, dB, seconds), into the stages' settings: the one place where the audio path converts
// units.
StageSettings stageSettingsFor (const std::array<float, numModDestinations>& destinationValues,
                                const BlockChoices& choices) noexcept;
} // namespace vellicor
