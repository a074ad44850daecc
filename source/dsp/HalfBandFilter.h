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

template <size_t NumCoefficients>
struct HalfBandChain;

// One 2x step of a stereo oversampler, upsampling from, or decimation to, the lower rate through
// the half-band above: the coefficients and the running state, which a HalfBandChain
// (dsp/HalfBandChain.h) steps through the frames. Each branch runs at the lower rate, so a step
// costs one allpass section per coefficient and lower-rate frame, and the four branch chains of a
// stereo pair (left A0, right A0, left A1, right A1) advance side by side in the four lanes of one
// vector. The phase is not linear, but the delay is short: about a sample of the lower rate at low
// frequencies.
//
// Audio at either rate is a run of interleaved stereo frames (left, right, left, right, ...), so
// two high-rate frames fill the four lanes in their order: A0 makes or takes the first frame of
// each pair, A1 the second.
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
                coefficient[s][lane] = designed[2 * s + lane / 2];
    }

    void reset() noexcept;

    // False once a NaN or an infinity got into the recursions, which then hold it for good.
    bool isFinite() const noexcept;

private:
    friend struct HalfBandChain<NumCoefficients>;

    // Per section, one value per lane, each row aligned for a vector load.
    using Lanes = float[lanes];
    alignas (16) Lanes coefficient[sectionsPerBranch] {};
    alignas (16) Lanes input1[sectionsPerBranch] {};
    alignas (16) Lanes output1[sectionsPerBranch] {};
    float heldSecond[2] {};
};

// The designs the oversampled saturators use; other sizes need an instantiation in the .cpp.
extern template class StereoHalfBand<2>;
extern template class StereoHalfBand<4>;
extern template class StereoHalfBand<10>;
} // namespace vellicor
