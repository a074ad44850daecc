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
// coefficient and lower-rate frame, and the four branch chains of a stereo pair (left A0, right
// A0, left A1, right A1) advance side by side in the four lanes of one vector. The phase is not
// linear, but the delay is short: about a sample of the lower rate at low frequencies.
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

    void reset() noexcept
    {
        for (size_t s = 0; s < sectionsPerBranch; ++s)
            for (size_t lane = 0; lane < lanes; ++lane)
                state.input1[s][lane] = state.output1[s][lane] = 0.0f;

        heldSecond[0] = heldSecond[1] = 0.0f;
    }

    // False once a NaN or an infinity got into the recursions, which then hold it for good.
    bool isFinite() const noexcept
    {
        float probe = heldSecond[0] * 0.0f + heldSecond[1] * 0.0f;
        for (size_t s = 0; s < sectionsPerBranch; ++s)
            for (size_t lane = 0; lane < lanes; ++lane)
                probe += state.input1[s][lane] * 0.0f + state.output1[s][lane] * 0.0f;
        return probe == 0.0f;
    }

    // numFrames lower-rate frames in, the twice as many high-rate frames that replace them out.
    // Both branches filter the same input.
    void upsample (const float* frames, float* highFrames, int numFrames) noexcept
    {
        auto sections = state;

        for (int i = 0; i < numFrames; ++i)
        {
            float v[lanes];
            for (size_t lane = 0; lane < lanes; ++lane)
                v[lane] = frames[2 * i + (int) (lane % 2)];

            run (sections, v);

            for (size_t lane = 0; lane < lanes; ++lane)
                highFrames[4 * i + (int) lane] = v[lane];
        }

        state = sections;
    }

    // 2 numFrames high-rate frames in, numFrames lower-rate frames out: A0 filters the first frame
    // of each pair and A1 the second frame of the pair before.
    void decimate (const float* highFrames, float* frames, int numFrames) noexcept
    {
        auto sections = state;
        float held[2] { heldSecond[0], heldSecond[1] };

        for (int i = 0; i < numFrames; ++i)
        {
            const float* pair = highFrames + 4 * i;
            float v[lanes] { pair[0], pair[1], held[0], held[1] };
            held[0] = pair[2];
            held[1] = pair[3];

            run (sections, v);

            frames[2 * i] = 0.5f * (v[0] + v[2]);
            frames[2 * i + 1] = 0.5f * (v[1] + v[3]);
        }

        state = sections;
        heldSecond[0] = held[0];
        heldSecond[1] = held[1];
    }

private:
    struct Sections
    {
        float input1[sectionsPerBranch][lanes] {};
        float output1[sectionsPerBranch][lanes] {};
    };

    // Each section is y = a (x - y1) + x1, computed as (a x + x1) - a y1: only one multiply and
    // one subtraction wait for the previous output. The running states are a local copy, so they
    // stay in registers across the frames of a call.
    void run (Sections& sections, float (&v)[lanes]) const noexcept
    {
        for (size_t s = 0; s < sectionsPerBranch; ++s)
        {
            for (size_t lane = 0; lane < lanes; ++lane)
            {
                const float a = coefficient[s][lane];
                const float y = (a * v[lane] + sections.input1[s][lane]) - a * sections.output1[s][lane];
                sections.input1[s][lane] = v[lane];
                sections.output1[s][lane] = y;
                v[lane] = y;
            }
        }
    }

    float coefficient[sectionsPerBranch][lanes] {};
    Sections state;
    float heldSecond[2] {};
};
} // namespace vellicor
