#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iomanip>
#include <iostream>
#include <vector>

// The two drive qualities heard the way a user measures them: a steady sine through the plug-in
// (comb mix 0, limiter off), and the spectrum of the last part of the render. Clean must keep the
// tones that the saturators fold back from above half the sample rate far below the tone
// itself, and must play the same curve as Classic where nothing folds back: a low sine comes out
// at the same level, with the same harmonics.
namespace
{
using namespace vellicor::test;

constexpr double renderSeconds = 3.0;

// Seven-term Blackman-Harris: its side lobes lie 180 dB down, far below anything measured here,
// and its main lobe is seven bins wide on each side.
constexpr int lobeBins = 7;

// A radix-2 transform in double precision with every twiddle factor computed afresh: tones 100 dB
// apart must not leak into each other through rounding.
void fourierTransform (std::vector<std::complex<double>>& data)
{
    const size_t size = data.size();

    for (size_t i = 1, j = 0; i < size; ++i)
    {
        size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;

        if (i < j)
            std::swap (data[i], data[j]);
    }

    for (size_t span = 2; span <= size; span <<= 1)
    {
        for (size_t k = 0; k < span / 2; ++k)
        {
            const auto twiddle = std::polar (1.0, -juce::MathConstants<double>::twoPi * (double) k / (double) span);

            for (size_t start = 0; start < size; start += span)
            {
                const auto even = data[start + k];
                const auto odd = data[start + k + span / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + span / 2] = even - odd;
            }
        }
    }
}

struct Spectrum
{
    std::vector<double> power; // per bin
    double binHz = 0.0;

    // The bin nearest a frequency.
    int binOf (double hz) const { return (int) std::lround (hz / binHz); }

    // The power of a tone, summed over its main lobe, in dB relative to a reference power.
    double toneDb (double hz, double reference) const
    {
        double sum = 0.0;
        for (int bin = binOf (hz) - lobeBins; bin <= binOf (hz) + lobeBins; ++bin)
            sum += power[(size_t) bin];
        return 10.0 * std::log10 (sum / reference + 1.0e-30);
    }

    double peakNear (double hz) const
    {
        double peak = 0.0;
        for (int bin = binOf (hz) - lobeBins; bin <= binOf (hz) + lobeBins; ++bin)
            peak = juce::jmax (peak, power[(size_t) bin]);
        return peak;
    }
};

// The spectrum of the render's left channel over the largest power-of-two span that ends 0.1 s
// before the input does and leaves at least the first 1.6 s out, so the resonator's modes have
// settled.
Spectrum steadySpectrum (const juce::AudioBuffer<float>& render, double sampleRate)
{
    const int end = (int) ((renderSeconds - 0.1) * sampleRate);
    int size = 1;
    while (size * 2 <= end - (int) (1.6 * sampleRate))
        size *= 2;

    static constexpr double terms[] { 0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                                      0.01081174209837, 0.00077658482522, 0.00001388721735 };
    std::vector<std::complex<double>> frame ((size_t) size);
    const auto* samples = render.getReadPointer (0, end - size);

    for (int i = 0; i < size; ++i)
    {
        double window = 0.0;
        for (int k = 0; k < 7; ++k)
            window += (k % 2 == 0 ? 1.0 : -1.0) * terms[k] * std::cos (juce::MathConstants<double>::twoPi * k * i / size);
        frame[(size_t) i] = window * samples[i];
    }

    fourierTransform (frame);

    Spectrum spectrum;
    spectrum.binHz = sampleRate / size;
    for (int bin = 0; bin <= size / 2; ++bin)
        spectrum.power.push_back (std::norm (frame[(size_t) bin]));
    return spectrum;
}

// The largest component between 20 Hz and 20 kHz that lies outside the main lobes of the tone's
// harmonics, in dB relative to the tone.
double largestFoldedToneDb (const Spectrum& spectrum, double toneHz)
{
    double largest = 0.0;

    for (int bin = spectrum.binOf (20.0); bin <= spectrum.binOf (20000.0); ++bin)
    {
        const double hz = bin * spectrum.binHz;
        const double harmonic = std::round (hz / toneHz);
        if (harmonic >= 1.0 && std::abs (bin - spectrum.binOf (harmonic * toneHz)) <= lobeBins)
            continue;

        largest = juce::jmax (largest, spectrum.power[(size_t) bin]);
    }

    return 10.0 * std::log10 (largest / spectrum.peakNear (toneHz) + 1.0e-30);
}

struct Setting
{
    const char* id;
    float value;
};

// A sine at -6 dBFS through the plug-in with only the resonator sounding.
juce::AudioBuffer<float> renderSine (double sampleRate, double toneHz, std::initializer_list<Setting> settings)
{
    ProcessorHarness harness (sampleRate, 512);
    harness.setPlain ("combMix", 0.0f);
    harness.setPlain ("limiterMode", 0.0f);

    for (const auto& setting : settings)
        harness.setPlain (setting.id, setting.value);

    auto buffer = makeSine (2, (int) (renderSeconds * sampleRate), toneHz, sampleRate, 0.5f);
    harness.process (buffer);
    return buffer;
}

constexpr float classic = 0.0f, clean = 1.0f;

//==================================================================================================
struct AliasingCase
{
    double sampleRate;
    float driveDb;
    double limitDb; // for Clean; Classic folds back more than this
};

std::ostream& operator<< (std::ostream& out, const AliasingCase& c)
{
    return out << c.sampleRate << " Hz, resonator drive " << c.driveDb << " dB";
}

class ResonatorDriveAliasing : public ::testing::TestWithParam<AliasingCase>
{
};

// A 2.5 kHz tone, whose harmonics fold back between its own at 44.1 and 48 kHz.
TEST_P (ResonatorDriveAliasing, CleanKeepsFoldedTonesBelowTheLimitWhereClassicDoesNot)
{
    const auto c = GetParam();
    constexpr double toneHz = 2500.0;
    const auto foldedDb = [&] (float quality)
    {
        const auto render = renderSine (c.sampleRate, toneHz, { { "resDrive", c.driveDb }, { "driveQuality", quality } });
        return largestFoldedToneDb (steadySpectrum (render, c.sampleRate), toneHz);
    };

    const double classicDb = foldedDb (classic);
    const double cleanDb = foldedDb (clean);
    std::cout << std::fixed << std::setprecision (1) << "folded tones at " << c.sampleRate / 1000.0 << " kHz, drive "
              << c.driveDb << " dB: Classic " << classicDb << " dB, Clean " << cleanDb << " dB\n";

    EXPECT_LE (cleanDb, c.limitDb);
    EXPECT_GT (classicDb, c.limitDb) << "the measure must find what Classic folds back";
}

INSTANTIATE_TEST_SUITE_P (DriveQuality, ResonatorDriveAliasing,
                          ::testing::Values (AliasingCase { 44100.0, 12.0f, -90.0 }, AliasingCase { 44100.0, 24.0f, -80.0 },
                                             AliasingCase { 48000.0, 12.0f, -90.0 }, AliasingCase { 48000.0, 24.0f, -80.0 }));

// The comb's drive saturates only what its loop feeds back, at most 12 dB: what it folds back
// stays below the limit the resonator's Clean drive keeps at 12 dB, and the quality leaves it be.
TEST (CombDriveAliasing, StaysBelowTheCleanLimitInEitherQuality)
{
    constexpr double toneHz = 2500.0;

    for (const double sampleRate : { 44100.0, 48000.0 })
    {
        for (const float quality : { classic, clean })
        {
            const auto render = renderSine (sampleRate, toneHz, { { "resMix", 0.0f }, { "combMix", 100.0f }, { "combDrive", 12.0f },
                                                                  { "combFeedback", 30.0f }, { "driveQuality", quality } });
            const double foldedDb = largestFoldedToneDb (steadySpectrum (render, sampleRate), toneHz);
            std::cout << std::fixed << std::setprecision (1) << "comb, folded tones at " << sampleRate / 1000.0
                      << " kHz: " << foldedDb << " dB\n";
            EXPECT_LE (foldedDb, -90.0) << sampleRate << " Hz, quality " << quality;
        }
    }
}

//==================================================================================================
class LowFrequencyCurve : public ::testing::TestWithParam<float>
{
};

// How many samples b lags behind a around the end of the render, to a fraction of a sample: the
// peak of their cross-correlation, refined by a parabola through its neighbours.
double lagInSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, double sampleRate)
{
    constexpr int maxLag = 32;
    const int end = (int) ((renderSeconds - 0.1) * sampleRate), span = (int) (0.5 * sampleRate);
    const auto correlation = [&] (int lag)
    {
        double sum = 0.0;
        for (int i = end - span; i < end; ++i)
            sum += (double) a.getSample (0, i - lag) * b.getSample (0, i);
        return sum;
    };

    int best = 0;
    for (int lag = -maxLag; lag <= maxLag; ++lag)
        best = correlation (lag) > correlation (best) ? lag : best;

    const double before = correlation (best - 1), at = correlation (best), after = correlation (best + 1);
    return best + 0.5 * (before - after) / (before - 2.0 * at + after);
}

// A 100 Hz tone folds nothing back that matters, so there the two qualities must sound alike:
// the same level, and every harmonic within 80 dB of the tone at the same level. Clean's filters
// delay the wet signal by a few samples, and by no more.
TEST_P (LowFrequencyCurve, IsTheSameInBothQualities)
{
    const float driveDb = GetParam();
    constexpr double sampleRate = 48000.0, toneHz = 100.0;
    const auto renderIn = [&] (float quality)
    {
        return renderSine (sampleRate, toneHz, { { "resDrive", driveDb }, { "driveQuality", quality } });
    };

    const auto classicRender = renderIn (classic);
    const auto cleanRender = renderIn (clean);
    const auto classicSpectrum = steadySpectrum (classicRender, sampleRate);
    const auto cleanSpectrum = steadySpectrum (cleanRender, sampleRate);
    const double delay = lagInSamples (classicRender, cleanRender, sampleRate);
    const double reference = classicSpectrum.toneDb (toneHz, 1.0);
    const double levelDifference = cleanSpectrum.toneDb (toneHz, 1.0) - reference;

    double largestHarmonicDifference = 0.0;
    int compared = 0;
    for (int harmonic = 2; harmonic * toneHz < 20000.0; ++harmonic)
    {
        const double hz = harmonic * toneHz;
        const double classicDb = classicSpectrum.toneDb (hz, 1.0) - reference;
        if (classicDb < -80.0)
            continue;

        const double difference = cleanSpectrum.toneDb (hz, 1.0) - reference - classicDb;
        EXPECT_LT (std::abs (difference), 1.0) << "harmonic " << harmonic << " (" << classicDb << " dB in Classic)";
        largestHarmonicDifference = juce::jmax (largestHarmonicDifference, std::abs (difference));
        ++compared;
    }

    std::cout << std::fixed << std::setprecision (3) << "100 Hz at drive " << driveDb << " dB: level Clean - Classic "
              << levelDifference << " dB; " << compared << " harmonics within 80 dB, largest difference "
              << largestHarmonicDifference << " dB; Clean " << delay << " samples later\n";
    EXPECT_LT (std::abs (levelDifference), 0.1);

    // Without drive Clean plays the wet saturator at the sample rate, as Classic does.
    if (driveDb > 0.0f)
    {
        EXPECT_GT (delay, 0.0);
        EXPECT_LT (delay, 6.0);
    }
    else
    {
        EXPECT_NEAR (delay, 0.0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P (DriveQuality, LowFrequencyCurve, ::testing::Values (0.0f, 6.0f, 12.0f, 18.0f, 24.0f));

//==================================================================================================
// Clean runs its oversampled path only while the drive is on, and that path lags the direct one by
// about a sample and a half. Turning the drive on or off mid-note must not click. What changes at
// the switch is measured against the render that had the new drive all along: before the switch
// the two differ by what the drive does to the tone, after it the difference dies away as the
// mode rings into its new state, smoothly, unless the switch itself adds a step or a kink. The
// difference's curvature (second difference) after the switch stays near what it was before.
// A single mode on a low tone at moderate drive keeps that curvature small, so a hard switch
// stands out: six to eight times over, where the fade keeps it within a tenth.
struct DriveSwitchCase
{
    float driveBeforeDb, driveAfterDb;
};

std::ostream& operator<< (std::ostream& out, const DriveSwitchCase& c)
{
    return out << "drive " << c.driveBeforeDb << " dB to " << c.driveAfterDb << " dB";
}

class DriveSwitch : public ::testing::TestWithParam<DriveSwitchCase>
{
};

TEST_P (DriveSwitch, DoesNotClickWhenCleanChangesPath)
{
    const auto c = GetParam();
    constexpr double sampleRate = 48000.0, toneHz = 100.0;
    constexpr int blockSize = 64, switchAt = 24000, window = 2048;

    // The drive as set at each block: one value before the switch, another from it on.
    const auto render = [&] (float beforeDb, float afterDb)
    {
        ProcessorHarness harness (sampleRate, blockSize);
        for (const auto& setting : std::initializer_list<Setting> { { "combMix", 0.0f }, { "limiterMode", 0.0f },
                                                                    { "resModes", 0.0f }, { "resFrequency", 100.0f },
                                                                    { "driveQuality", clean } })
            harness.setPlain (setting.id, setting.value);

        auto buffer = makeSine (2, switchAt + window, toneHz, sampleRate, 0.25f);
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            harness.setPlain ("resDrive", start < switchAt ? beforeDb : afterDb);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, blockSize);
            harness.processBlock (block);
        }
        return buffer;
    };

    const auto switched = render (c.driveBeforeDb, c.driveAfterDb);
    const auto steady = render (c.driveAfterDb, c.driveAfterDb);

    const auto largestCurvatureOfDifference = [&] (int from, int to)
    {
        float largest = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* a = switched.getReadPointer (channel);
            const auto* b = steady.getReadPointer (channel);
            for (int i = from; i < to; ++i)
                largest = juce::jmax (largest, std::abs ((a[i] - b[i]) - 2.0f * (a[i - 1] - b[i - 1]) + (a[i - 2] - b[i - 2])));
        }
        return largest;
    };

    const float before = largestCurvatureOfDifference (switchAt - window, switchAt);
    const float after = largestCurvatureOfDifference (switchAt, switchAt + window);

    std::cout << "[ drive switch ] " << c << ": curvature of the difference from the steady render " << after
              << " after the switch, " << before << " before (" << after / before << " times)" << std::endl;
    EXPECT_GT (before, 0.0f);
    EXPECT_LT (after, 1.25f * before);
}

INSTANTIATE_TEST_SUITE_P (DriveQuality, DriveSwitch,
                          ::testing::Values (DriveSwitchCase { 0.0f, 6.0f }, DriveSwitchCase { 6.0f, 0.0f }));

//==================================================================================================
// With the drive off, nothing the saturators make reaches far enough above the audio band to fold
// back audibly, so Clean plays exactly what Classic plays, through the whole plug-in.
struct UndrivenCase
{
    double sampleRate;
    int numChannels;
    std::vector<Setting> settings;
    const char* name;
};

std::ostream& operator<< (std::ostream& out, const UndrivenCase& c)
{
    return out << c.name << ", " << c.sampleRate << " Hz, " << c.numChannels << " channel(s)";
}

class UndrivenResonator : public ::testing::TestWithParam<UndrivenCase>
{
};

TEST_P (UndrivenResonator, PlaysTheSameSamplesInBothQualities)
{
    const auto c = GetParam();
    const auto renderIn = [&] (float quality)
    {
        ProcessorHarness harness (c.sampleRate, 512, c.numChannels);
        for (const auto& setting : c.settings)
            harness.setPlain (setting.id, setting.value);
        harness.setPlain ("resDrive", 0.0f);
        harness.setPlain ("driveQuality", quality);

        auto buffer = makeNoise (c.numChannels, (int) c.sampleRate, 7, 0.7f);
        harness.process (buffer);
        return buffer;
    };

    const auto classicRender = renderIn (classic);
    const auto cleanRender = renderIn (clean);

    int differing = 0;
    for (int channel = 0; channel < c.numChannels; ++channel)
        for (int i = 0; i < classicRender.getNumSamples(); ++i)
            differing += classicRender.getSample (channel, i) != cleanRender.getSample (channel, i) ? 1 : 0;

    EXPECT_EQ (differing, 0) << "samples that differ between Clean and Classic";
    EXPECT_GT (peakOf (cleanRender), 0.01f) << "the render must not be silent";
}

INSTANTIATE_TEST_SUITE_P (DriveQuality, UndrivenResonator,
                          ::testing::Values (UndrivenCase { 48000.0, 2, {}, "default patch" },
                                             UndrivenCase { 44100.0, 2, { { "combMix", 0.0f }, { "limiterMode", 0.0f } }, "resonator alone" },
                                             UndrivenCase { 48000.0, 1, { { "resMix", 50.0f } }, "half mix" }));

} // namespace
