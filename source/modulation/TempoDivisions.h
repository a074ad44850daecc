#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace vellicor
{
// Note lengths in quarter-note beats of the tempo-synced choices. The two lists run in opposite
// directions because the LFO menu starts at the whole note while the Wander menu starts at the
// shortest period; both are indexed by the choice item.
constexpr std::array<double, 16> lfoDivisionBeats {
    4.0, 8.0 / 3.0, 2.0, 4.0 / 3.0, 1.0, 2.0 / 3.0, 0.5, 1.0 / 3.0,
    0.25, 1.0 / 6.0, 0.125, 1.0 / 12.0, 0.0625, 1.0 / 24.0, 8.0, 16.0
};

constexpr std::array<double, 21> wanderPeriodBeats {
    0.0625, 1.0 / 24.0, 0.125, 1.0 / 12.0, 0.25, 1.0 / 6.0, 0.5, 1.0 / 3.0, 1.0, 2.0 / 3.0, 2.0,
    4.0 / 3.0, 4.0, 8.0 / 3.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0, 256.0
};

// Beats of a choice item; an out-of-range item falls back to the nearest end of the list.
template <size_t N>
double beatsForItem (const std::array<double, N>& table, int item) noexcept
{
    return table[(size_t) juce::jlimit (0, (int) N - 1, item)];
}

// Cycles per second of a note length at the host tempo.
inline float tempoSyncedRate (double bpm, double beats) noexcept
{
    return (float) ((bpm / 60.0) / beats);
}
} // namespace vellicor
