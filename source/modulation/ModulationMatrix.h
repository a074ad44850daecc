#pragma once

#include "processor/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <limits>

namespace vellicor
{
using MatrixSlotValues = std::array<std::array<std::atomic<float>*, 4>, numMatrixSlots>;
using DestinationParameters = std::array<juce::RangedAudioParameter*, numModDestinations>;
using DestinationRawValues = std::array<std::atomic<float>*, numModDestinations>;

// The 24 routes of the modulation matrix, run once per sub-block. Modulation adds to each
// destination's normalised value (0..1), starting from the parameter's current value, so host
// automation and knob moves still act under modulation.
class ModulationMatrix
{
public:
    // touched[d] tells whether an enabled route reached destination d; only then is
    // modulated[d] meaningful.
    void apply (const MatrixSlotValues& slots,
                const std::array<std::atomic<float>, numModSources>& sources,
                const DestinationParameters& destinations,
                const DestinationRawValues& rawValues,
                std::array<float, numModDestinations>& modulated,
                std::array<bool, numModDestinations>& touched) noexcept;

private:
    float normalisedBaseValue (size_t destination, const DestinationParameters&, const DestinationRawValues&) noexcept;

    // A parameter's normalised value only changes with its raw value, and recomputing it (a power
    // function on skewed ranges) would otherwise dominate the matrix's cost.
    std::array<float, numModDestinations> lastRawValues = filledWithNaN();
    std::array<float, numModDestinations> lastNormalisedValues {};

    static std::array<float, numModDestinations> filledWithNaN() noexcept
    {
        std::array<float, numModDestinations> values;
        values.fill (std::numeric_limits<float>::quiet_NaN());
        return values;
    }
};
} // namespace vellicor
