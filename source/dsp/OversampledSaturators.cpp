#include "dsp/OversampledSaturators.h"

#include "dsp/FastTanh.h"

#include <algorithm>

namespace vellicor
{
namespace
{
// Low-rate frames per pass; the high-rate samples of a pass live on the stack.
constexpr int pass = 32;

void interleave (const float* left, const float* right, float* frames, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        frames[2 * i] = left[i];
        frames[2 * i + 1] = right[i];
    }
}

void deinterleave (const float* frames, float* left, float* right, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        left[i] = frames[2 * i];
        right[i] = frames[2 * i + 1];
    }
}
} // namespace

void OversampledSaturators::reset() noexcept
{
    driveUp.reset();
    driveUpAgain.reset();
    driveDownOnce.reset();
    driveDown.reset();
    wetUp.reset();
    wetDown.reset();
}

bool OversampledSaturators::isFinite() const noexcept
{
    return driveUp.isFinite() && driveUpAgain.isFinite() && driveDownOnce.isFinite() && driveDown.isFinite()
        && wetUp.isFinite() && wetDown.isFinite();
}

void OversampledSaturators::drive (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                   int numSamples, float gain, float scale) noexcept
{
    // Interleaved stereo frames at the sample rate, twice and four times it.
    float frames[2 * pass], twice[4 * pass], high[8 * pass];

    for (int start = 0; start < numSamples; start += pass)
    {
        const int n = std::min (pass, numSamples - start);
        interleave (inLeft + start, inRight + start, frames, n);

        driveUp.upsample (frames, twice, n);
        driveUpAgain.upsample (twice, high, 2 * n);

        for (int j = 0; j < 8 * n; ++j)
            high[j] = fastTanh (gain * high[j]) * scale;

        driveDownOnce.decimate (high, twice, 2 * n);
        driveDown.decimate (twice, frames, n);
        deinterleave (frames, outLeft + start, outRight + start, n);
    }
}

void OversampledSaturators::saturateWet (float* left, float* right, int numSamples, float scale) noexcept
{
    float frames[2 * pass], high[4 * pass];

    for (int start = 0; start < numSamples; start += pass)
    {
        const int n = std::min (pass, numSamples - start);
        interleave (left + start, right + start, frames, n);

        wetUp.upsample (frames, high, n);

        for (int j = 0; j < 4 * n; ++j)
            high[j] = fastTanh (high[j]) * scale;

        wetDown.decimate (high, frames, n);
        deinterleave (frames, left + start, right + start, n);
    }
}
} // namespace vellicor
