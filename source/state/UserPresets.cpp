#include "processor/PluginProcessor.h"

juce::File VellicorAudioProcessor::getUserPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Pellarine Audio")
        .getChildFile ("Vellicor")
        .getChildFile ("Presets");
}
