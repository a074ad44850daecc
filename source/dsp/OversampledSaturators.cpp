#include "dsp/OversampledSaturators.h"

#include "dsp/FastTanh.h"

#include <algorithm>

namespace vellicor
{
namespace
{
// Low-rate frames per pass; the high-rate samples of a pass live on the stack.
constexpr int pass = 32;
} // namespace

void OversampledSaturators::reset() noexcept
{
    resetDrive();
    wetUp.reset();
    wetDown.reset();
}

void OversampledSaturators::resetDrive() noexcept
{
    driveUp.reset();
    driveUpAgain.reset();
    driveDownOnce.reset();
    driveDown.reset();
}

bool OversampledSaturators::isFinite() const noexcept
{
    return driveUp.isFinite() && driveUpAgain.isFinite() && driveDownOnce.isFinite() && driveDown.isFinite()
        && wetUp.isFinite() && wetDown.isFinite();
}

void OversampledSaturators::drive (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                   int numSamples, float gain, float scale) noexcept
{
    // Per low-rate frame, two pairs of high-rate frames (see StereoHalfBand for their layout).
    float high[pass][2][StereoHalfBand<2>::lanes];

    for (int start = 0; start < numSamples; start += pass)
    {
        const int n = std::min (pass, numSamples - start);

        for (int i = 0; i < n; ++i)
        {
            float twice[4];
            driveUp.upsample (inLeft[start + i], inRight[start + i], twice);
            driveUpAgain.upsample (twice[0], twice[2], high[i][0]);
            driveUpAgain.upsample (twice[1], twice[3], high[i][1]);
        }

        float* curve = &high[0][0][0];
        for (int j = 0; j < n * 8; ++j)
            curve[j] = fastTanh (gain * curve[j]) * scale;

        for (int i = 0; i < n; ++i)
        {
            float twice[4];
            driveDownOnce.decimate (high[i][0], twice[0], twice[2]);
            driveDownOnce.decimate (high[i][1], twice[1], twice[3]);
            driveDown.decimate (twice, outLeft[start + i], outRight[start + i]);
        }
    }
}

void OversampledSaturators::saturateWet (float* left, float* right, int numSamples, float scale) noexcept
{
    float high[pass][StereoHalfBand<4>::lanes];

    for (int start = 0; start < numSamples; start += pass)
    {
        const int n = std::min (pass, numSamples - start);

        for (int i = 0; i < n; ++i)
            wetUp.upsample (left[start + i], right[start + i], high[i]);

        float* curve = &high[0][0];
        for (int j = 0; j < n * 4; ++j)
            curve[j] = fastTanh (curve[j]) * scale;

        for (int i = 0; i < n; ++i)
            wetDown.decimate (high[i], left[start + i], right[start + i]);
    }
}
} // namespace vellicor
