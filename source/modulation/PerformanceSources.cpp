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
    // Four running maxima side by side, which the compiler keeps in one vector register; the
    // largest value is the same whatever order the samples are taken in.
    constexpr int lanes = 4;
    float peaks[lanes] {};

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch, start);
        int i = 0;

        for (; i + lanes <= numSamples; i += lanes)
            for (int k = 0; k < lanes; ++k)
                peaks[k] = juce::jmax (peaks[k], std::abs (samples[i + k]));

        for (; i < numSamples; ++i)
            peaks[0] = juce::jmax (peaks[0], std::abs (samples[i]));
    }

    return juce::jmax (juce::jmax (peaks[0], peaks[1]), juce::jmax (peaks[2], peaks[3]));
}

float followInputEnvelope (float envelope, float peak) noexcept
{
    const float coefficient = peak > envelope ? 0.45f : 0.08f;
    return envelope + (juce::jmin (peak, 1.0f) - envelope) * coefficient;
}
} // namespace vellicor
