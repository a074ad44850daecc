#include "modulation/ModulationMatrix.h"

#include "modulation/RawValue.h"

namespace vellicor
{
void ModulationMatrix::apply (const MatrixSlotValues& slots,
                              const std::array<std::atomic<float>, numModSources>& sources,
                              const DestinationParameters& destinations,
                              const DestinationRawValues& rawValues,
                              std::array<float, numModDestinations>& modulated,
                              std::array<bool, numModDestinations>& touched) noexcept
{
    touched.fill (false);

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
        const float x = sources[(size_t) (sourceItem - 1)].load (std::memory_order_relaxed);
        const float depth = rawValue (slot[MatrixSetting::depth]) * 0.01f;

        // The base value is read once per sub-block however many routes share the destination.
        if (! touched[d])
        {
            touched[d] = true;
            modulated[d] = normalisedBaseValue (d, destinations, rawValues);
        }

        // Clamping after every route keeps each step on the control's travel, which is why
        // routes that hit an end can give a different result in another slot order.
        modulated[d] = juce::jlimit (0.0f, 1.0f, modulated[d] + 0.5f * x * depth);
    }
}

float ModulationMatrix::normalisedBaseValue (size_t d, const DestinationParameters& destinations,
                                             const DestinationRawValues& rawValues) noexcept
{
    auto* parameter = destinations[d];

    if (parameter == nullptr)
        return 0.0f;

    if (rawValues[d] == nullptr)
        return parameter->getValue();

    const float raw = rawValues[d]->load (std::memory_order_relaxed);

    if (raw != lastRawValues[d])
    {
        lastRawValues[d] = raw;
        lastNormalisedValues[d] = parameter->getValue();
    }

    return lastNormalisedValues[d];
}
} // namespace vellicor
