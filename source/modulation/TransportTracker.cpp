/*
 * Turns one play head reading per block into the tempo, position and restart flag that current()
 * returns. While playing, read() also predicts where the next block begins, and the following call
 * compares the host's position with that prediction.
 */
#include "modulation/TransportTracker.h"

#include <cmath>

namespace vellicor
{
void TransportTracker::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    isPlaying = wasPlaying = ppqValid = false;
    ppqPosition = 0.0;
    expectedPpq = std::numeric_limits<double>::quiet_NaN();
}

void TransportTracker::read (const juce::AudioPlayHead* playHead, int numSamples)
{
    retriggerPending = false;
    ppqValid = false;
    wasPlaying = isPlaying;

    const auto position = playHead != nullptr ? playHead->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();

    // isPlaying keeps its value here, so one block without a position is not taken for a new
    // transport start.
    if (! position.hasValue())
    {
        expectedPpq = std::numeric_limits<double>::quiet_NaN();
        return;
    }

    if (const auto tempo = position->getBpm())
        bpm = *tempo < 20.0 ? 20.0 : juce::jmin (*tempo, 400.0);

    isPlaying = position->getIsPlaying();
    if (isPlaying && ! wasPlaying)
        retriggerPending = true;

    const auto ppq = position->getPpqPosition();
    if (ppq.hasValue())
    {
        ppqPosition = *ppq;
        ppqValid = true;
    }

    if (ppq.hasValue() && isPlaying)
    {
        // A host that loops or jumps lands away from where the previous block predicted.
        if (std::isfinite (expectedPpq) && std::abs (ppqPosition - expectedPpq) > 0.125)
            retriggerPending = true;

        // For example, 480 samples at 48 kHz and 120 bpm last 0.01 s, which adds 0.02 beats.
        expectedPpq = ppqPosition + numSamples / sampleRate * bpm / 60.0;
    }
    else
    {
        expectedPpq = std::numeric_limits<double>::quiet_NaN();
    }
}
} // namespace vellicor
