#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// The demo's melody for the key-tracking render: a six-second phrase in A minor at 120 BPM, one
// note every half second with short overlaps (legato) and a pitch-bend swoop near the end, as a
// standard MIDI file (960 ticks per quarter, tempo in the first track).
juce::MidiFile makeDemoMelody();
} // namespace vellicor::render
