#pragma once

#include "state/persistence/PresetStorage.h"

#include <juce_core/juce_core.h>

// The record a user preset folder keeps of the factory presets it has received: a small text file
// in the folder, one preset name a line. Each factory preset reaches a folder once, so presets a
// later release adds still arrive, while one the user deleted stays deleted.
namespace vellicor::FactoryPresetRecord
{
// Hidden, and without the preset extension, so the browser never lists it.
constexpr const char* fileName = ".factory-presets";

struct Reading
{
    // False when the record exists but cannot be read as one (a folder, a pipe, a file that is
    // empty, oversized, unreadable or not text): what the folder has received is then unknown.
    bool known = true;

    // Whether the folder holds a record; the names of a folder without one are derived.
    bool inFolder = false;

    // The factory presets the folder has received, by name.
    juce::StringArray names;
};

// What folder has received. A folder made just now has received nothing yet. An existing folder
// without a record was filled by a release before the record, which wrote the whole bank of its
// day and nothing afterwards.
Reading read (const juce::File& folder, PresetStorage::FolderOrigin origin);

// Replaces the record with these names; false when it could not be written.
bool write (const juce::File& folder, const juce::StringArray& names);
} // namespace vellicor::FactoryPresetRecord
