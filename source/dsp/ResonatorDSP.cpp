#include "dsp/ResonatorDSP.h"

namespace vellicor
{
void ResonatorDSP::prepare (double newSampleRate) { sampleRate = newSampleRate; }
void ResonatorDSP::reset() {}
} // namespace vellicor
void vellicor::ResonatorDSP::process (juce::AudioBuffer<float>&, int, int, float, float, float, int, float, float, float, float, float, float, float) {}
