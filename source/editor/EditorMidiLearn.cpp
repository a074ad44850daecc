#include "editor/PluginEditor.h"

// MIDI learn on the main-page knobs: the shell calls setUpMidiLearn once every control exists
// and updateMidiLearnVisuals on every timer tick. Until learn is wired up the knobs keep the
// slider's own right-click handling.

void VellicorAudioProcessorEditor::setUpMidiLearn()
{
    lastMappingGeneration = processor.mappingGeneration.load();
}

void VellicorAudioProcessorEditor::updateMidiLearnVisuals()
{
}
