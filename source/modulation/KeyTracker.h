#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

namespace vellicor
{
// Which held note a stage that plays one pitch follows, in the item order of the "Key Priority"
// parameter.
enum class KeyPriority
{
    last,
    lowest,
    highest
};

// The pitch played from MIDI notes, for the stages that follow the keyboard. With "Last" priority
// the most recent held note wins and releasing it returns to the note held before it; "Lowest"
// and "Highest" follow the lowest or highest held note. With no note held the last pitch stays. A
// new note glides from the current pitch over the glide time (the same time whatever the
// interval); pitch bend and transpose act at once, on top of the glide. Notes on every channel
// count.
//
// Beside the one pitch it keeps the chord: the held notes, for a stage that rings in all of them.
// A note released while others are held leaves the chord only after a short gathering time, so
// that a chord let go of one finger after the other is still the whole chord once every note is
// up; that chord then stays. Runs on the audio thread: no allocation, no locks.
class KeyTracker
{
public:
    // How long a released note stays in the chord while other notes are held.
    static constexpr double releaseGatheringSeconds = 0.06;

    // Forgets every note, the pitch and the chord: until the next note the stages keep their own
    // frequency.
    void reset() noexcept;

    // The settings, read once per block: glide time in seconds, bend range and transpose in
    // semitones, and the note a single pitch follows.
    void setSettings (double sampleRate, float glideSeconds, float bendRangeSemitones, float transposeSemitones,
                      KeyPriority priority = KeyPriority::last) noexcept;

    // Notes, note-offs, pitch bend and "all notes off"; other messages are ignored.
    void handle (const juce::MidiMessage& message) noexcept;

    // Moves the glide and the chord's gathering time on by numSamples.
    void advance (int numSamples) noexcept;

    // The frequency the tracking stages play, once a note has been played since the last reset.
    std::optional<float> frequencyHz() const noexcept;

    // The note number the glide has reached (without bend and transpose), once a note has been played.
    std::optional<float> glidingNote() const noexcept;

    // The chord's notes as MIDI note numbers (without bend and transpose), lowest first: the most
    // recent maxNotes of them when more are held. Writes at most maxNotes numbers and returns how
    // many; nothing before the first note since the last reset.
    int chordNotes (int* notes, int maxNotes) const noexcept;

    // The pitch a note is heard at, as a MIDI note number with transpose and bend.
    float playedPitch (float note) const noexcept;

    // The frequency of a pitch given as a MIDI note number (69 is 440 Hz).
    static float frequencyOfPitch (float pitch) noexcept;

private:
    using NoteStack = std::array<juce::uint8, 128>; // oldest first

    void noteOn (int note) noexcept;
    void noteOff (int note) noexcept;
    void glideTo (int note) noexcept;
    void followPriority() noexcept;
    int followedNote() const noexcept;
    void chordIsHeldNotes() noexcept;

    static bool removeNote (NoteStack& stack, int& size, int note) noexcept;

    NoteStack held {};
    int numHeld = 0;

    // The notes the chord is drawn from: the held notes and those released less than the
    // gathering time ago; once every note is up, the last of them.
    NoteStack chord {};
    int chordSize = 0;
    int gatheringSamplesLeft = 0;

    bool hasNote = false;
    float currentNote = 0.0f;
    float targetNote = 0.0f;
    float glideStep = 0.0f; // semitones per sample while gliding

    float bend = 0.0f; // -1..1
    double sampleRate = 44100.0;
    float glideSeconds = 0.0f;
    float bendRange = 2.0f;
    float transpose = 0.0f;
    KeyPriority priority = KeyPriority::last;
};
} // namespace vellicor
