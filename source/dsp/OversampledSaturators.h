#pragma once

#include "dsp/HalfBandFilter.h"

namespace vellicor
{
// The resonator's two saturators as the Clean drive quality runs them, for a stereo pair: each
// curve runs at a multiple of the sample rate, and half-band filters take away what it puts above
// the audio band before the signal comes back to the sample rate, where it would fold back as
// inharmonic tones.
//
// The input drive (up to 24 dB into tanh, close to a square wave) runs at four times the rate.
// Its last step down has a narrow transition band: what it leaves just below half the sample
// rate would otherwise be mixed back into the audio band by the wet saturator. The wet saturator,
// fed more gently, runs at twice the rate. Both keep the resonator's latency: their filters
// delay the wet signal by about four samples (drive) and one and a half (wet) at low frequencies.
class OversampledSaturators
{
public:
    void reset() noexcept;

    // False once a NaN or an infinity got into a filter.
    bool isFinite() const noexcept;

    // Writes tanh (gain x) * scale of each channel's input, computed at four times the rate.
    void drive (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numSamples,
                float gain, float scale) noexcept;

    // Replaces each sample u with tanh (u) * scale, computed at twice the rate.
    void saturateWet (float* left, float* right, int numSamples, float scale) noexcept;

private:
    // Transition widths: the images of everything up to 0.35 times the sample rate (15 kHz at
    // 44.1 kHz) stay out of the drive curve, and what the last step down lets fold back lands
    // above 0.48 times the sample rate (21 kHz at 44.1 kHz).
    StereoHalfBand<4> driveUp { 0.15 };
    StereoHalfBand<2> driveUpAgain { 0.23 };
    StereoHalfBand<2> driveDownOnce { 0.23 };
    StereoHalfBand<10> driveDown { 0.02 };
    StereoHalfBand<4> wetUp { 0.0465 };
    StereoHalfBand<2> wetDown { 0.1 };
};
} // namespace vellicor
