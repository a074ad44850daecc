/*
 * Controller messages, slot changes and mapping syncs have no effect here, and every parameter ID
 * yields -1.
 */
#include "processor/PluginProcessor.h"

void VellicorAudioProcessor::handleMidiCcMessage (const juce::MidiMessage&) {}

void VellicorAudioProcessor::setMidiCcSlot (int, OrloMidiCc::Slot) {}

void VellicorAudioProcessor::syncMidiCcMappingsFromState() {}

int VellicorAudioProcessor::getMidiCcForParameter (const juce::String&) const { return -1; }
