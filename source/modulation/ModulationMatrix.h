#pragma once

#include "parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <limits>

namespace vellicor
{
using MatrixSlotValues = std::array<std::array<std::atomic<float>*, 4>, numMatrixSlots>;
using DestinationParameters = std::array<juce::RangedAudioParameter*, numModDestinations>;
using DestinationRawValues = std::array<std::atomic<float>*, numModDestinations>;

// The 24 routes of the modulation matrix. Modulation adds to each destination's normalised value
// (0..1), starting from the parameter's current value, so host automation and knob moves still
// act under modulation.
//
// Parameters only change between blocks (the host and the MIDI mappings write them before the
// sub-blocks run), so the routing and the base values are gathered once per block; each sub-block
// then only adds up the routes with the sources' current values.
class ModulationMatrix
{
public:
    // Gathers the enabled routes in slot order and the base value of every destination they reach.
    void prepareBlock (const MatrixSlotValues& slots, const DestinationParameters& destinations,
                       const DestinationRawValues& rawValues) noexcept;

    // Whether an enabled route reaches destination d in this block.
    bool isTouched (size_t destination) const noexcept { return touched[destination]; }

    // Whether any enabled route plays in this block.
    bool hasRoutes() const noexcept { return numRoutes > 0; }

    // Whether an enabled route takes source s in this block.
    bool listensTo (size_t source) const noexcept { return heard[source]; }

    // The modulated normalised value of every touched destination for the sources' current values;
    // entries of untouched destinations are left alone. A destination whose entry in baseOverrides
    // is a number starts from that normalised value instead of its parameter's.
    void apply (const std::array<std::atomic<float>, numModSources>& sources,
                std::array<float, numModDestinations>& modulated,
                const std::array<float, numModDestinations>* baseOverrides = nullptr) const noexcept;

private:
    struct Route
    {
        size_t source = 0;
        size_t destination = 0;
        float depth = 0.0f; // -1..1
    };

    float normalisedBaseValue (size_t destination, const DestinationParameters&, const DestinationRawValues&) noexcept;

    std::array<Route, numMatrixSlots> routes {};
    size_t numRoutes = 0;
    std::array<bool, numModDestinations> touched {};
    std::array<bool, numModSources> heard {};
    std::array<float, numModDestinations> baseValues {};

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
