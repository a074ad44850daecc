/*
 * Derives a host position from one sample count, so setPosition is all that moves the transport.
 */
#include "TransportPlayHead.h"

namespace vellicor::render
{
TransportPlayHead::TransportPlayHead (double rate, double tempo)
    : sampleRate (rate), bpm (tempo)
{
}

void TransportPlayHead::setPosition (juce::int64 samplePosition)
{
    position = samplePosition;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
{
    constexpr int beatsPerBar = 4;
    const double seconds = (double) position / sampleRate;
    // In 4/4 a beat is a quarter note. At 48000 Hz and 120 bpm, sample 120000 is 2.5 s and ppq 5,
    // so the last bar began at 4 and the bar count is 1.
    const double ppq = seconds * bpm / 60.0;

    PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { beatsPerBar, 4 });
    info.setTimeInSamples (position);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (std::floor (ppq / beatsPerBar) * beatsPerBar);
    info.setBarCount ((juce::int64) std::floor (ppq / beatsPerBar));
    return info;
}
} // namespace vellicor::render
