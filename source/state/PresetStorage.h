#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The user preset folder and its files: where the folder lives, its one-time migration from the
// old location, the sorted listing, how a typed name becomes a file, and writing and reading the
// preset bytes. The bytes themselves (the state without MIDI mappings) come from the processor.
namespace vellicor::PresetStorage
{
constexpr const char* fileExtension = ".vlpreset";
constexpr const char* fallbackName = "Vellicor Preset";
constexpr int maxNameLength = 96;

// Below a user documents folder: "Pellarine Audio/Vellicor/Presets", and the folder earlier
// versions used, "Vellicor/Presets".
juce::File presetFolderIn (const juce::File& documentsFolder);
juce::File legacyPresetFolderIn (const juce::File& documentsFolder);

// The preset folder below documentsFolder. The first call that finds no folder creates it and
// copies the presets of the legacy folder into it, never overwriting a file. Failures are silent;
// the folder is returned either way.
juce::File prepareUserPresetFolder (const juce::File& documentsFolder);

// The preset files directly in folder (no subfolders, no other extensions), sorted by name in
// natural order ignoring case. Empty when the folder does not exist.
juce::Array<juce::File> listPresets (const juce::File& folder);

// Natural order ignoring case: runs of digits compare by their numeric value ("pad 2" before
// "Pad 10"). Negative, zero or positive like a strcmp.
int compareNatural (const juce::String& first, const juce::String& second);

// The name a preset file is shown with: its file name without the extension.
juce::String displayNameOf (const juce::File& presetFile);

// A typed name made safe as a file name: trimmed, characters that file systems reject replaced
// by "_", runs of "_" collapsed, never empty, at most maxNameLength characters.
juce::String sanitisePresetName (const juce::String& typedName);

// The file in folder that a preset with this typed name is written to. The extension is appended
// to the whole name, so a name with a dot in it ("Dark.Pad") keeps all of it.
juce::File presetFileFor (const juce::File& folder, const juce::String& typedName);

struct SaveResult
{
    bool saved = false;
    juce::File file;
    juce::String name; // the display name the preset is listed under
};

// Writes presetBytes to the file for typedName, replacing a preset of the same name. The bytes go
// to a temporary file first, which replaces the old preset only once it is completely written: a
// failed save never destroys the previous file. Empty bytes are never written.
SaveResult savePreset (const juce::File& folder, const juce::String& typedName, const juce::MemoryBlock& presetBytes);

// The whole file, or nothing when it cannot be read or is empty.
std::optional<juce::MemoryBlock> readPreset (const juce::File& presetFile);
} // namespace vellicor::PresetStorage
