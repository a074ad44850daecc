#include "dsp/HalfBandChain.h"
#include "dsp/HalfBandFilter.h"

#include <gtest/gtest.h>

#include <cmath>

// The half-band steps the Clean drive quality is built from, measured through their interface: a
// tone in the stopband of a decimation comes out at least the designed attenuation down, and a
// tone in the passband goes up and down again unchanged in level. Each case is one of the designs
// the oversampled saturators use.
namespace vellicor::test
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// Frames of the lower rate each measurement runs, and the last of them it measures over: by then
// the filters have settled, and every tone measured lies on a whole number of cycles of the span.
constexpr int frames = 4096, measured = 2048;

// A frequency in cycles per high-rate sample moved up (or down) to the next one that completes a
// whole number of cycles in the measured span at the lower rate, so that the span's RMS level is
// exact.
enum class Towards
{
    higher,
    lower
};

double onWholeCycles (double frequency, Towards towards)
{
    const double cycles = frequency * 2.0 * measured;
    return (towards == Towards::higher ? std::ceil (cycles) : std::floor (cycles)) / (2.0 * measured);
}

// The level in dB of a sine, from its sum of squares over the measured span.
double sineLevelDb (double sumOfSquares)
{
    return 10.0 * std::log10 (2.0 * sumOfSquares / measured + 1.0e-30);
}

// The level in dB at which decimation passes a sine at `frequency` (in cycles per high-rate
// sample, on whole cycles); both channels must agree.
template <size_t NumCoefficients>
double decimatedLevelDb (double transitionWidth, double frequency)
{
    StereoHalfBand<NumCoefficients> filter (transitionWidth);
    HalfBandChain<NumCoefficients> chain (filter);
    double sumOfSquares = 0.0;

    for (int i = 0; i < frames; ++i)
    {
        // Two high-rate stereo frames, the same sine on both channels.
        alignas (16) float pair[4];
        for (int k = 0; k < 2; ++k)
            pair[2 * k] = pair[2 * k + 1] = (float) std::sin (twoPi * frequency * (2 * i + k));

        float left, right;
        writeFrame (chain.decimate (FloatVector::fromRawArray (pair)), left, right);
        EXPECT_EQ (left, right);
        if (i >= frames - measured)
            sumOfSquares += (double) left * left;
    }

    return sineLevelDb (sumOfSquares);
}

// The level in dB of a sine at `frequency` (in cycles per high-rate sample, on whole cycles)
// after upsampling and decimating it again.
template <size_t NumCoefficients>
double roundTripLevelDb (double transitionWidth, double frequency)
{
    StereoHalfBand<NumCoefficients> upStep (transitionWidth), downStep (transitionWidth);
    HalfBandChain<NumCoefficients> up (upStep), down (downStep);
    double sumOfSquares = 0.0;

    for (int i = 0; i < frames; ++i)
    {
        const auto x = (float) std::sin (twoPi * 2.0 * frequency * i);
        float left, right;
        writeFrame (down.decimate (up.upsample (frameTwice (x, x))), left, right);
        if (i >= frames - measured)
            sumOfSquares += (double) left * left;
    }

    return sineLevelDb (sumOfSquares);
}

struct Design
{
    double transitionWidth;
    double attenuationDb;
    double (*stopband) (double, double);
    double (*roundTrip) (double, double);
};

std::ostream& operator<< (std::ostream& out, const Design& d)
{
    return out << "transition width " << d.transitionWidth << ", " << d.attenuationDb << " dB";
}

template <size_t NumCoefficients>
Design design (double transitionWidth, double attenuationDb)
{
    return { transitionWidth, attenuationDb, &decimatedLevelDb<NumCoefficients>, &roundTripLevelDb<NumCoefficients> };
}

class HalfBand : public ::testing::TestWithParam<Design>
{
};
} // namespace

TEST_P (HalfBand, KeepsTheStopbandDownAndThePassbandLevel)
{
    const auto d = GetParam();
    const double stopbandEdge = 0.25 + d.transitionWidth / 2.0, passbandEdge = 0.25 - d.transitionWidth / 2.0;

    for (double frequency = stopbandEdge; frequency < 0.5; frequency += (0.5 - stopbandEdge) / 7.0)
        EXPECT_LT (d.stopband (d.transitionWidth, onWholeCycles (frequency, Towards::higher)), -d.attenuationDb)
            << frequency;

    // Up to where the transition band begins. The passband ripple of a half-band is the square of
    // its stopband's, a few thousandths of a dB for the shallowest design.
    for (const double frequency : { 0.001, 0.05, 0.125, passbandEdge })
        EXPECT_NEAR (d.roundTrip (d.transitionWidth, onWholeCycles (frequency, Towards::lower)), 0.0, 0.005)
            << frequency;
}

INSTANTIATE_TEST_SUITE_P (SaturatorDesigns, HalfBand, ::testing::Values (
    design<10> (0.02, 102.0), design<4> (0.15, 84.5), design<2> (0.23, 58.0), design<4> (0.0465, 52.0),
    design<2> (0.1, 36.0)));
} // namespace vellicor::test
