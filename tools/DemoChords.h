#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// The demo's chord progression for the chord render: four triads in A minor (Am, F, C, G, voiced
// close around middle C), three beats each at 120 BPM, filling the six seconds of the excitation;
// released at its end, the last chord keeps ringing in the tail. A standard MIDI file (960 ticks
// per quarter, tempo in the first track). A chord's notes are released at the instant the next
// chord starts, releases first, so the held notes go from one triad to the next with never more
// than three held.
juce::MidiFile makeDemoChords();
} // namespace vellicor::render
