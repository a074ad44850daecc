#include "processor/PluginProcessor.h"
#include "state/PresetStorage.h"

juce::File VellicorAudioProcessor::getUserPresetFolder()
{
    // Resolved afresh on every call: the user may have moved or created folders meanwhile.
    return vellicor::PresetStorage::prepareUserPresetFolder (
        juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}
