#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace vellicor
{
// Mapped MIDI controllers move parameters from the audio thread. Telling the host and the
// editor there would run their listeners on the audio thread, and the editor's attachments
// answer with an asynchronous update that locks and allocates inside the message queue. So the
// audio thread only sets the value and marks the parameter; this class tells everyone else on
// the message thread, moments later: the state tree (outside the undo history), the editor's
// attachments and the host.
class MappedParameterNotifier : private juce::Timer
{
public:
    MappedParameterNotifier (juce::AudioProcessorValueTreeState& state,
                             const std::vector<juce::RangedAudioParameter*>& parameters);
    ~MappedParameterNotifier() override;

    // Audio thread: parameter `index` of the list given at construction was moved.
    void markMoved (size_t index) noexcept;

    // Message thread: passes every move marked since the last call on. The timer calls it, and so
    // does anything that needs the tree up to date at once (saving the state).
    void deliver();

private:
    void timerCallback() override { deliver(); }

    static constexpr int deliveryIntervalMs = 10;

    juce::AudioProcessorValueTreeState& state;
    const std::vector<juce::RangedAudioParameter*>& parameters;
    std::atomic<uint32_t> pending { 0 };

    JUCE_DECLARE_NON_COPYABLE (MappedParameterNotifier)
};
} // namespace vellicor
