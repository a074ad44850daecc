#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace vellicor
{
// A performance value carried by a MIDI message: which source it sets and its new value 0..1.
struct PerformanceValue
{
    int source = 0; // modWheelSource, velocitySource or aftertouchSource
    float value = 0.0f;
};

// The mod wheel, note velocity or pressure a message sets, on any channel. Note-offs and
// note-ons with velocity 0 set nothing, so Velocity keeps the last real note's value.
std::optional<PerformanceValue> performanceValueOf (const juce::MidiMessage& message) noexcept;

// Largest absolute sample over the first numChannels channels of a sub-block.
float peakOfSubBlock (const juce::AudioBuffer<float>& buffer, int numChannels, int start, int numSamples) noexcept;

// One control-rate step of the input envelope follower: a fast rise and a slower fall, with the
// coefficients applied per sub-block (0.45 rising, 0.08 falling). Peaks above full scale count as 1.
float followInputEnvelope (float envelope, float peak) noexcept;
} // namespace vellicor
