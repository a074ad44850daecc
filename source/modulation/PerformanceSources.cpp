#include "modulation/PerformanceSources.h"

#include "parameters/ParameterIds.h"

namespace vellicor
{
std::optional<PerformanceValue> performanceValueOf (const juce::MidiMessage& message) noexcept
{
    if (message.isControllerOfType (1))
        return PerformanceValue { modWheelSource, (float) message.getControllerValue() / 127.0f };

    if (message.isNoteOn())
        return PerformanceValue { velocitySource, (float) message.getVelocity() * (1.0f / 127.0f) };

    if (message.isAftertouch())
        return PerformanceValue { aftertouchSource, (float) message.getAfterTouchValue() / 127.0f };

    if (message.isChannelPressure())
        return PerformanceValue { aftertouchSource, (float) message.getChannelPressureValue() / 127.0f };

    return std::nullopt;
}

float peakOfSubBlock (const juce::AudioBuffer<float>& buffer, int numChannels, int start, int numSamples) noexcept
{
    // A plain loop: for 16 samples the library's min/max search costs more in setup than it saves.
    float peak = 0.0f;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch, start);

        for (int i = 0; i < numSamples; ++i)
            peak = juce::jmax (peak, std::abs (samples[i]));
    }

    return peak;
}

float followInputEnvelope (float envelope, float peak) noexcept
{
    const float coefficient = peak > envelope ? 0.45f : 0.08f;
    return envelope + (juce::jmin (peak, 1.0f) - envelope) * coefficient;
}
} // namespace vellicor
