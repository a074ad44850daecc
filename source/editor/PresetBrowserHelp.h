#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vellicor
{
// The help tooltips of the preset browser's controls: their texts with help on, none with it off.
void applyPresetBrowserHelp (bool helpEnabled, juce::TextEditor& nameEditor, juce::ListBox& presetList,
                             juce::Button& actionButton, juce::Button& cancelButton, juce::Button& refreshButton);
} // namespace vellicor
