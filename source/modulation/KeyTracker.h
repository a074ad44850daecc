#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

namespace vellicor
{
// The pitch played from MIDI notes, for the stages that follow the keyboard. The most recent held
// note wins; releasing it returns to the note held before it, and with no note held the last pitch
// stays. A new note glides from the current pitch over the glide time (the same time whatever the
// interval); pitch bend and transpose act at once, on top of the glide. Notes on every channel
// count. Runs on the audio thread: no allocation, no locks.
class KeyTracker
{
public:
    // Forgets every note and the pitch: until the next note the stages keep their own frequency.
    void reset() noexcept;

    // The settings, read once per block: glide time in seconds, bend range and transpose in
    // semitones.
    void setSettings (double sampleRate, float glideSeconds, float bendRangeSemitones, float transposeSemitones) noexcept;

    // Notes, note-offs, pitch bend and "all notes off"; other messages are ignored.
    void handle (const juce::MidiMessage& message) noexcept;

    // Moves the glide on by numSamples.
    void advance (int numSamples) noexcept;

    // The frequency the tracking stages play, once a note has been played since the last reset.
    std::optional<float> frequencyHz() const noexcept;

    // The note number the glide has reached (without bend and transpose), once a note has been played.
    std::optional<float> glidingNote() const noexcept;

private:
    void noteOn (int note) noexcept;
    void noteOff (int note) noexcept;
    void glideTo (int note) noexcept;

    // Held notes, oldest first.
    std::array<juce::uint8, 128> held {};
    int numHeld = 0;

    bool hasNote = false;
    float currentNote = 0.0f;
    float targetNote = 0.0f;
    float glideStep = 0.0f; // semitones per sample while gliding

    float bend = 0.0f; // -1..1
    double sampleRate = 44100.0;
    float glideSeconds = 0.0f;
    float bendRange = 2.0f;
    float transpose = 0.0f;
};
} // namespace vellicor
