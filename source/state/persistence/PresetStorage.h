#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <string>

// The user preset folder and its files: where the folder lives, its one-time migration from the
// old location, the sorted listing, how a typed name becomes a file, and writing and reading the
// preset bytes. The bytes themselves (the state without MIDI mappings) come from the processor.
namespace vellicor::PresetStorage
{
constexpr const char* fileExtension = ".vlpreset";
constexpr const char* fallbackName = "Vellicor Preset";
constexpr int maxNameLength = 96;

// File systems limit a file name to 255 bytes. A save first writes a hidden temporary file named
// "." + name + "_temp" + eight hex digits + the extension, and the framework may add a number to
// keep it unique, so the name itself must leave room for all of that (1 + 5 + 8 bytes, and 8 for
// the number).
constexpr int fileNameLimitBytes = 255;
constexpr int temporaryFileOverheadBytes = 22;
constexpr int maxNameBytes = fileNameLimitBytes - temporaryFileOverheadBytes
                             - static_cast<int> (std::char_traits<char>::length (fileExtension));

// A state the plug-in writes is a few kilobytes (7.5 KB at the default values). Anything over a
// hundred times larger is not one of our presets, and reading it would only stall the editor or
// exhaust memory, so such files are refused before a byte is read.
constexpr juce::int64 maxPresetBytes = 1024 * 1024;

// Below a user documents folder: "Pellarine Audio/Vellicor/Presets", and the folder earlier
// versions used, "Vellicor/Presets".
juce::File presetFolderIn (const juce::File& documentsFolder);
juce::File legacyPresetFolderIn (const juce::File& documentsFolder);

// Whether prepareUserPresetFolder made the folder on this call or found it there.
enum class FolderOrigin
{
    createdNow,
    existing
};

// The preset folder below documentsFolder. The first call that finds no folder creates it and
// copies the presets of the legacy folder into it, never overwriting a file. Every call then hands
// the folder, made now or found, to installFactoryBank (the factory presets come this way, and
// those a later release adds reach an existing folder too). A legacy file that cannot be read is
// skipped and the others are still copied. Failures are silent; the folder is returned either way.
juce::File prepareUserPresetFolder (const juce::File& documentsFolder,
                                    const std::function<void (const juce::File&, FolderOrigin)>& installFactoryBank = {});

// The preset files directly in folder, sorted by name in natural order ignoring case. Only regular
// files (or links to one) count: a pipe or a device named like a preset would block or never end
// when read. Empty when the folder does not exist.
juce::Array<juce::File> listPresets (const juce::File& folder);

// Natural order ignoring case: runs of digits compare by their numeric value ("pad 2" before
// "Pad 10"). Negative, zero or positive like a strcmp.
int compareNatural (const juce::String& first, const juce::String& second);

// The name a preset file is shown with: its file name without the extension.
juce::String displayNameOf (const juce::File& presetFile);

// A typed name made safe as a file name: trimmed, a typed ".vlpreset" ending dropped, characters
// that file systems reject replaced by "_", runs of "_" collapsed, never empty, at most
// maxNameLength characters and maxNameBytes bytes of UTF-8 (cut between characters).
juce::String sanitisePresetName (const juce::String& typedName);

// The file in folder that a preset with this typed name is written to. The extension is appended
// to the whole name, so a name with a dot in it ("Dark.Pad") keeps all of it.
juce::File presetFileFor (const juce::File& folder, const juce::String& typedName);

struct SaveResult
{
    bool saved = false;
    juce::File file;
    juce::String name;             // the display name the preset is listed under
    bool replacedExisting = false; // a preset of that file name was there before
};

// Writes presetBytes to the file for typedName, replacing a preset of the same name. The bytes go
// to a temporary file first, which replaces the old preset only once it is completely written: a
// failed save never destroys the previous file. Empty bytes are never written.
SaveResult savePreset (const juce::File& folder, const juce::String& typedName, const juce::MemoryBlock& presetBytes);

// The whole file, or nothing when it is not a regular file, is larger than maxPresetBytes, cannot
// be read or is empty.
std::optional<juce::MemoryBlock> readPreset (const juce::File& presetFile);
} // namespace vellicor::PresetStorage
