#pragma once

#include <cmath>
#include <cstddef>
#include <limits>

namespace vellicor
{
// False for NaN and for both infinities. A magnitude comparison rather than std::isfinite: it is
// false for NaN as well, and keeps loops over a block free of calls, so they vectorise.
inline bool isFiniteSample (float x) noexcept
{
    return std::abs (x) <= std::numeric_limits<float>::max();
}

// Replaces every NaN or infinite sample with silence, in place.
inline void silenceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = isFiniteSample (samples[i]) ? samples[i] : 0.0f;
}

// Whether every value is finite: x × 0 is 0 for a finite x and NaN otherwise, and a NaN stays in
// the sum. One pass without branches, for the few state values a stage checks per call.
inline bool allFinite (const float* values, size_t count) noexcept
{
    float probe = 0.0f;
    for (size_t i = 0; i < count; ++i)
        probe += values[i] * 0.0f;
    return probe == 0.0f;
}
} // namespace vellicor
