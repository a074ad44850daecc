#pragma once

#include <cstdint>
#include <optional>

namespace vellicor
{
// Running state of one LFO; the values after prepareToPlay are the member initialisers.
struct LfoState
{
    double phase = 0.0;        // running phase in cycles, 0 <= phase < 1, without the Phase setting
    float heldValue = 0.0f;    // Sample-and-Hold value, -1..1
    float smoothStart = 0.0f;  // Smooth Random start value, -1..1
    float smoothTarget = 0.0f; // Smooth Random target value, -1..1
    double fadeProgress = 1.0; // fade-in progress 0..1; 1 means no fade pending
    bool lastRetrigger = false;
    bool locked = false;    // the previous evaluation was locked to the transport
    // Cycle index seen by the previous locked evaluation; none after a restart. Song positions
    // before beat 0 (a count-in) have negative cycles, so no index can stand for "none".
    std::optional<int64_t> lastCycle;
};

// Running state of one Wander random walk.
struct WanderState
{
    float value = 0.0f;     // smoothed output before range, polarity and offset, -1..1
    float target = 0.0f;    // current target of the walk, -1..1
    double countdown = 0.0; // samples left until the next step
    bool lastRetrigger = false;

    // The glide coefficient for the Smooth setting, sub-block length and sample rate it was
    // computed for; it only changes when one of them does.
    float glideSmooth = -1.0f;
    int glideSamples = 0;
    double glideSampleRate = 0.0;
    float glideCoefficient = 0.0f;
};
} // namespace vellicor
