#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

// Where the editor remembers its size: in the host project (properties of the processor's state
// tree) and in a per-user settings file. The project's size wins; both are written on close.
namespace vellicor::editorSize
{
constexpr int minWidth = 1200;
constexpr int minHeight = 560;
constexpr int maxWidth = 1800;
constexpr int maxHeight = 1100;
constexpr int defaultWidth = 1200;
constexpr int defaultHeight = 620;

// Sizes stored by earlier releases had another meaning; only this version is trusted.
constexpr int currentVersion = 2;

// The per-user settings file ("Vellicor.settings" in the "Pellarine" folder).
juce::PropertiesFile::Options settingsFileOptions();

// The size to open at: the defaults, then the settings file (only if it loaded and carries the
// current version), then the project state (only with the current version), clamped to the
// limits. `settings` may be null.
juce::Point<int> resolveInitialSize (const juce::PropertiesFile* settings, const juce::ValueTree& state);

// Records the current size in the project state (not undoable).
void recordInState (juce::ValueTree& state, int width, int height);

// Stores the size for the next editor: in the state with its version, and in the settings file
// when it loaded, saving the file at once.
void storeOnClose (juce::ValueTree& state, juce::PropertiesFile* settings, int width, int height);
} // namespace vellicor::editorSize
