#include "dsp/CombDSP.h"

namespace vellicor
{
void CombDSP::prepare (double newSampleRate) { sampleRate = newSampleRate; }
void CombDSP::reset() {}
} // namespace vellicor
void vellicor::CombDSP::process (juce::AudioBuffer<float>&, int, int, float, float, float, float, float, float, float, float, float, float, float) {}
