#include "processor/PluginProcessor.h"

// Control-rate modulation: the input envelope, the LFOs and Wander generators, and the matrix.
// Until the generators land no route is applied and every destination reads its own value.

void VellicorAudioProcessor::capturePerformanceSources (const juce::MidiMessage&) {}

void VellicorAudioProcessor::updateInputEnvelope (int, int) {}

void VellicorAudioProcessor::advanceModulationSources (int, int) {}

void VellicorAudioProcessor::applyModulationMatrix (std::array<float, vellicor::numModDestinations>& modulated,
                                                    std::array<bool, vellicor::numModDestinations>& touched)
{
    modulated.fill (0.0f);
    touched.fill (false);
}

float VellicorAudioProcessor::renderWander (int, float, float, float, float, bool, bool, float, int)
{
    return 0.0f;
}
