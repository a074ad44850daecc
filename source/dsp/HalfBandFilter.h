#pragma once

#include <cstddef>

namespace vellicor
{
// The coefficients of an elliptic half-band low-pass built from two branches of first-order
// allpass sections in z^-2, H (z) = (A0 (z^2) + z^-1 A1 (z^2)) / 2, with coefficient 0, 2, 4, ...
// in A0 and 1, 3, 5, ... in A1. The transition band is transitionWidth wide, as a fraction of the
// high sample rate, and centred on a quarter of it; the stopband attenuation follows from the
// width and the number of coefficients (a narrower band or fewer coefficients attenuate less).
void designHalfBand (double transitionWidth, float* coefficients, size_t count);

// One 2x step of a stereo oversampler: upsampling from, or decimation to, the lower rate through
// the half-band above. Each branch runs at the lower rate, so a step costs one allpass section per
// coefficient and lower-rate frame, and the four branch chains of a stereo pair (left A0, left
// A1, right A0, right A1) advance side by side in the lanes of one vector. The phase is not
// linear, but the delay is short: about a sample of the lower rate at low frequencies.
//
// High-rate frames travel in pairs laid out by lane: { left first, left second, right first,
// right second }.
template <size_t NumCoefficients>
class StereoHalfBand
{
public:
    static_assert (NumCoefficients % 2 == 0, "both branches hold the same number of sections");
    static constexpr size_t sectionsPerBranch = NumCoefficients / 2;
    static constexpr size_t lanes = 4;

    explicit StereoHalfBand (double transitionWidth)
    {
        float designed[NumCoefficients];
        designHalfBand (transitionWidth, designed, NumCoefficients);

        for (size_t s = 0; s < sectionsPerBranch; ++s)
            for (size_t lane = 0; lane < lanes; ++lane)
                coefficient[s][lane] = designed[2 * s + lane % 2];
    }

    void reset() noexcept
    {
        for (size_t s = 0; s < sectionsPerBranch; ++s)
            for (size_t lane = 0; lane < lanes; ++lane)
                input1[s][lane] = output1[s][lane] = 0.0f;

        heldSecond[0] = heldSecond[1] = 0.0f;
    }

    // False once a NaN or an infinity got into the recursions, which then hold it for good.
    bool isFinite() const noexcept
    {
        float probe = heldSecond[0] * 0.0f + heldSecond[1] * 0.0f;
        for (size_t s = 0; s < sectionsPerBranch; ++s)
            for (size_t lane = 0; lane < lanes; ++lane)
                probe += input1[s][lane] * 0.0f + output1[s][lane] * 0.0f;
        return probe == 0.0f;
    }

    // One lower-rate frame in, the two high-rate frames that replace it out. Both branches filter
    // the same input; A0 gives the first frame of the pair and A1 the second.
    void upsample (float left, float right, float* pair) noexcept
    {
        float v[lanes] { left, left, right, right };
        runSections (v);

        for (size_t lane = 0; lane < lanes; ++lane)
            pair[lane] = v[lane];
    }

    // Two high-rate frames in, one lower-rate frame out: A0 filters the first frame of each pair
    // and A1 the second frame of the pair before.
    void decimate (const float* pair, float& left, float& right) noexcept
    {
        float v[lanes] { pair[0], heldSecond[0], pair[2], heldSecond[1] };
        heldSecond[0] = pair[1];
        heldSecond[1] = pair[3];
        runSections (v);

        left = 0.5f * (v[0] + v[1]);
        right = 0.5f * (v[2] + v[3]);
    }

private:
    // Each section is y = a (x - y1) + x1, computed as (a x + x1) - a y1: only one multiply and
    // one subtraction wait for the previous output.
    void runSections (float (&v)[lanes]) noexcept
    {
        for (size_t s = 0; s < sectionsPerBranch; ++s)
        {
            for (size_t lane = 0; lane < lanes; ++lane)
            {
                const float a = coefficient[s][lane];
                const float y = (a * v[lane] + input1[s][lane]) - a * output1[s][lane];
                input1[s][lane] = v[lane];
                output1[s][lane] = y;
                v[lane] = y;
            }
        }
    }

    float coefficient[sectionsPerBranch][lanes] {};
    float input1[sectionsPerBranch][lanes] {};
    float output1[sectionsPerBranch][lanes] {};
    float heldSecond[2] {};
};
} // namespace vellicor
