#include "state/PresetStorage.h"

namespace vellicor::PresetStorage
{
namespace
{
// A preset name is always a plain file name directly in the folder. File::getChildFile would read
// a leading "~" as a home directory, so the path is put together here instead.
juce::File childFileNamed (const juce::File& folder, const juce::String& fileName)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + fileName);
}

juce::Array<juce::File> presetFilesDirectlyIn (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    return folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + fileExtension,
                                  juce::File::FollowSymlinks::yes);
}

bool isAsciiDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

// Reads a run of digits and returns its significant digits (leading zeros dropped).
juce::String takeNumber (juce::String::CharPointerType& text)
{
    while (*text == '0')
        ++text;

    const auto start = text;

    while (isAsciiDigit (*text))
        ++text;

    return juce::String (start, text);
}

int compareNumbers (const juce::String& first, const juce::String& second)
{
    if (first.length() != second.length())
        return first.length() < second.length() ? -1 : 1;

    return first.compare (second);
}

bool writeCompletely (const juce::File& file, const juce::MemoryBlock& bytes)
{
    {
        juce::FileOutputStream out (file);

        if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A short write (a full disk, a size limit) can go unreported by the stream; the file's size
    // cannot.
    return file.getSize() == (juce::int64) bytes.getSize();
}
} // namespace

//==================================================================================================
juce::File presetFolderIn (const juce::File& documentsFolder)
{
    return documentsFolder.getChildFile ("Pellarine Audio").getChildFile ("Vellicor").getChildFile ("Presets");
}

juce::File legacyPresetFolderIn (const juce::File& documentsFolder)
{
    return documentsFolder.getChildFile ("Vellicor").getChildFile ("Presets");
}

juce::File prepareUserPresetFolder (const juce::File& documentsFolder)
{
    const auto folder = presetFolderIn (documentsFolder);

    // The migration runs only while the new folder does not exist yet, so presets the user later
    // puts into the old folder are not copied again and again; the old folder is left untouched.
    if (! folder.isDirectory())
    {
        folder.createDirectory();

        for (const auto& legacyPreset : presetFilesDirectlyIn (legacyPresetFolderIn (documentsFolder)))
        {
            const auto destination = childFileNamed (folder, legacyPreset.getFileName());

            if (! destination.exists())
                legacyPreset.copyFileTo (destination);
        }
    }

    return folder;
}

//==================================================================================================
int compareNatural (const juce::String& first, const juce::String& second)
{
    auto a = first.getCharPointer();
    auto b = second.getCharPointer();

    for (;;)
    {
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? -1 : 1);

        if (isAsciiDigit (*a) && isAsciiDigit (*b))
        {
            if (const int order = compareNumbers (takeNumber (a), takeNumber (b)); order != 0)
                return order;

            continue;
        }

        const auto c = juce::CharacterFunctions::toLowerCase (a.getAndAdvance());
        const auto d = juce::CharacterFunctions::toLowerCase (b.getAndAdvance());

        if (c != d)
            return c < d ? -1 : 1;
    }
}

juce::String displayNameOf (const juce::File& presetFile)
{
    return presetFile.getFileNameWithoutExtension();
}

juce::Array<juce::File> listPresets (const juce::File& folder)
{
    auto presets = presetFilesDirectlyIn (folder);

    // Names equal but for case are tied by the exact file name, so the list does not reshuffle
    // with the directory's own order from one refresh to the next.
    std::sort (presets.begin(), presets.end(), [] (const juce::File& x, const juce::File& y)
    {
        if (const int order = compareNatural (displayNameOf (x), displayNameOf (y)); order != 0)
            return order < 0;

        return x.getFileName() < y.getFileName();
    });

    return presets;
}

//==================================================================================================
juce::String sanitisePresetName (const juce::String& typedName)
{
    // The characters that some file system rejects in a file name.
    auto name = typedName.trim().replaceCharacters ("\\/:*?\"<>|", "_________");

    while (name.contains ("__"))
        name = name.replace ("__", "_");

    if (name.isEmpty())
        name = fallbackName;

    return name.substring (0, maxNameLength);
}

juce::File presetFileFor (const juce::File& folder, const juce::String& typedName)
{
    return childFileNamed (folder, sanitisePresetName (typedName) + fileExtension);
}

SaveResult savePreset (const juce::File& folder, const juce::String& typedName, const juce::MemoryBlock& presetBytes)
{
    SaveResult result;
    result.file = presetFileFor (folder, typedName);
    result.name = displayNameOf (result.file);

    // Writing no bytes would delete the previous preset instead of replacing it.
    if (presetBytes.isEmpty())
        return result;

    const juce::TemporaryFile temporary (result.file, juce::TemporaryFile::useHiddenFile);

    result.saved = writeCompletely (temporary.getFile(), presetBytes)
                && temporary.overwriteTargetFileWithTemporary();
    return result;
}

std::optional<juce::MemoryBlock> readPreset (const juce::File& presetFile)
{
    juce::MemoryBlock bytes;

    if (! presetFile.loadFileAsData (bytes) || bytes.isEmpty())
        return std::nullopt;

    return bytes;
}
} // namespace vellicor::PresetStorage
