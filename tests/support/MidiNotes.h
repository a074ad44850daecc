#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// Notes as the key-tracking tests play them: equal temperament on A4 = 440 Hz, struck with
// velocity 100 on channel 1.
namespace vellicor::test
{
inline float noteHz (float note) { return 440.0f * std::exp2 ((note - 69.0f) / 12.0f); }

inline juce::MidiMessage on (int note) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) 100); }
inline juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }
} // namespace vellicor::test
