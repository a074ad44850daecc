#pragma once

#include "modulation/GeneratorStates.h"
#include "parameters/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vellicor
{
// One Wander generator's settings as the walk uses them: the rate already resolved from the
// tempo when synced, the percentages as fractions.
struct WanderSettings
{
    float rateHz = 0.08f;
    float feel = 0.5f;
    float smooth = 0.8f;
    float range = 1.0f;
    bool unipolar = true;
    bool retrigger = true;
    float offset = 0.0f;

    static WanderSettings read (const std::array<std::atomic<float>*, numGeneratorSettings>& values, double bpm) noexcept;
};

// Advances one Wander random walk by a sub-block of numSamples. Each step of the walk takes one
// value from the shared random generator, so the walk moves on in every sub-block, whether or not
// its output is wanted there.
void advanceWanderWalk (WanderState& state, const WanderSettings& settings, int numSamples,
                        double sampleRate, bool retriggerPending, juce::Random& random) noexcept;

// The walk's output where it stands: -1..1, or 0..1 when unipolar.
float wanderOutput (const WanderState& state, const WanderSettings& settings) noexcept;
} // namespace vellicor
