#pragma once

#include <juce_dsp/juce_dsp.h>

namespace vellicor
{
// Floats side by side in one vector register (four: SSE2 on x86-64, NEON on aarch64), for the work
// the compiler does not put into vector instructions by itself: recursions that run across
// channels or filter branches instead of along the samples, and a maximum with a fixed rule for
// NaN.
using FloatVector = juce::dsp::SIMDRegister<float>;
} // namespace vellicor
