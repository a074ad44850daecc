#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// Reads a standard MIDI file into one time-ordered sequence of its channel events (all tracks
// merged, meta events such as tempo changes left out), timestamped in seconds through the file's
// own tempo map.
juce::Result loadMidiFile (const juce::File& file, juce::MidiMessageSequence& events);
} // namespace vellicor::render
