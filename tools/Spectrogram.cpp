/*
 * Measures the spectrum around one sample. spectrumAt mixes the channels to their mean, windows a
 * frame, transforms it in place with fourierTransform and converts the magnitudes to dB. Its
 * fftSize goes straight to the transform, so it must be a power of two, which only a debug
 * assertion checks.
 */
#include "Spectrogram.h"

namespace vellicor::render
{
void fourierTransform (std::vector<std::complex<float>>& data)
{
    const auto size = data.size();
    jassert (juce::isPowerOfTwo (size));

    // Bit-reversed order first, then butterflies of doubling span.
    for (size_t i = 1, j = 0; i < size; ++i)
    {
        // Adds one to j from the top bit down, clearing set bits as the carry moves on: for size
        // 8, j runs 4, 2, 6, 1, 5, 3, 7.
        auto bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;

        // Swapping only when i < j moves each pair once; a second swap would undo it.
        if (i < j)
            std::swap (data[i], data[j]);
    }

    for (size_t span = 2; span <= size; span <<= 1)
    {
        const auto angle = -2.0 * juce::MathConstants<double>::pi / (double) span;
        const std::complex<float> step ((float) std::cos (angle), (float) std::sin (angle));

        for (size_t start = 0; start < size; start += span)
        {
            std::complex<float> twiddle (1.0f, 0.0f);
            for (size_t k = 0; k < span / 2; ++k)
            {
                const auto even = data[start + k];
                const auto odd = data[start + k + span / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + span / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

std::vector<float> spectrumAt (const juce::AudioBuffer<float>& audio, juce::int64 centreSample, int fftSize)
{
    std::vector<std::complex<float>> frame ((size_t) fftSize);
    // With 1024 points around sample 0 the frame starts at -512, and sample 0 falls on index 512,
    // where the window is 1.
    const auto first = centreSample - fftSize / 2;
    const auto numChannels = audio.getNumChannels();

    for (int i = 0; i < fftSize; ++i)
    {
        const auto position = first + i;
        if (position < 0 || position >= audio.getNumSamples() || numChannels == 0)
            continue;

        float sum = 0.0f;
        for (int ch = 0; ch < numChannels; ++ch)
            sum += audio.getSample (ch, (int) position);

        const auto window = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) fftSize);
        frame[(size_t) i] = window * sum / (float) numChannels;
    }

    fourierTransform (frame);

    // A Hann-windowed sine of amplitude A peaks at A * N / 4.
    const float scale = 4.0f / (float) fftSize;
    // Real input mirrors its upper half, so 1024 points give 513 distinct bins.
    std::vector<float> levels ((size_t) fftSize / 2 + 1);
    for (size_t bin = 0; bin < levels.size(); ++bin)
        levels[bin] = juce::Decibels::gainToDecibels (std::abs (frame[bin]) * scale, -200.0f);

    return levels;
}
} // namespace vellicor::render
