/*
 * Turns the matrix slots into a compact route list once per block, then adds the sources along
 * that list on every sub-block. prepareBlock has to run first, since apply reads the routes,
 * touched flags and base values it leaves behind. Routes and flags are rebuilt each block, while
 * the cache of normalised values carries over.
 */
#include "modulation/ModulationMatrix.h"

#include <cmath>

#include "modulation/RawValue.h"

namespace vellicor
{
void ModulationMatrix::prepareBlock (const MatrixSlotValues& slots, const DestinationParameters& destinations,
                                     const DestinationRawValues& rawValues) noexcept
{
    touched.fill (false);
    heard.fill (false);
    numRoutes = 0;

    for (const auto& slot : slots)
    {
        if (! rawSwitch (slot[MatrixSetting::enabled]))
            continue;

        // Item 0 is "Off" on both sides; anything outside the lists disables the route as well.
        const int sourceItem = (int) rawValue (slot[MatrixSetting::source]);
        const int destinationItem = (int) rawValue (slot[MatrixSetting::destination]);

        if (sourceItem < 1 || sourceItem > numModSources || destinationItem < 1 || destinationItem > numModDestinations)
            continue;

        const auto d = (size_t) (destinationItem - 1);

        // A missing parameter is never modulated.
        if (destinations[d] == nullptr)
            continue;

        // Later routes to the same destination share this one base and add to it in turn.
        if (! touched[d])
        {
            touched[d] = true;
            baseValues[d] = normalisedBaseValue (d, destinations, rawValues);
        }

        const auto source = (size_t) (sourceItem - 1);
        heard[source] = true;
        // Depth arrives in percent, so 50 becomes 0.5. A slot adds at most one route, so the list
        // cannot overflow.
        routes[numRoutes++] = { source, d, rawValue (slot[MatrixSetting::depth]) * 0.01f };
    }
}

void ModulationMatrix::apply (const std::array<std::atomic<float>, numModSources>& sources,
                              std::array<float, numModDestinations>& modulated,
                              const std::array<float, numModDestinations>* baseOverrides) const noexcept
{
    for (size_t d = 0; d < touched.size(); ++d)
        if (touched[d])
            modulated[d] = baseOverrides != nullptr && ! std::isnan ((*baseOverrides)[d]) ? (*baseOverrides)[d] : baseValues[d];

    // With base 0.8, source 1 and depth 0.5, the sum 0.8 + 0.25 is clamped to 1. A second route
    // adding -0.25 then gives 0.75; in the reverse order the result is 0.8.
    for (size_t r = 0; r < numRoutes; ++r)
    {
        const auto& route = routes[r];
        const float x = sources[route.source].load (std::memory_order_relaxed);

        // Clamping after every route keeps each step on the control's travel, which is why
        // routes that hit an end can give a different result in another slot order.
        modulated[route.destination] = juce::jlimit (0.0f, 1.0f, modulated[route.destination] + 0.5f * x * route.depth);
    }
}

float ModulationMatrix::normalisedBaseValue (size_t d, const DestinationParameters& destinations,
                                             const DestinationRawValues& rawValues) noexcept
{
    auto* parameter = destinations[d];

    if (rawValues[d] == nullptr)
        return parameter->getValue();

    const float raw = rawValues[d]->load (std::memory_order_relaxed);

    // The cached raw values start as NaN, which equals nothing, so the first call for a
    // destination always fills its entry.
    if (raw != lastRawValues[d])
    {
        lastRawValues[d] = raw;
        lastNormalisedValues[d] = parameter->getValue();
    }

    return lastNormalisedValues[d];
}
} // namespace vellicor
