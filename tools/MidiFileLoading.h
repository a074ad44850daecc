#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// Reads a standard MIDI file into its channelEventsInSeconds.
juce::Result loadMidiFile (const juce::File& file, juce::MidiMessageSequence& events);

// The channel events of a MIDI file in one time-ordered sequence (all tracks merged, meta events
// such as tempo changes left out), timestamped in seconds through the file's own tempo map.
juce::MidiMessageSequence channelEventsInSeconds (juce::MidiFile midiFile);
} // namespace vellicor::render
