#include "modulation/PerformanceSources.h"

#include "dsp/FloatVector.h"
#include "parameters/ParameterIds.h"

#include <algorithm>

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
    // A vector register of running maxima: the compiler does not turn a float maximum into the
    // vector instruction by itself, as its NaN rules differ. The instruction takes its second
    // operand when either is NaN, so a NaN sample leaves the peak as it was; the largest value is
    // the same whatever order the samples are taken in.
    constexpr int width = (int) FloatVector::SIMDNumElements;
    const auto magnitudeBits = FloatVector::vMaskType::expand (0x7fffffffu);

    auto peaks = FloatVector::expand (0.0f);
    float peak = 0.0f;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch, start);
        int i = 0;

        for (; i + width <= numSamples; i += width)
        {
            // Channels need not start on a vector boundary.
            alignas (FloatVector::SIMDRegisterSize) float group[width];
            std::copy (samples + i, samples + i + width, group);
            peaks = FloatVector::max (FloatVector::fromRawArray (group) & magnitudeBits, peaks);
        }

        for (; i < numSamples; ++i)
            peak = juce::jmax (peak, std::abs (samples[i]));
    }

    alignas (FloatVector::SIMDRegisterSize) float lanes[width];
    peaks.copyToRawArray (lanes);
    for (const float lane : lanes)
        peak = juce::jmax (peak, lane);

    return peak;
}

float followInputEnvelope (float envelope, float peak) noexcept
{
    const float coefficient = peak > envelope ? 0.45f : 0.08f;
    return envelope + (juce::jmin (peak, 1.0f) - envelope) * coefficient;
}
} // namespace vellicor
