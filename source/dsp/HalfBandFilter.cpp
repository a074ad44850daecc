#include "dsp/HalfBandFilter.h"

#include <cmath>

namespace vellicor
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The two theta-function series that place the poles of the elliptic half-band: they converge
// within a few terms for the nome of any usable transition band.
double numeratorSeries (double nome, int order, int index)
{
    double sum = 0.0, term = 0.0, sign = 1.0;
    int i = 0;
    do
    {
        term = sign * std::pow (nome, i * (i + 1)) * std::sin ((2 * i + 1) * index * pi / order);
        sum += term;
        sign = -sign;
        ++i;
    } while (std::abs (term) > 1.0e-100);
    return sum;
}

double denominatorSeries (double nome, int order, int index)
{
    double sum = 0.0, term = 0.0, sign = -1.0;
    int i = 1;
    do
    {
        term = sign * std::pow (nome, i * i) * std::cos (2 * i * index * pi / order);
        sum += term;
        sign = -sign;
        ++i;
    } while (std::abs (term) > 1.0e-100);
    return sum;
}
} // namespace

template <size_t NumCoefficients>
void StereoHalfBand<NumCoefficients>::reset() noexcept
{
    for (size_t s = 0; s < sectionsPerBranch; ++s)
        for (size_t lane = 0; lane < lanes; ++lane)
            input1[s][lane] = output1[s][lane] = 0.0f;

    heldSecond[0] = heldSecond[1] = 0.0f;
}

template <size_t NumCoefficients>
bool StereoHalfBand<NumCoefficients>::isFinite() const noexcept
{
    float probe = heldSecond[0] * 0.0f + heldSecond[1] * 0.0f;
    for (size_t s = 0; s < sectionsPerBranch; ++s)
        for (size_t lane = 0; lane < lanes; ++lane)
            probe += input1[s][lane] * 0.0f + output1[s][lane] * 0.0f;
    return probe == 0.0f;
}

template class StereoHalfBand<2>;
template class StereoHalfBand<4>;
template class StereoHalfBand<10>;

void designHalfBand (double transitionWidth, float* coefficients, size_t count)
{
    // The selectivity of the elliptic filter and its nome, from the transition width.
    const double k = std::pow (std::tan ((1.0 - 2.0 * transitionWidth) * pi / 4.0), 2.0);
    const double kPrime = std::pow (1.0 - k * k, 0.25);
    const double e = 0.5 * (1.0 - kPrime) / (1.0 + kPrime);
    const double e4 = std::pow (e, 4.0);
    const double nome = e * (1.0 + e4 * (2.0 + e4 * (15.0 + 150.0 * e4)));
    const int order = 2 * (int) count + 1;

    // Each pole pair gives one allpass coefficient; their order alternates the branches.
    for (size_t c = 0; c < count; ++c)
    {
        const int index = (int) c + 1;
        const double w = numeratorSeries (nome, order, index) * std::pow (nome, 0.25)
                       / (denominatorSeries (nome, order, index) + 0.5);
        const double w2 = w * w;
        const double x = std::sqrt ((1.0 - w2 * k) * (1.0 - w2 / k)) / (1.0 + w2);
        coefficients[c] = (float) ((1.0 - x) / (1.0 + x));
    }
}
} // namespace vellicor
