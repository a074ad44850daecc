/*
 * Compares fastTanh with std::tanh over both signs, in steps of about 0.03 percent, then pins its
 * exact results at zero, in saturation and for infinity and NaN.
 */
#include "dsp/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vellicor::test
{
TEST (FastTanh, MatchesTheDoublePrecisionTanhToSinglePrecision)
{
    // A dense sweep, finest near zero where tanh is most sensitive to cancellation.
    double worst = 0.0;
    float worstAt = 0.0f;

    for (float x = 1.0e-30f; x < 12.0f; x = std::nextafter (x * 1.0003f, 100.0f))
    {
        for (const float v : { x, -x })
        {
            const double reference = std::tanh ((double) v);
            // One unit is the gap from the rounded reference to the next float above it, so the
            // allowed error scales with the result: near 0.5 the gap is about 6e-8.
            const double ulp = std::abs ((double) std::nextafter ((float) reference, 2.0f) - (float) reference);
            const double error = std::abs ((double) fastTanh (v) - reference) / ulp;
            if (error > worst)
            {
                worst = error;
                worstAt = v;
            }
        }
    }

    EXPECT_LE (worst, 2.5) << "worst error in units of the last place, at " << worstAt;
}

TEST (FastTanh, IsOddSaturatesAndStaysFiniteOnAnyInput)
{
    EXPECT_EQ (fastTanh (0.0f), 0.0f);
    EXPECT_EQ (fastTanh (0.37f), -fastTanh (-0.37f));
    // tanh (9.5) is about 1 - 1.1e-8, closer to 1 than to the float below it.
    EXPECT_EQ (fastTanh (9.5f), 1.0f);
    EXPECT_EQ (fastTanh (-1.0e30f), -1.0f);
    EXPECT_EQ (fastTanh (std::numeric_limits<float>::infinity()), 1.0f);

    // NaN must not run away through a feedback loop.
    EXPECT_EQ (std::abs (fastTanh (std::numeric_limits<float>::quiet_NaN())), 1.0f);
}
} // namespace vellicor::test
