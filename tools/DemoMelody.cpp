#include "DemoMelody.h"

namespace vellicor::render
{
namespace
{
constexpr int ticksPerQuarter = 960;
constexpr double bpm = 120.0;

double ticksAt (double seconds) { return seconds * bpm / 60.0 * ticksPerQuarter; }
} // namespace

juce::MidiFile makeDemoMelody()
{
    // Eleven notes, each held a little past the next one's start so the stages glide legato.
    constexpr int notes[] { 57, 60, 64, 67, 69, 67, 64, 62, 60, 64, 57 };

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) std::lround (60.0e6 / bpm)), 0.0);

    double start = 0.0;
    for (const int note : notes)
    {
        track.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), ticksAt (start));
        track.addEvent (juce::MidiMessage::noteOff (1, note), ticksAt (start + 0.55));
        start += 0.5;
    }

    // The last note bends up a whole tone and back.
    for (int step = 0; step <= 8; ++step)
    {
        const int bend = 8192 + (int) std::lround (8191.0 * std::sin (juce::MathConstants<double>::pi * step / 8.0));
        track.addEvent (juce::MidiMessage::pitchWheel (1, juce::jlimit (0, 16383, bend)), ticksAt (5.0 + step * 0.05));
    }

    track.updateMatchedPairs();
    track.sort();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (track);
    return file;
}
} // namespace vellicor::render
