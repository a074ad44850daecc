#include "dsp/OutputLimiter.h"

namespace vellicor
{
int OutputLimiter::lookaheadForSampleRate (double rate) { return juce::jmax (1, (int) std::nearbyint (rate * 0.0015)); }
void OutputLimiter::prepare (double newSampleRate, int) { sampleRate = newSampleRate; lookaheadSamples = lookaheadForSampleRate (sampleRate); }
void OutputLimiter::reset() {}
void OutputLimiter::process (juce::AudioBuffer<float>&, int, int, int) {}
} // namespace vellicor
