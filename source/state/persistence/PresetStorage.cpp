#include "state/persistence/PresetStorage.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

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

// The framework counts everything that is not a directory as a file, pipes and devices included.
// Only a regular file (after following links) has an end and never blocks its reader.
bool isRegularFile (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.existsAsFile();
   #else
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
   #endif
}

juce::Array<juce::File> presetFilesDirectlyIn (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + fileExtension,
                                        juce::File::FollowSymlinks::yes);
    files.removeIf ([] (const juce::File& file) { return ! isRegularFile (file); });
    return files;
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

// Writes through a temporary file that replaces the target only once it is completely written,
// so a failed write never destroys what was there.
bool writeReplacing (const juce::File& file, const juce::MemoryBlock& bytes)
{
    const juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    return writeCompletely (temporary.getFile(), bytes) && temporary.overwriteTargetFileWithTemporary();
}

// The longest start of text that takes at most maxBytes bytes of UTF-8, never splitting a character.
juce::String startWithinUtf8Bytes (const juce::String& text, int maxBytes)
{
    int bytes = 0;
    int characters = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++characters)
    {
        bytes += (int) juce::CharPointer_UTF8::getBytesRequiredFor (p.getAndAdvance());

        if (bytes > maxBytes)
            break;
    }

    return text.substring (0, characters);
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

juce::File prepareUserPresetFolder (const juce::File& documentsFolder,
                                    const std::function<void (const juce::File&, FolderOrigin)>& installFactoryBank)
{
    const auto folder = presetFolderIn (documentsFolder);
    auto origin = FolderOrigin::existing;

    // The migration runs only while the new folder does not exist yet, so presets the user later
    // puts into the old folder are not copied again and again; the old folder is left untouched.
    if (! folder.isDirectory())
    {
        folder.createDirectory();
        origin = FolderOrigin::createdNow;

        // Each file is copied on its own: one that cannot be read is left behind, the rest still come.
        for (const auto& legacyPreset : presetFilesDirectlyIn (legacyPresetFolderIn (documentsFolder)))
        {
            const auto destination = childFileNamed (folder, legacyPreset.getFileName());

            if (destination.exists())
                continue;

            if (const auto bytes = readPreset (legacyPreset))
                writeReplacing (destination, *bytes);
        }
    }

    // After the migration, so a legacy preset wins a name clash with a factory preset.
    if (installFactoryBank && folder.isDirectory())
        installFactoryBank (folder, origin);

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
    auto name = typedName.trim();

    // The extension is always added on saving; typed as well, it would appear twice.
    while (name.endsWithIgnoreCase (fileExtension))
        name = name.dropLastCharacters ((int) std::char_traits<char>::length (fileExtension)).trimEnd();

    // The characters that some file system rejects in a file name.
    name = name.replaceCharacters ("\\/:*?\"<>|", "_________");

    while (name.contains ("__"))
        name = name.replace ("__", "_");

    if (name.isEmpty())
        name = fallbackName;

    // The character limit keeps names readable in the list; the byte limit keeps a name of
    // multi-byte characters within what the file system accepts.
    return startWithinUtf8Bytes (name.substring (0, maxNameLength), maxNameBytes);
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

    // Different typed names can share a file ("Lead 1/2" and "Lead 1_2"), so the caller is told
    // when a save replaced an existing preset.
    result.replacedExisting = result.file.existsAsFile();
    result.saved = writeReplacing (result.file, presetBytes);
    return result;
}

std::optional<juce::MemoryBlock> readPreset (const juce::File& presetFile)
{
    if (! isRegularFile (presetFile) || presetFile.getSize() > maxPresetBytes)
        return std::nullopt;

    juce::FileInputStream in (presetFile);

    if (! in.openedOk())
        return std::nullopt;

    // Reading one byte past the limit catches a file that grew after its size was checked.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, maxPresetBytes + 1);

    if (bytes.isEmpty() || (juce::int64) bytes.getSize() > maxPresetBytes)
        return std::nullopt;

    return bytes;
}
} // namespace vellicor::PresetStorage
