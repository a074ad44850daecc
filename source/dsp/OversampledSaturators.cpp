/*
 * Runs two tanh curves over a stereo pair at four times and twice the sample rate. Each pass
 * raises up to 32 frames into a stack buffer through half-band steps, shapes the whole buffer,
 * then filters it back down. The filters carry their state from pass to pass and call to call, so
 * the blocks of a signal must arrive in order.
 */
#include "dsp/OversampledSaturators.h"

#include "dsp/FastTanh.h"
#include "dsp/HalfBandChain.h"

#include <algorithm>

namespace vellicor
{
namespace
{
// Lower-rate frames per pass; the high-rate samples of a pass live on the stack, where the
// saturating curve runs over them in one loop that vectorises.
constexpr int pass = 32;
} // namespace

// Clears the running state of both paths; the filter coefficients stay as designed.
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
    // Interleaved stereo frames at four times the rate; each step's sections stay in registers
    // while the frames pass through the cascade.
    alignas (16) float high[8 * pass];

    for (int start = 0; start < numSamples; start += pass)
    {
        // The last pass may be shorter: 70 samples run as 32, 32 and 6.
        const int n = std::min (pass, numSamples - start);

        HalfBandChain<4> up (driveUp);
        HalfBandChain<2> upAgain (driveUpAgain);
        for (int i = 0; i < n; ++i)
        {
            const auto twice = up.upsample (frameTwice (inLeft[start + i], inRight[start + i]));
            // The earlier half goes first, because the recursion depends on frame order. One input
            // frame becomes two here and then four, so frame i fills the eight floats from 8 * i.
            upAgain.upsample (frameTwice (twice, 0)).copyToRawArray (high + 8 * i);
            upAgain.upsample (frameTwice (twice, 1)).copyToRawArray (high + 8 * i + 4);
        }
        up.keep();
        upAgain.keep();

        for (int j = 0; j < 8 * n; ++j)
            high[j] = fastTanh (gain * high[j]) * scale;

        HalfBandChain<2> downOnce (driveDownOnce);
        HalfBandChain<10> down (driveDown);
        for (int i = 0; i < n; ++i)
        {
            const auto first = downOnce.decimate (FloatVector::fromRawArray (high + 8 * i));
            const auto second = downOnce.decimate (FloatVector::fromRawArray (high + 8 * i + 4));

            // The pass has read all its input by now, so the outputs may be the input arrays
            // themselves.
            writeFrame (down.decimate (foldToFrames (first, second)), outLeft[start + i], outRight[start + i]);
        }
        downOnce.keep();
        down.keep();
    }
}

void OversampledSaturators::saturateWet (float* left, float* right, int numSamples, float scale) noexcept
{
    alignas (16) float high[4 * pass];

    for (int start = 0; start < numSamples; start += pass)
    {
        const int n = std::min (pass, numSamples - start);

        HalfBandChain<4> up (wetUp);
        for (int i = 0; i < n; ++i)
            up.upsample (frameTwice (left[start + i], right[start + i])).copyToRawArray (high + 4 * i);
        up.keep();

        // Stops at 4 * n, since a short pass leaves the rest of the buffer unset.
        for (int j = 0; j < 4 * n; ++j)
            high[j] = fastTanh (high[j]) * scale;

        HalfBandChain<2> down (wetDown);
        for (int i = 0; i < n; ++i)
            writeFrame (down.decimate (FloatVector::fromRawArray (high + 4 * i)), left[start + i], right[start + i]);
        down.keep();
    }
}
} // namespace vellicor
