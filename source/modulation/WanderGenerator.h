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

// The parts of a walk's sub-block that come now and then, out of line: the steps that have
// fallen due (countdown at or below 0), and the glide coefficient for a new Smooth setting,
// sub-block length or sample rate.
void takeWanderSteps (WanderState& state, const WanderSettings& settings, double sampleRate, juce::Random& random) noexcept;
void setWanderGlide (WanderState& state, float smooth, int numSamples, double sampleRate) noexcept;

// Advances one Wander random walk by a sub-block of numSamples. Each step of the walk takes one
// value from the shared random generator, so the walk moves on in every sub-block, whether or not
// its output is wanted there. Inline: in most sub-blocks the walk only glides.
inline void advanceWanderWalk (WanderState& state, const WanderSettings& settings, int numSamples,
                               double sampleRate, bool retriggerPending, juce::Random& random) noexcept
{
    // A restart recentres the walk and lets it step again at once.
    if (settings.retrigger && (! state.lastRetrigger || retriggerPending))
    {
        state.value = 0.0f;
        state.target = 0.0f;
        state.countdown = 0.0;
    }

    state.lastRetrigger = settings.retrigger;
    state.countdown -= numSamples;

    if (state.countdown <= 0.0)
        takeWanderSteps (state, settings, sampleRate, random);

    const float smooth = juce::jlimit (0.0f, 1.0f, settings.smooth);
    if (smooth != state.glideSmooth || numSamples != state.glideSamples || sampleRate != state.glideSampleRate)
        setWanderGlide (state, smooth, numSamples, sampleRate);

    state.value += (state.target - state.value) * state.glideCoefficient;
}

// The walk's output where it stands: -1..1, or 0..1 when unipolar.
float wanderOutput (const WanderState& state, const WanderSettings& settings) noexcept;
} // namespace vellicor
