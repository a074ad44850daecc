#pragma once

#include "processor/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace vellicor
{
using MatrixSlotValues = std::array<std::array<std::atomic<float>*, 4>, numMatrixSlots>;
using DestinationParameters = std::array<juce::RangedAudioParameter*, numModDestinations>;

// Runs the 24 routes of the modulation matrix for one sub-block. Modulation adds to each
// destination's normalised value (0..1), starting from the parameter's current value, so host
// automation and knob moves still act under modulation. touched[d] tells whether an enabled route
// reached destination d; only then is modulated[d] meaningful.
void applyMatrixRoutes (const MatrixSlotValues& slots,
                        const std::array<std::atomic<float>, numModSources>& sources,
                        const DestinationParameters& destinations,
                        std::array<float, numModDestinations>& modulated,
                        std::array<bool, numModDestinations>& touched) noexcept;
} // namespace vellicor
