#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <complex>
#include <vector>

namespace vellicor::render
{
// In-place radix-2 FFT (forward, unscaled); the size must be a power of two.
void fourierTransform (std::vector<std::complex<float>>& data);

// The level in dB of each frequency bin (0 .. fftSize / 2) of the channels' mean around
// centreSample, through a Hann window; a full-scale sine on a bin reads 0 dB. Samples outside the
// buffer count as silence. Bins below -200 dB read -200.
std::vector<float> spectrumAt (const juce::AudioBuffer<float>& audio, juce::int64 centreSample, int fftSize);
} // namespace vellicor::render
