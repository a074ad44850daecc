#pragma once

#include "modulation/LfoGenerator.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>

namespace vellicor
{
// The host transport as the generators follow it: tempo, play state and musical position, read
// from the play head once per block, and whether the generators must restart (a transport start,
// or a jump or loop away from where the previous block predicted).
class TransportTracker
{
public:
    // The state after prepareToPlay: stopped, no position, no prediction. The tempo is kept, so a
    // host that reports none goes on with the last one it reported.
    void prepare (double newSampleRate) noexcept;

    // Reads the play head (none counts as a host without a position) for a block of numSamples.
    void read (const juce::AudioPlayHead* playHead, int numSamples);

    // The transport as one sub-block sees it.
    HostTransport current() const noexcept
    {
        return { sampleRate, bpm, ppqPosition, isPlaying, ppqValid, retriggerPending };
    }

    // The first sub-block after a restart has acted on it.
    void restartHandled() noexcept { retriggerPending = false; }

    double sampleRate = 44100.0;
    double bpm = 120.0;
    bool isPlaying = false;
    bool wasPlaying = false;
    double ppqPosition = 0.0;
    bool ppqValid = false;
    double expectedPpq = std::numeric_limits<double>::quiet_NaN();
    bool retriggerPending = false;
};
} // namespace vellicor
