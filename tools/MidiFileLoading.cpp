/*
 * Turns a standard MIDI file into one sequence of its non-meta events, timed in seconds.
 * loadMidiFile checks, opens and parses the file, then passes it to channelEventsInSeconds. The
 * caller's sequence is assigned only after those steps succeed, so a failure leaves it as it was.
 */
#include "MidiFileLoading.h"

namespace vellicor::render
{
juce::Result loadMidiFile (const juce::File& file, juce::MidiMessageSequence& events)
{
    const auto name = file.getFullPathName();

    if (! file.existsAsFile())
        return juce::Result::fail ("MIDI file " + name + " does not exist");

    juce::FileInputStream stream (file);
    if (stream.failedToOpen())
        return juce::Result::fail ("cannot read MIDI file " + name + ": " + stream.getStatus().getErrorMessage());

    juce::MidiFile midiFile;
    if (! midiFile.readFrom (stream))
        return juce::Result::fail (name + " is not a standard MIDI file");

    events = channelEventsInSeconds (std::move (midiFile));
    return juce::Result::ok();
}

juce::MidiMessageSequence channelEventsInSeconds (juce::MidiFile midiFile)
{
    // Has to come before the merge, because it reads the tempo events that the loop drops.
    midiFile.convertTimestampTicksToSeconds();
    juce::MidiMessageSequence events;

    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        for (const auto* holder : *midiFile.getTrack (track))
            if (! holder->message.isMetaEvent())
                events.addEvent (holder->message);

    // Merging keeps equal timestamps in track order, so a note-off never overtakes its note-on.
    events.sort();
    return events;
}
} // namespace vellicor::render
