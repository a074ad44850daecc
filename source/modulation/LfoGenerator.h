#pragma once

#include "modulation/GeneratorStates.h"
#include "parameters/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vellicor
{
// The host transport as one sub-block sees it.
struct HostTransport
{
    double sampleRate = 44100.0;
    double bpm = 120.0;
    double ppqPosition = 0.0; // musical position of the block's first sample, in beats
    bool isPlaying = false;
    bool ppqValid = false;
    bool retriggerPending = false; // the transport started or jumped at this block
};

// One LFO's settings, read from its raw parameter values once per block.
struct LfoSettings
{
    enum Shape : int
    {
        sine,
        triangle,
        sawUp,
        sawDown,
        square,
        sampleAndHold,
        smoothRandom
    };

    int shape = sine;
    float rateHz = 0.5f;
    bool sync = true;
    int division = 4;
    float phaseDegrees = 0.0f;
    bool unipolar = true;
    bool retrigger = true;
    float fadeSeconds = 0.0f;
    float offset = 0.0f; // -1..1

    static LfoSettings read (const std::array<std::atomic<float>*, numGeneratorSettings>& values) noexcept;
};

// Evaluates one LFO for the sub-block of n samples starting at sample `start` of the host block,
// advances its state, and returns its output: -1..1, or 0..1 when unipolar. Random values come from
// the shared generator, so the LFOs must be evaluated in their fixed order for reproducible output.
float renderLfo (LfoState& state, const LfoSettings& settings, const HostTransport& transport,
                 int start, int n, juce::Random& random) noexcept;

// Advances an LFO by one sub-block exactly as renderLfo does (phase, fade-in, restarts and random
// draws alike) without working out its value, the costliest part of a sine: for an LFO whose value
// nothing takes in that sub-block.
void skipLfo (LfoState& state, const LfoSettings& settings, const HostTransport& transport,
              int start, int n, juce::Random& random) noexcept;

// How far a free-running LFO's phase moves in n samples, in cycles.
double freePhaseStep (const LfoSettings& settings, const HostTransport& transport, int n) noexcept;

// Most sub-blocks of a free-running LFO only move its phase on: no restart is due, the fade-in
// is done and the cycle does not end. For such a sub-block this leaves the LFO exactly as skipLfo
// would, given step = freePhaseStep for the sub-block's length, at a fraction of the cost, and
// returns true; for any other it changes nothing and returns false.
bool skipWithinCycle (LfoState& state, const LfoSettings& settings, const HostTransport& transport, double step) noexcept;
} // namespace vellicor
