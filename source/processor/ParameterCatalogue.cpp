/*
 * Passes the processor's ID and layout calls on to the parameter catalogue and keeps its own copy
 * of the destination IDs.
 */
#include "processor/PluginProcessor.h"

#include "parameters/ParameterCatalogue.h"

// The processor's names for what the parameter catalogue declares.

const std::array<const char*, vellicor::numModDestinations> VellicorAudioProcessor::targetIDs = vellicor::destinationIDs();

// The vellicor:: prefix is needed: unqualified, the name would find this member and recurse
// without end.
juce::String VellicorAudioProcessor::lfoID (int index, const juce::String& suffix) { return vellicor::lfoID (index, suffix); }
juce::String VellicorAudioProcessor::wanderID (int index, const juce::String& suffix) { return vellicor::wanderID (index, suffix); }
juce::String VellicorAudioProcessor::modID (int index, const juce::String& suffix) { return vellicor::modID (index, suffix); }
juce::StringArray VellicorAudioProcessor::midiLearnableParameterIDs() { return vellicor::learnableParameterIDs(); }

// The constructor calls vellicor::createParameterLayout() directly, so a change made only here
// would not reach its parameters.
juce::AudioProcessorValueTreeState::ParameterLayout VellicorAudioProcessor::createParameterLayout()
{
    return vellicor::createParameterLayout();
}
