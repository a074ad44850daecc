#include "modulation/KeyTracker.h"

#include <cmath>

namespace vellicor
{
void KeyTracker::reset() noexcept
{
    numHeld = 0;
    hasNote = false;
    currentNote = targetNote = 0.0f;
    glideStep = 0.0f;
    bend = 0.0f;
}

void KeyTracker::setSettings (double newSampleRate, float newGlideSeconds, float bendRangeSemitones,
                              float transposeSemitones) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    glideSeconds = juce::jmax (0.0f, newGlideSeconds);
    bendRange = bendRangeSemitones;
    transpose = transposeSemitones;
}

void KeyTracker::handle (const juce::MidiMessage& message) noexcept
{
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
        numHeld = 0;
}

void KeyTracker::noteOn (int note) noexcept
{
    noteOff (note); // a repeated note moves to the top
    held[(size_t) numHeld++] = (juce::uint8) note;
    glideTo (note);
}

void KeyTracker::noteOff (int note) noexcept
{
    for (int i = 0; i < numHeld; ++i)
    {
        if (held[(size_t) i] != note)
            continue;

        const bool wasSounding = i == numHeld - 1;

        for (int j = i; j < numHeld - 1; ++j)
            held[(size_t) j] = held[(size_t) j + 1];

        --numHeld;

        if (wasSounding && numHeld > 0)
            glideTo (held[(size_t) numHeld - 1]);

        return;
    }
}

void KeyTracker::glideTo (int note) noexcept
{
    targetNote = (float) note;

    // The first note since a reset has nothing to glide from.
    const double glideSamples = (double) glideSeconds * sampleRate;

    if (! hasNote || glideSamples < 1.0)
    {
        currentNote = targetNote;
        glideStep = 0.0f;
    }
    else
    {
        glideStep = (float) (std::abs (targetNote - currentNote) / glideSamples);
    }

    hasNote = true;
}

void KeyTracker::advance (int numSamples) noexcept
{
    if (currentNote == targetNote)
        return;

    const float step = glideStep * (float) numSamples;

    if (step <= 0.0f || std::abs (targetNote - currentNote) <= step)
        currentNote = targetNote;
    else
        currentNote += targetNote > currentNote ? step : -step;
}

std::optional<float> KeyTracker::glidingNote() const noexcept
{
    return hasNote ? std::optional<float> (currentNote) : std::nullopt;
}

std::optional<float> KeyTracker::frequencyHz() const noexcept
{
    if (! hasNote)
        return std::nullopt;

    const float pitch = currentNote + transpose + bend * bendRange;
    return 440.0f * std::exp2 ((pitch - 69.0f) / 12.0f);
}
} // namespace vellicor
