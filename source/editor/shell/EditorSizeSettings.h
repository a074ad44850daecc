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

// How the per-user settings file is written (XML, saved by the editor when it closes).
juce::PropertiesFile::Options settingsFileOptions();

// Where the per-user settings file lives: "Pellarine/Vellicor.settings" in the user's
// configuration folder, which on Linux is $XDG_CONFIG_HOME (when set to an absolute path) or
// ~/.config, and the system's application data folder elsewhere.
juce::File settingsFileLocation();

// Opens the per-user settings file. On Linux, a file left in ~/Pellarine by earlier releases is
// first moved to the configuration folder, once: only when nothing is there yet.
std::unique_ptr<juce::PropertiesFile> openSettingsFile();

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
