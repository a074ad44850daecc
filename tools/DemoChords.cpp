#include "DemoChords.h"

namespace vellicor::render
{
namespace
{
constexpr int ticksPerQuarter = 960;
constexpr double bpm = 120.0;
constexpr double chordSeconds = 1.5; // three beats

double ticksAt (double seconds) { return seconds * bpm / 60.0 * ticksPerQuarter; }
} // namespace

juce::MidiFile makeDemoChords()
{
    // Am, F, C, G with the common tones held in place, as a pianist would voice them.
    constexpr int chords[4][3] { { 57, 60, 64 }, { 57, 60, 65 }, { 55, 60, 64 }, { 55, 59, 62 } };

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) std::lround (60.0e6 / bpm)), 0.0);

    double start = 0.0;
    for (const auto& chord : chords)
    {
        // Added in time order, so at a chord change the releases stay ahead of the new notes.
        for (const int note : chord)
            track.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), ticksAt (start));
        for (const int note : chord)
            track.addEvent (juce::MidiMessage::noteOff (1, note), ticksAt (start + chordSeconds));
        start += chordSeconds;
    }

    track.updateMatchedPairs();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (track);
    return file;
}
} // namespace vellicor::render
