#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// The transport of an offline render: always playing, at one tempo in 4/4, starting at beat 0 with
// the first sample. The renderer moves it to each block's first sample before processing the block.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    TransportPlayHead (double sampleRate, double bpm);

    void setPosition (juce::int64 samplePosition);
    juce::Optional<PositionInfo> getPosition() const override;

private:
    double sampleRate;
    double bpm;
    juce::int64 position = 0;
};
} // namespace vellicor::render
