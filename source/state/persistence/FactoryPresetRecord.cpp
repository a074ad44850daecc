#include "state/persistence/FactoryPresetRecord.h"

namespace vellicor::FactoryPresetRecord
{
namespace
{
constexpr const char* heading = "# The factory presets this folder has received. Each arrives once: one deleted stays deleted.";

// The bank as the releases before the record wrote it into every new folder. Fixed: presets added
// to the bank since then are missing from those folders, and their names must not appear here.
const juce::StringArray& bankBeforeTheRecord()
{
    static const juce::StringArray names {
        "Drums - Snare Tuned to D",     "Drums - Kick Body 55 Hz",       "Drums - Tom Ring A2",
        "Drums - Hat Sizzle Comb",      "Metal - Struck Plate",          "Metal - Steel Sheet Shimmer",
        "Metal - Gong Wash",            "Metal - Sitar Buzz",            "Glass - Harmonica C6",
        "Glass - Wine Glass E6",        "Bells - Tubular G4",            "Bells - Small Chimes",
        "Drone - Dark Wander C2",       "Drone - Abyss E1",              "Drone - Breathing Fifths",
        "Flange - Quarter Note Sweep",  "Flange - Slow Jet Two Bars",    "Flange - Sixteenth Stutter",
        "Chorus - Wide Stereo Comb",    "Vowel - Open A",                "Vowel - Round O",
        "Vowel - Talking Box",          "Wah - Eighth Note Resonance",   "Room - Subtle Colour",
        "Body - Wooden Box",            "Strings - Plucked G3",          "Perform - Input Envelope Comb",
        "Perform - Mod Wheel Morph",
    };
    return names;
}

juce::File recordIn (const juce::File& folder)
{
    return folder.getChildFile (fileName);
}
} // namespace

Reading read (const juce::File& folder, PresetStorage::FolderOrigin origin)
{
    const auto record = recordIn (folder);

    if (! record.exists())
        return { true, false, origin == PresetStorage::FolderOrigin::existing ? bankBeforeTheRecord() : juce::StringArray() };

    // Read under the rules for a preset file: a regular file of sensible size, so that a pipe or a
    // device in its place cannot block and a huge file cannot exhaust memory. An empty record or
    // one that is not text is no record this program wrote (it always writes the heading), so
    // what it holds counts as unknown too.
    const auto bytes = PresetStorage::readPreset (record);

    if (! bytes.has_value() || ! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes->getData()), (int) bytes->getSize()))
        return { false, true, {} };

    Reading reading;
    reading.inFolder = true;

    for (const auto& line : juce::StringArray::fromLines (bytes->toString()))
    {
        const auto name = line.trim();

        if (name.isNotEmpty() && ! name.startsWithChar ('#'))
            reading.names.addIfNotAlreadyThere (name);
    }

    return reading;
}

bool write (const juce::File& folder, const juce::StringArray& names)
{
    // Written through a temporary file that replaces the record only when complete, so an
    // interrupted write leaves the previous record.
    return recordIn (folder).replaceWithText (juce::String (heading) + "\n" + names.joinIntoString ("\n") + "\n");
}
} // namespace vellicor::FactoryPresetRecord
