#include "editor/PluginEditor.h"

// MIDI learn on the main-page knobs. The shell calls setUpMidiLearn once every control exists
// (before the help tooltips, which mention learning) and updateMidiLearnVisuals on every tick.

void VellicorAudioProcessorEditor::setUpMidiLearn()
{
    lastMappingGeneration = processor.mappingGeneration.load();
}

void VellicorAudioProcessorEditor::updateMidiLearnVisuals()
{
}
