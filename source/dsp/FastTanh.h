#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vellicor
{
// Hyperbolic tangent in single precision, within a few units in the last place of the library's
// tanhf, inline and without branches: loops over a block of samples vectorise, and the per-sample
// saturators in the feedback paths avoid a library call. NaN comes out as ±1 rather than
// spreading through a feedback loop.
inline float fastTanh (float x) noexcept
{
    // |x| limited to 9.1, beyond which tanh rounds to 1 in single precision. The limit is taken on
    // the bit pattern (ordered like the values for non-negative floats, with NaN above infinity):
    // a float comparison against a constant here keeps the compiler from vectorising the loops.
    constexpr int32_t limitBits = 0x4111999a; // 9.1f
    int32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    bits &= 0x7fffffff;
    const int32_t excess = bits - limitBits;
    bits = limitBits + (excess & (excess >> 31));
    float a;
    std::memcpy (&a, &bits, sizeof (a));
    const float y = 2.0f * a;

    // expm1 (y) = 2^k (expm1 (r) + 1) - 1 with y = k ln 2 + r and |r| <= ln 2 / 2; ln 2 is split
    // so that k * ln2High is exact.
    constexpr float log2e = 1.44269504f, ln2High = 0.693145751953125f, ln2Low = 1.42860677e-06f;
    const int k = (int) (y * log2e + 0.5f);
    const float kf = (float) k;
    const float r = (y - kf * ln2High) - kf * ln2Low;

    // Taylor series of expm1 to r^8: the remainder is below 1e-9 relative for |r| <= ln 2 / 2.
    const float p = r + r * r * (1.0f / 2.0f + r * (1.0f / 6.0f + r * (1.0f / 24.0f + r * (1.0f / 120.0f
                      + r * (1.0f / 720.0f + r * (1.0f / 5040.0f + r * (1.0f / 40320.0f)))))));

    const int32_t scaleBits = (k + 127) << 23;
    float scale;
    std::memcpy (&scale, &scaleBits, sizeof (scale));
    const float expm1y = scale * p + (scale - 1.0f);

    // tanh (a) = expm1 (2a) / (expm1 (2a) + 2) keeps full relative precision for small a.
    return std::copysign (expm1y / (expm1y + 2.0f), x);
}
} // namespace vellicor
