#pragma once

#include "dsp/FloatVector.h"
#include "dsp/HalfBandFilter.h"

namespace vellicor
{
// The four lanes of a half-band step fill one vector register.
static_assert (FloatVector::SIMDNumElements == StereoHalfBand<2>::lanes,
               "a build with wider vectors (AVX2) needs another lane layout");

// A half-band step's running sections, held in vector registers while a loop steps through its
// frames one at a time; keep() hands the state back to the step. Several chains can run in one
// loop, so that a cascade of steps passes its frames on in registers.
template <size_t NumCoefficients>
struct HalfBandChain
{
    static constexpr size_t sections = StereoHalfBand<NumCoefficients>::sectionsPerBranch;

    explicit HalfBandChain (StereoHalfBand<NumCoefficients>& stepToRun) noexcept : step (stepToRun)
    {
        for (size_t s = 0; s < sections; ++s)
        {
            coefficient[s] = FloatVector::fromRawArray (step.coefficient[s]);
            input1[s] = FloatVector::fromRawArray (step.input1[s]);
            output1[s] = FloatVector::fromRawArray (step.output1[s]);
        }

        alignas (16) float held[4] { 0.0f, 0.0f, step.heldSecond[0], step.heldSecond[1] };
        previousPair = FloatVector::fromRawArray (held);

        alignas (16) const Mask::ElementType first[4] { ~0u, ~0u, 0u, 0u }, second[4] { 0u, 0u, ~0u, ~0u };
        firstFrame = Mask::fromRawArray (first);
        secondFrame = Mask::fromRawArray (second);
    }

    void keep() const noexcept
    {
        for (size_t s = 0; s < sections; ++s)
        {
            input1[s].copyToRawArray (step.input1[s]);
            output1[s].copyToRawArray (step.output1[s]);
        }

        alignas (16) float held[4];
        previousPair.copyToRawArray (held);
        step.heldSecond[0] = held[2];
        step.heldSecond[1] = held[3];
    }

    // Upsampling: one lower-rate frame in as (left, right, left, right), the two high-rate frames
    // it becomes out.
    FloatVector upsample (FloatVector frame) noexcept { return run (frame); }

    // Decimation: a pair of high-rate frames in. Lanes 0 and 1 of the result hold A0's output and
    // lanes 2 and 3 A1's; their mean (see foldToFrames) is the lower-rate frame.
    FloatVector decimate (FloatVector pair) noexcept
    {
        // The first frame of this pair and the second of the one before, picked by bit masks: the
        // other lanes become +0, and adding them changes no value but the sign of a zero.
        const auto lanes = (pair & firstFrame) + (previousPair & secondFrame);
        previousPair = pair;
        return run (lanes);
    }

private:
    // Each section is y = a (x - y1) + x1, computed as (a x + x1) - a y1: only one multiply and
    // one subtraction wait for the previous output.
    FloatVector run (FloatVector v) noexcept
    {
        for (size_t s = 0; s < sections; ++s)
        {
            const FloatVector y = (coefficient[s] * v + input1[s]) - coefficient[s] * output1[s];
            input1[s] = v;
            output1[s] = y;
            v = y;
        }
        return v;
    }

    using Mask = FloatVector::vMaskType;

    StereoHalfBand<NumCoefficients>& step;
    FloatVector coefficient[sections], input1[sections], output1[sections];
    FloatVector previousPair;
    Mask firstFrame, secondFrame;
};

// A stereo frame as the four lanes an upsampling step takes.
inline FloatVector frameTwice (float left, float right) noexcept
{
    alignas (16) float lanes[4] { left, right, left, right };
    return FloatVector::fromRawArray (lanes);
}

// The first (lanes 0, 1) or second (lanes 2, 3) frame of a pair, as an upsampling step takes it.
inline FloatVector frameTwice (FloatVector pair, int which) noexcept
{
    alignas (16) float lanes[4];
    pair.copyToRawArray (lanes);
    return frameTwice (lanes[2 * which], lanes[2 * which + 1]);
}

// The lower-rate frame one decimation made: the mean of the result's halves.
inline void writeFrame (FloatVector decimated, float& left, float& right) noexcept
{
    alignas (16) float lanes[4];
    decimated.copyToRawArray (lanes);
    left = 0.5f * (lanes[0] + lanes[2]);
    right = 0.5f * (lanes[1] + lanes[3]);
}

// The lower-rate frames two decimations made, as one pair: the mean of each result's halves.
inline FloatVector foldToFrames (FloatVector first, FloatVector second) noexcept
{
    alignas (16) float a[4], b[4];
    first.copyToRawArray (a);
    second.copyToRawArray (b);
    alignas (16) float low[4] { a[0], a[1], b[0], b[1] }, high[4] { a[2], a[3], b[2], b[3] };
    return (FloatVector::fromRawArray (low) + FloatVector::fromRawArray (high)) * FloatVector::expand (0.5f);
}
} // namespace vellicor
