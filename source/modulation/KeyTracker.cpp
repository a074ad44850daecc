/*
 * Turns MIDI messages into one gliding pitch and a chord of notes. Note messages edit the held
 * stack, and the priority picks the target note from it; advance then moves the current note
 * towards that target and lets the chord's gathering time run out. The query methods only read the
 * result. All of this state is shared without a lock, so calls must not overlap.
 */
#include "modulation/KeyTracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellicor
{
// Counts of zero are enough to empty both stacks. The settings stay as they are.
void KeyTracker::reset() noexcept
{
    numHeld = 0;
    chordSize = 0;
    gatheringSamplesLeft = 0;
    hasNote = false;
    currentNote = targetNote = 0.0f;
    glideStep = 0.0f;
    bend = 0.0f;
}

// A new glide time or sample rate counts from the next glide on; one under way keeps its step.
void KeyTracker::setSettings (double newSampleRate, float newGlideSeconds, float bendRangeSemitones,
                              float transposeSemitones, KeyPriority newPriority) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    glideSeconds = juce::jmax (0.0f, newGlideSeconds);
    bendRange = bendRangeSemitones;
    transpose = transposeSemitones;

    // A new priority picks its note from the held ones at once.
    if (std::exchange (priority, newPriority) != newPriority && numHeld > 0)
        followPriority();
}

void KeyTracker::handle (const juce::MidiMessage& message) noexcept
{
    // JUCE reports a note-on with velocity 0 as a note-off, so it releases the note.
    if (message.isNoteOn())
        noteOn (message.getNoteNumber());
    else if (message.isNoteOff())
        noteOff (message.getNoteNumber());
    else if (message.isPitchWheel())
    {
        // Both ends reach the full range: 0 bends down by it, 16383 up by it.
        const int offset = message.getPitchWheelValue() - 8192;
        bend = (float) offset / (offset < 0 ? 8192.0f : 8191.0f);
    }
    else if (message.isAllNotesOff() || message.isAllSoundOff())
    {
        // The chord as it stands keeps ringing.
        numHeld = 0;
        // Left running, the countdown would end in chordIsHeldNotes with nothing held and empty
        // the chord.
        gatheringSamplesLeft = 0;
    }
}

bool KeyTracker::removeNote (NoteStack& stack, int& size, int note) noexcept
{
    const auto end = stack.begin() + size;
    const auto found = std::find (stack.begin(), end, (juce::uint8) note);

    if (found == end)
        return false;

    // Closing the gap keeps the oldest-first order: 60 64 67 without 64 becomes 60 67.
    std::copy (found + 1, end, found);
    --size;
    return true;
}

void KeyTracker::noteOn (int note) noexcept
{
    removeNote (held, numHeld, note); // a repeated note moves to the top
    // With repeats removed first, each note number is held at most once, so 128 slots are enough.
    held[(size_t) numHeld++] = (juce::uint8) note;
    chordIsHeldNotes();

    // The most recent note always restarts the glide, also when it was already the target.
    if (priority == KeyPriority::last)
        glideTo (note);
    else
        followPriority();
}

// A release of a note that is not held changes nothing. The last release returns before
// followPriority, which needs a held note, so the pitch stays.
void KeyTracker::noteOff (int note) noexcept
{
    if (! removeNote (held, numHeld, note))
        return;

    if (numHeld == 0)
    {
        // Every note is up: the chord keeps what it has gathered.
        gatheringSamplesLeft = 0;
        return;
    }

    // Each further release starts the time again, 2880 samples at 48 kHz. At least one sample must
    // remain, or advance would not update the chord.
    gatheringSamplesLeft = juce::jmax (1, juce::roundToInt (releaseGatheringSeconds * sampleRate));
    followPriority();
}

void KeyTracker::chordIsHeldNotes() noexcept
{
    std::copy (held.begin(), held.begin() + numHeld, chord.begin());
    chordSize = numHeld;
    gatheringSamplesLeft = 0;
}

// At least one note must be held; the callers see to that.
int KeyTracker::followedNote() const noexcept
{
    const auto first = held.begin(), end = held.begin() + numHeld;

    switch (priority)
    {
        case KeyPriority::lowest:
            return *std::min_element (first, end);
        case KeyPriority::highest:
            return *std::max_element (first, end);
        case KeyPriority::last:
        default:
            return held[(size_t) numHeld - 1];
    }
}

// An unchanged target leaves a running glide alone: with "Lowest" and 48 held, adding 60 does not
// restart it.
void KeyTracker::followPriority() noexcept
{
    const int note = followedNote();

    if (! hasNote || (float) note != targetNote)
        glideTo (note);
}

void KeyTracker::glideTo (int note) noexcept
{
    targetNote = (float) note;

    // The first note since a reset has nothing to glide from.
    const double glideSamples = (double) glideSeconds * sampleRate;

    // A glide shorter than one sample jumps, which also keeps the division below away from zero.
    if (! hasNote || glideSamples < 1.0)
    {
        currentNote = targetNote;
        glideStep = 0.0f;
    }
    else
    {
        // From 60 to 72 in 0.1 s at 48 kHz is 12 / 4800 = 0.0025 semitones per sample, so
        // advancing 64 samples moves 0.16.
        glideStep = (float) (std::abs (targetNote - currentNote) / glideSamples);
    }

    hasNote = true;
}

void KeyTracker::advance (int numSamples) noexcept
{
    if (gatheringSamplesLeft > 0)
    {
        gatheringSamplesLeft -= numSamples;

        if (gatheringSamplesLeft <= 0)
            chordIsHeldNotes();
    }

    if (currentNote == targetNote)
        return;

    const float step = glideStep * (float) numSamples;

    // Landing exactly on the target prevents overshoot and lets the equality test above end the
    // glide.
    if (step <= 0.0f || std::abs (targetNote - currentNote) <= step)
        currentNote = targetNote;
    else
        currentNote += targetNote > currentNote ? step : -step;
}

std::optional<float> KeyTracker::glidingNote() const noexcept
{
    return hasNote ? std::optional<float> (currentNote) : std::nullopt;
}

float KeyTracker::playedPitch (float note) const noexcept
{
    // Note 60 with transpose 12 and half an upward bend of range 2 gives 73.
    return note + transpose + bend * bendRange;
}

float KeyTracker::frequencyOfPitch (float pitch) noexcept
{
    return 440.0f * std::exp2 ((pitch - 69.0f) / 12.0f);
}

std::optional<float> KeyTracker::frequencyHz() const noexcept
{
    if (! hasNote)
        return std::nullopt;

    return frequencyOfPitch (playedPitch (currentNote));
}

// The chord is in playing order, so the newest notes are taken from its end before sorting: 48,
// 67, 60 with room for two gives 60, 67. A negative maxNotes counts as 0.
int KeyTracker::chordNotes (int* notes, int maxNotes) const noexcept
{
    const int count = juce::jlimit (0, chordSize, maxNotes);
    std::copy (chord.begin() + (chordSize - count), chord.begin() + chordSize, notes);
    std::sort (notes, notes + count);
    return count;
}
} // namespace vellicor
