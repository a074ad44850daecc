#include "editor/PluginEditor.h"

// Help tooltips: with help off only the "?" button explains itself.

void VellicorAudioProcessorEditor::applyHelpTooltips()
{
    helpButton.setTooltip ("HELP: Toggle detailed tooltips for Vellicor controls. When enabled, hover over a control "
                           "to see what it does.");
}
