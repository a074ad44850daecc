/*
 * Drives the preset storage functions through real files and checks both what they return and what
 * is left on disk afterwards. The fixture gives the storage tests a fresh root with two places
 * below it: documents, which does not exist yet and serves the location and migration tests, and
 * folder, which does exist and serves the rest. Small scope guards change state of the whole
 * process, such as HOME, the effective user or the file size limit, and put it back in their
 * destructors, so where a guard stands in a test decides what it covers. The last tests send a
 * processor's own state through a save and a load.
 */
#include "support/EditsTestSupport.h"
#include "state/persistence/FactoryPresets.h"
#include "state/persistence/PresetStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The user preset folder: where it is, its one-time migration, listing, naming, writing and
// reading. Every test works below a temporary directory, never in the user's real documents.

namespace
{
namespace Storage = vellicor::PresetStorage;
using namespace vellicor::test;

// The block holds the UTF-8 bytes without the terminating zero, so a file saved from it reads back
// as exactly this text. An empty string gives an empty block.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// JUCE returns an empty string for a file that is missing or cannot be opened, so this cannot tell
// such a file from an empty one. Compare the result with non-empty text, as the tests here do.
juce::String contentOf (const juce::File& file)
{
    return file.loadFileAsString();
}

// Keeps the order of the array, so comparing the result also checks how the listing was sorted.
juce::StringArray displayNames (const juce::Array<juce::File>& presets)
{
    juce::StringArray names;
    for (const auto& preset : presets)
        names.add (Storage::displayNameOf (preset));
    return names;
}

// Everything in the folder, hidden files included (a left-over temporary file would be one).
juce::StringArray allFileNames (const juce::File& folder)
{
    juce::StringArray names;
    // Not recursive: a subfolder counts as one entry under its own name and its contents stay out
    // of the list.
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());
    // The file system returns entries in no fixed order. Sorting ignores case, so an expected list
    // must do the same: "notes.txt" stands before "Old", where a case-sensitive sort would put it
    // last.
    names.sort (true);
    return names;
}

// Makes missing parent folders, so a test can set up a nested path in one call. A failed assertion
// in a helper returns from the helper alone; the test that called it records the failure and runs
// on.
void writeFile (const juce::File& file, const juce::String& content)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (content));
}

// Sparse files: the size is what counts, no disk space is used.
void writeFileOfSize (const juce::File& file, juce::int64 size)
{
    // truncate works on an existing file, so the file has to be created first.
    ASSERT_TRUE (file.create());
    ASSERT_EQ (truncate (file.getFullPathName().toRawUTF8(), (off_t) size), 0);
}

class PresetStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A name of its own: CTest runs the cases in parallel processes, and a "next free" name
        // could be picked by two of them at once.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("vellicor-presets-" + juce::Uuid().toString());
        ASSERT_TRUE (root.createDirectory());
        // Named but not created, so that a test can see whether the storage code makes it. Tests
        // that need something in it create it themselves.
        documents = root.getChildFile ("Documents");
        folder = root.getChildFile ("Presets");
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        // A test may leave the folder read-only, and entries cannot be removed from a folder
        // without write permission. This also runs after a failed assertion or a skip, so the
        // permission comes back before the delete.
        folder.setReadOnly (false, true);
        root.deleteRecursively();
    }

    juce::File root, documents, folder;
};

//==================================================================================================
// Location and migration.

TEST_F (PresetStorageTest, FirstUseCreatesTheFolderAndCopiesTheLegacyPresets)
{
    const auto legacy = documents.getChildFile ("Vellicor/Presets");
    writeFile (legacy.getChildFile ("Warm.vlpreset"), "warm");
    writeFile (legacy.getChildFile ("Glass 2.vlpreset"), "glass");
    writeFile (legacy.getChildFile ("notes.txt"), "not a preset");
    writeFile (legacy.getChildFile ("Old/Nested.vlpreset"), "nested");

    const auto presets = Storage::prepareUserPresetFolder (documents);

    EXPECT_EQ (presets, documents.getChildFile ("Pellarine Audio/Vellicor/Presets"));
    EXPECT_TRUE (presets.isDirectory());
    // Two entries stay behind for different reasons: "notes.txt" lacks the extension, and "Nested"
    // has it but lies in a subfolder.
    EXPECT_EQ (allFileNames (presets), (juce::StringArray { "Glass 2.vlpreset", "Warm.vlpreset" }));
    EXPECT_EQ (contentOf (presets.getChildFile ("Warm.vlpreset")), "warm");
    EXPECT_EQ (contentOf (presets.getChildFile ("Glass 2.vlpreset")), "glass");
    // The old folder still holds all four entries, so the presets were copied and not moved.
    EXPECT_EQ (allFileNames (legacy), (juce::StringArray { "Glass 2.vlpreset", "notes.txt", "Old", "Warm.vlpreset" }));
}

TEST_F (PresetStorageTest, AnExistingFolderIsNeverMigratedIntoAgain)
{
    const auto legacy = documents.getChildFile ("Vellicor/Presets");
    const auto presets = Storage::presetFolderIn (documents);
    writeFile (legacy.getChildFile ("Warm.vlpreset"), "old warm");
    writeFile (legacy.getChildFile ("Added Later.vlpreset"), "later");
    writeFile (presets.getChildFile ("Warm.vlpreset"), "new warm");

    // writeFile has already made the new folder, and that alone rules the migration out. "Added
    // Later" clashes with no file there and still is not copied, so the rule concerns the folder
    // and not single names.
    EXPECT_EQ (Storage::prepareUserPresetFolder (documents), presets);

    EXPECT_EQ (allFileNames (presets), (juce::StringArray { "Warm.vlpreset" }));
    EXPECT_EQ (contentOf (presets.getChildFile ("Warm.vlpreset")), "new warm");
}

TEST_F (PresetStorageTest, WithoutALegacyFolderOnlyTheFolderIsCreated)
{
    const auto presets = Storage::prepareUserPresetFolder (documents);
    EXPECT_TRUE (presets.isDirectory());
    // No callback is passed to fill the new folder, so it stays empty.
    EXPECT_TRUE (allFileNames (presets).isEmpty());
}

TEST_F (PresetStorageTest, AFolderThatCannotBeCreatedIsStillReturned)
{
    // A plain file takes the name of a parent folder, so the path below it cannot be created.
    writeFile (documents.getChildFile ("Pellarine Audio"), "a file where the folder should be");

    const auto presets = Storage::prepareUserPresetFolder (documents);

    // The caller still gets the path the presets would have, and listing it gives an empty result
    // instead of a failure.
    EXPECT_EQ (presets, Storage::presetFolderIn (documents));
    EXPECT_FALSE (presets.isDirectory());
    EXPECT_TRUE (Storage::listPresets (presets).isEmpty());
}

// JUCE finds the documents folder below $HOME on Linux; pointing HOME at the test directory keeps
// the processor's own call away from the real one.
class ScopedHome
{
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable changes.
    explicit ScopedHome (const juce::File& home)
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        if (previous.has_value())
            setenv ("HOME", previous->c_str(), 1);
        else
            unsetenv ("HOME");
    }

private:
    // Empty when HOME was not set at all, which differs from HOME set to an empty text. The
    // destructor needs the difference to choose between setting and unsetting.
    std::optional<std::string> previous;
};

// Keeps the order of the bank, so index n here belongs to design n. The names are unsorted; sort
// them before comparing with allFileNames.
juce::StringArray factoryFileNames()
{
    juce::StringArray names;
    for (const auto& design : vellicor::factoryPresetDesigns())
        names.add (juce::String (design.name) + Storage::fileExtension);
    return names;
}

// The folder the processor creates holds the migrated presets and the factory bank; a user's own
// preset that shares a factory preset's name keeps the user's content.
TEST_F (PresetStorageTest, TheProcessorsFolderLivesInTheUsersDocumentsWithTheFactoryBank)
{
    // Declared before the processor, so it is in force while the processor is built and is
    // destroyed after it.
    const ScopedHome home (root);
    const auto firstFactoryName = factoryFileNames()[0];
    writeFile (root.getChildFile ("Documents/Vellicor/Presets/Warm.vlpreset"), "warm");
    // The clash starts in the legacy folder. The user's text survives only if the migration runs
    // before the bank is written and the bank then skips a name that is taken.
    writeFile (root.getChildFile ("Documents/Vellicor/Presets").getChildFile (firstFactoryName), "mine");
    VellicorAudioProcessor processor;

    const auto presets = processor.pluginState.userPresetFolder();

    EXPECT_EQ (presets, root.getChildFile ("Documents/Pellarine Audio/Vellicor/Presets"));
    // The clashing file takes the place of its factory preset, so the folder holds the bank plus
    // one file, "Warm".
    auto expected = factoryFileNames();
    expected.add ("Warm.vlpreset");
    expected.sort (true);
    EXPECT_EQ (allFileNames (presets), expected);
    EXPECT_EQ (contentOf (presets.getChildFile ("Warm.vlpreset")), "warm");
    EXPECT_EQ (contentOf (presets.getChildFile (firstFactoryName)), "mine");

    // Each factory file is the preset its design describes, stamped for this processor's state.
    const auto& second = vellicor::factoryPresetDesigns()[1];
    // Design 1 is compared because the file of design 0 holds the user's text. The expected bytes
    // use the type of the processor's own state tree, so a bank stamped with a different type
    // would fail here.
    const auto stored = Storage::readPreset (Storage::presetFileFor (presets, second.name));
    ASSERT_TRUE (stored.has_value());
    EXPECT_EQ (*stored, vellicor::factoryPresetBytes (second, processor.parameters.state.getType(),
                                                      vellicor::PluginState::currentVersion));
}

// Once the folder exists the bank is never written again: a factory preset the user deleted stays
// deleted, and one the user changed keeps the change.
TEST_F (PresetStorageTest, AnExistingFolderGetsNoFactoryPresetsBack)
{
    const ScopedHome home (root);
    VellicorAudioProcessor processor;
    const auto presets = processor.pluginState.userPresetFolder();
    const auto names = factoryFileNames();
    ASSERT_TRUE (presets.getChildFile (names[0]).deleteFile());
    writeFile (presets.getChildFile (names[1]), "changed");

    EXPECT_EQ (processor.pluginState.userPresetFolder(), presets);

    EXPECT_FALSE (presets.getChildFile (names[0]).exists());
    EXPECT_EQ (contentOf (presets.getChildFile (names[1])), "changed");
    // One file was deleted, the changed one keeps its place and nothing was added, which leaves
    // one fewer than the bank.
    EXPECT_EQ (allFileNames (presets).size(), names.size() - 1);
}

// The new folder is filled once, after the legacy presets have arrived, so those win a name clash.
TEST_F (PresetStorageTest, ANewFolderIsFilledOnceAfterTheMigration)
{
    writeFile (documents.getChildFile ("Vellicor/Presets/Warm.vlpreset"), "warm");
    juce::StringArray seenWhenFilling;
    int fills = 0;
    // Lists the folder at the moment of the call. Finding "Warm" there shows that the copying was
    // finished before the filling began.
    const auto fill = [&] (const juce::File& newFolder)
    {
        ++fills;
        seenWhenFilling = allFileNames (newFolder);
    };

    const auto presets = Storage::prepareUserPresetFolder (documents, fill);
    Storage::prepareUserPresetFolder (documents, fill);

    // Two calls but one fill: the second call finds the folder in place and leaves the callback
    // alone.
    EXPECT_EQ (fills, 1);
    EXPECT_EQ (seenWhenFilling, (juce::StringArray { "Warm.vlpreset" }));
    EXPECT_EQ (presets, Storage::presetFolderIn (documents));
}

TEST_F (PresetStorageTest, InstallingTheBankNeverOverwritesAFileOfTheSameName)
{
    const auto names = factoryFileNames();
    writeFile (folder.getChildFile (names[2]), "my own");

    vellicor::installFactoryPresets (folder, "PARAMETERS", vellicor::PluginState::currentVersion);

    EXPECT_EQ (contentOf (folder.getChildFile (names[2])), "my own");
    auto expected = names;
    expected.sort (true);
    // The list equals the bank exactly: the user's file stands in for the third preset and the
    // others are written around it.
    EXPECT_EQ (allFileNames (folder), expected);
}

//==================================================================================================
// Listing.

TEST_F (PresetStorageTest, ListsOnlyPresetFilesInNaturalOrderIgnoringCase)
{
    for (const char* name : { "Pad 10.vlpreset", "pad 2.vlpreset", "Bass.vlpreset", "notes.txt", "Lead.vlpreset.bak" })
        writeFile (folder.getChildFile (name), "x");
    folder.getChildFile ("Folder.vlpreset").createDirectory();
    writeFile (folder.getChildFile ("Sub/Inner.vlpreset"), "x");

    // "pad 2" comes before "Pad 10" because 2 is less than 10; comparing character by character
    // would put "1" before "2" and reverse them. The backup, the text file, the folder named like
    // a preset and the nested preset are all left out.
    EXPECT_EQ (displayNames (Storage::listPresets (folder)), (juce::StringArray { "Bass", "pad 2", "Pad 10" }));
}

TEST_F (PresetStorageTest, AMissingFolderListsNothing)
{
    EXPECT_TRUE (Storage::listPresets (root.getChildFile ("Nowhere")).isEmpty());
    // A default-made File has an empty path and is treated like a folder that does not exist.
    EXPECT_TRUE (Storage::listPresets (juce::File()).isEmpty());
}

TEST (PresetNaturalOrder, ComparesDigitRunsByValueAndLettersIgnoringCase)
{
    struct Case
    {
        const char* first;
        const char* second;
        int expectedSign;
    };

    // Digit runs count as numbers: "007" is 7 and comes before 10, and "v02" equals "v2" because
    // leading zeros carry no value. The two longest numbers have 20 and 21 digits and do not fit a
    // 64-bit integer, so a comparison that converts them to one would go wrong. A text that ends
    // first comes first, as "Pad" before "Pad 1".
    const Case cases[] {
        { "Preset 2", "Preset 10", -1 },
        { "bass", "Bass", 0 },
        { "Bass", "pad 2", -1 },
        { "take 007", "take 10", -1 },
        { "v02", "v1", 1 },
        { "v02", "v2", 0 },
        { "x2y10", "x2y9", 1 },
        { "Pad", "Pad 1", -1 },
        { "Preset 99999999999999999999", "Preset 100000000000000000000", -1 },
        { "", "a", -1 },
    };

    for (const auto& c : cases)
    {
        // The size of the result carries no meaning, so it is reduced to -1, 0 or 1 before
        // comparing.
        const int sign = juce::jlimit (-1, 1, Storage::compareNatural (c.first, c.second));
        EXPECT_EQ (sign, c.expectedSign) << c.first << " vs " << c.second;
        // Swapping the arguments must flip the sign and keep 0 as 0. A sort relies on this;
        // without it the order of a listing could depend on the order the files were found in.
        EXPECT_EQ (juce::jlimit (-1, 1, Storage::compareNatural (c.second, c.first)), -c.expectedSign) << c.second << " vs " << c.first;
    }
}

//==================================================================================================
// Naming and writing.

TEST_F (PresetStorageTest, TypedNamesBecomeSafeFileNamesInTheFolder)
{
    // Characters of two, three and four bytes in UTF-8. The 120 two-byte ones are cut by the limit
    // of 96 characters, at 192 bytes. The other two texts have just 96 characters, so for them the
    // byte limit decides.
    const juce::String accented = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 120);
    const juce::String cjk = juce::String::repeatedString (juce::String::fromUTF8 ("\xe9\x9f\xb3"), 96);
    const juce::String emoji = juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb8"), 96);

    // Outer blanks go, forbidden characters become underscores and a run of underscores shrinks to
    // one, so nine forbidden characters in a row give "_". "Pad .VLPRESET " is trimmed, loses its
    // extension whatever the case, and is trimmed again to "Pad". If nothing is left, the default
    // name is used. ".." may stay, since the added extension makes it an ordinary file name. In
    // the last case "a" uses one byte, and the integer division drops a character that would fit
    // only in part.
    const std::pair<juce::String, juce::String> cases[] {
        { "  my/new:sound?  ", "my_new_sound_" },
        { "a__b", "a_b" },
        { "a/_\\b", "a_b" },
        { "", "Vellicor Preset" },
        { " \t ", "Vellicor Preset" },
        { "\\/:*?\"<>|", "_" },
        { juce::String::repeatedString ("x", 120), juce::String::repeatedString ("x", 96) },
        { accented, accented.substring (0, 96) },
        { "Dark.Pad", "Dark.Pad" },
        { "~Lead", "~Lead" },
        { "..", ".." },
        { "Pad 1", "Pad 1" },
        // A typed extension is not doubled.
        { "Pad.vlpreset", "Pad" },
        { "Pad .VLPRESET ", "Pad" },
        { "Pad.vlpreset.vlpreset", "Pad" },
        { ".vlpreset", "Vellicor Preset" },
        // Multi-byte names are cut where the file system's byte limit (with room for the temporary
        // file) requires, between characters: 96 three-byte characters would take 288 bytes.
        { cjk, cjk.substring (0, Storage::maxNameBytes / 3) },
        { emoji, emoji.substring (0, Storage::maxNameBytes / 4) },
        { "a" + emoji, "a" + emoji.substring (0, (Storage::maxNameBytes - 1) / 4) },
    };

    for (const auto& [typed, expected] : cases)
    {
        EXPECT_EQ (Storage::sanitisePresetName (typed), expected) << typed;

        // The cases share one folder, so names that come out equal replace each other, as the
        // three that end as "Pad" do. For that reason replacedExisting is not checked here.
        const auto result = Storage::savePreset (folder, typed, bytesOf ("state"));

        EXPECT_TRUE (result.saved) << typed;
        EXPECT_EQ (result.name, expected);
        EXPECT_EQ (result.file.getFileName(), expected + ".vlpreset") << typed;
        EXPECT_EQ (result.file.getParentDirectory(), folder) << typed;
        // What was saved must be found again under the returned name. This includes "..", whose
        // file name begins with a dot and therefore counts as hidden.
        EXPECT_TRUE (displayNames (Storage::listPresets (folder)).contains (expected)) << typed;
        EXPECT_LE ((int) expected.getNumBytesAsUTF8(), Storage::maxNameBytes);
    }
}

TEST_F (PresetStorageTest, SavingUnderAnExistingNameReplacesThePresetAndSaysSo)
{
    // Already at the limit of 96 characters, so the endings " one" and " two" are cut off and both
    // typed names lead to one file.
    const auto longName = juce::String::repeatedString ("x", 96);

    // Different typed names that end up as the same file.
    const std::pair<juce::String, juce::String> cases[] {
        { "Pad", " Pad " },
        { "Lead 1/2", "Lead 1_2" },
        { longName + " one", longName + " two" },
        { "Keys", "Keys.vlpreset" },
    };

    for (const auto& [first, second] : cases)
    {
        const auto firstResult = Storage::savePreset (folder, first, bytesOf ("first"));
        ASSERT_TRUE (firstResult.saved) << first;
        // Also shows that the pairs do not collide with one another, since they share the folder.
        EXPECT_FALSE (firstResult.replacedExisting) << first;

        const auto secondResult = Storage::savePreset (folder, second, bytesOf ("second"));
        ASSERT_TRUE (secondResult.saved) << second;
        EXPECT_TRUE (secondResult.replacedExisting) << second;
        EXPECT_EQ (secondResult.file, firstResult.file) << second;
        EXPECT_EQ (contentOf (secondResult.file), "second") << second;
    }

    // One file for each pair. A second spelling or a left-over temporary file would raise the
    // count.
    EXPECT_EQ (allFileNames (folder).size(), (int) std::size (cases));
}

TEST_F (PresetStorageTest, EmptyBytesAreNotSavedAndKeepThePreviousPreset)
{
    ASSERT_TRUE (Storage::savePreset (folder, "Pad", bytesOf ("first")).saved);

    // readPreset refuses an empty file, so writing one here would swap a good preset for one that
    // cannot be loaded.
    EXPECT_FALSE (Storage::savePreset (folder, "Pad", {}).saved);
    EXPECT_EQ (contentOf (folder.getChildFile ("Pad.vlpreset")), "first");
}

// Root may write into read-only folders; the write is then tried as an unprivileged user.
class ScopedUnprivilegedUser
{
public:
    ScopedUnprivilegedUser()
    {
        // Changes the effective user alone. The real user stays root, which is what allows the
        // destructor to switch back. An ordinary user is left as is.
        if (geteuid() == 0)
            dropped = seteuid (65534) == 0;
    }

    ~ScopedUnprivilegedUser()
    {
        if (dropped)
            [[maybe_unused]] const int restored = seteuid (0);
    }

    // Asks the system instead of relying on dropped: it is true for an ordinary user, where
    // nothing was dropped, and false for root when the switch failed.
    bool isUnprivileged() const { return geteuid() != 0; }

private:
    bool dropped = false;
};

TEST_F (PresetStorageTest, AFailedWriteKeepsThePreviousPresetAndReportsIt)
{
    ASSERT_TRUE (Storage::savePreset (folder, "Pad", bytesOf ("first")).saved);
    // Not recursive: the folder loses its write permission, so no new entry can be created in it,
    // while "Pad" itself is unchanged.
    ASSERT_TRUE (folder.setReadOnly (true));

    // Declared outside the block so that it outlives the guard. The checks and TearDown then run
    // as the original user again.
    Storage::SaveResult result;
    {
        const ScopedUnprivilegedUser user;
        if (! user.isUnprivileged())
            GTEST_SKIP() << "cannot write as an unprivileged user here";
        result = Storage::savePreset (folder, "Pad", bytesOf ("second"));
    }

    EXPECT_FALSE (result.saved);
    EXPECT_EQ (contentOf (folder.getChildFile ("Pad.vlpreset")), "first");
}

// A write cut short (a full disk, a quota) behaves like a file size limit: the stream takes the
// bytes but the file ends up shorter.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
        // fails with an error instead, which is what the code under test has to notice.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        // Lowers the soft limit and keeps the hard one, because a process without privileges
        // cannot raise a hard limit again.
        limit.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~ScopedFileSizeLimit()
    {
        // The limit goes back before the handler, so no write can meet the low limit while the
        // signal would end the process.
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (PresetStorageTest, AWriteCutShortKeepsThePreviousPresetAndLeavesNoTemporaryFile)
{
    // Differs from the new contents in both letter and length, so even a partial overwrite would
    // show.
    const juce::String previous = juce::String::repeatedString ("p", 500);
    ASSERT_TRUE (Storage::savePreset (folder, "Pad", bytesOf (previous)).saved);

    // Both sizes exceed the limit of 1024 bytes. A stream may keep the small one in its buffer and
    // fail only when it is flushed, while the large one is likely to fail during the write.
    for (const int size : { 2000, 50000 })
    {
        Storage::SaveResult result;
        {
            // The limit holds for the whole process, so the block ends before the checks, which
            // may write files of their own.
            const ScopedFileSizeLimit limit (1024);
            result = Storage::savePreset (folder, "Pad", bytesOf (juce::String::repeatedString ("n", size)));
        }

        EXPECT_FALSE (result.saved) << size;
        EXPECT_TRUE (contentOf (folder.getChildFile ("Pad.vlpreset")) == previous) << size << ": the previous preset was damaged";
        EXPECT_EQ (allFileNames (folder), (juce::StringArray { "Pad.vlpreset" })) << size;
    }
}

//==================================================================================================
// Reading.

TEST_F (PresetStorageTest, ReadsWholeFilesAndIgnoresUnreadableOrEmptyOnes)
{
    writeFile (folder.getChildFile ("Good.vlpreset"), "state bytes");
    writeFile (folder.getChildFile ("Empty.vlpreset"), "");
    folder.getChildFile ("Folder.vlpreset").createDirectory();

    const auto good = Storage::readPreset (folder.getChildFile ("Good.vlpreset"));
    ASSERT_TRUE (good.has_value());
    EXPECT_EQ (good->toString(), "state bytes");

    // An empty file, a folder and a missing file give the same answer: no value. A caller has one
    // case to handle.
    EXPECT_FALSE (Storage::readPreset (folder.getChildFile ("Empty.vlpreset")).has_value());
    EXPECT_FALSE (Storage::readPreset (folder.getChildFile ("Folder.vlpreset")).has_value());
    EXPECT_FALSE (Storage::readPreset (folder.getChildFile ("Missing.vlpreset")).has_value());
}

TEST_F (PresetStorageTest, FilesAboveTheSizeLimitAreRefusedBeforeReading)
{
    // The limit is inclusive: a file of exactly maxPresetBytes is read in full, and one byte more
    // is refused.
    writeFileOfSize (folder.getChildFile ("Largest.vlpreset"), Storage::maxPresetBytes);
    writeFileOfSize (folder.getChildFile ("Too large.vlpreset"), Storage::maxPresetBytes + 1);

    const auto largest = Storage::readPreset (folder.getChildFile ("Largest.vlpreset"));
    ASSERT_TRUE (largest.has_value());
    EXPECT_EQ ((juce::int64) largest->getSize(), Storage::maxPresetBytes);
    EXPECT_FALSE (Storage::readPreset (folder.getChildFile ("Too large.vlpreset")).has_value());
}

//==================================================================================================
// Entries named like presets that are not regular files. Reading a pipe blocks until something
// writes to it, and a device such as /dev/zero never ends: either would hang or exhaust the host.

// Fills folder with entries that must never be read and two good presets, "Good" and "Linked" (a
// link to a regular file, which is fine).
void addHostileAndGoodEntries (const juce::File& folder, const juce::File& elsewhere)
{
    writeFile (folder.getChildFile ("Good.vlpreset"), "good");
    // The target lies outside the folder and has a different extension, so the link's own name is
    // what makes it a preset.
    writeFile (elsewhere.getChildFile ("target.bin"), "linked");
    // In JUCE the target is the object and the link to be made is the argument.
    ASSERT_TRUE (elsewhere.getChildFile ("target.bin").createSymbolicLink (folder.getChildFile ("Linked.vlpreset"), true));

    ASSERT_EQ (mkfifo (folder.getChildFile ("Pipe.vlpreset").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (folder.getChildFile ("Zero.vlpreset"), true));
    // The target is not created, so the link leads nowhere.
    ASSERT_TRUE (elsewhere.getChildFile ("missing.bin").createSymbolicLink (folder.getChildFile ("Dangling.vlpreset"), true));
    ASSERT_TRUE (folder.getChildFile ("Folder.vlpreset").createDirectory());
    // A regular file one byte above the limit, so its size is the sole reason to refuse it.
    writeFileOfSize (folder.getChildFile ("Huge.vlpreset"), Storage::maxPresetBytes + 1);
}

// Runs work on another thread. A regression that opens the pipe would block there forever; the
// pipe is then opened for writing and closed, which ends the blocked read, and false is returned.
bool finishesWithoutBlockingOnPipe (const juce::File& pipe, std::function<void()> work)
{
    // The async policy matters: deferred work would not start until it is waited for, and would
    // then block this thread.
    auto done = std::async (std::launch::async, std::move (work));

    if (done.wait_for (std::chrono::seconds (30)) == std::future_status::ready)
        return true;

    // With O_NONBLOCK, opening a pipe that has no reader fails at once instead of blocking here.
    // If a reader is waiting, the open succeeds, and closing again gives that reader the end of
    // the file.
    if (const int fd = open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); fd >= 0)
        close (fd);

    // The work refers to variables of the caller, so it must have ended before this returns.
    done.wait();
    return false;
}

TEST_F (PresetStorageTest, OnlyRegularFilesAreListedReadOrMigrated)
{
    // Beside the preset folder, so the links still reach their targets after that folder is moved
    // below.
    const auto elsewhere = root.getChildFile ("Elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    addHostileAndGoodEntries (folder, elsewhere);

    // An oversized regular file is listed (choosing it says it cannot be loaded) but never read.
    EXPECT_EQ (displayNames (Storage::listPresets (folder)), (juce::StringArray { "Good", "Huge", "Linked" }));

    for (const char* name : { "Pipe", "Zero", "Dangling", "Folder", "Huge" })
    {
        const auto entry = folder.getChildFile (juce::String (name) + ".vlpreset");
        std::optional<juce::MemoryBlock> bytes;
        // The result is stored by the other thread and read after the wait, which orders the two
        // accesses.
        EXPECT_TRUE (finishesWithoutBlockingOnPipe (folder.getChildFile ("Pipe.vlpreset"),
                                                    [&] { bytes = Storage::readPreset (entry); }))
            << name;
        EXPECT_FALSE (bytes.has_value()) << name;
    }

    // The same folder as the legacy location: every good preset arrives, whatever else is there.
    const auto legacy = Storage::legacyPresetFolderIn (documents);
    // A move needs the parent folder to exist and the destination to be free, so the legacy folder
    // itself is not created.
    ASSERT_TRUE (legacy.getParentDirectory().createDirectory());
    ASSERT_TRUE (folder.moveFileTo (legacy));

    juce::File migrated;
    EXPECT_TRUE (finishesWithoutBlockingOnPipe (legacy.getChildFile ("Pipe.vlpreset"),
                                                [&] { migrated = Storage::prepareUserPresetFolder (documents); }));
    // "Huge" was listed above but does not arrive: the migration leaves out a file that is too
    // large to load.
    EXPECT_EQ (allFileNames (migrated), (juce::StringArray { "Good.vlpreset", "Linked.vlpreset" }));
    EXPECT_EQ (contentOf (migrated.getChildFile ("Linked.vlpreset")), "linked");
}

//==================================================================================================
// With the processor's preset bytes.

TEST_F (PresetStorageTest, APresetRoundTripRestoresEveryParameter)
{
    VellicorAudioProcessor saved;
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    juce::Random random (17);
    // Converting a random value to the parameter's range and back snaps it to a legal step. For a
    // parameter with the steps 0 and 1, 0.7 becomes 1. Without this, rounding on load could look
    // like a lost value.
    for (auto* parameter : saved.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ranged->setValueNotifyingHost (ranged->convertTo0to1 (ranged->convertFrom0to1 (random.nextFloat())));

    const auto result = Storage::savePreset (folder, "Round trip", saved.pluginState.savePreset());
    ASSERT_TRUE (result.saved);

    // A second processor with its own defaults, so matching values can only have come through the
    // file.
    VellicorAudioProcessor loaded;
    const auto bytes = Storage::readPreset (result.file);
    ASSERT_TRUE (bytes.has_value());
    loaded.setStateInformation (bytes->getData(), (int) bytes->getSize());

    EXPECT_TRUE (changedBetween (snapshotOf (saved), snapshotOf (loaded)).isEmpty())
        << changedBetween (snapshotOf (saved), snapshotOf (loaded)).joinIntoString (", ");
}

TEST_F (PresetStorageTest, ASavedPresetCarriesNoMidiMappings)
{
    VellicorAudioProcessor processor;
    juce::ValueTree mappings ("MidiCcMappings");
    for (int slot = 0; slot < 3; ++slot)
        mappings.appendChild (juce::ValueTree ("MidiCcSlot", { { "index", slot }, { "cc", 20 + slot }, { "targetId", "combMix" } }),
                              nullptr);
    // Put straight into the live state. Without it there would be nothing to leave out, and the
    // check for missing mappings would pass for any save.
    processor.parameters.state.appendChild (mappings, nullptr);

    const auto result = Storage::savePreset (folder, "No mappings", processor.pluginState.savePreset());
    ASSERT_TRUE (result.saved);
    const auto bytes = Storage::readPreset (result.file);
    ASSERT_TRUE (bytes.has_value());

    const auto xml = juce::AudioProcessor::getXmlFromBinary (bytes->getData(), (int) bytes->getSize());
    // getXmlFromBinary returns null for bytes that are not in its format, and the checks below use
    // the pointer.
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PARAMETERS"));
    EXPECT_EQ (xml->getChildByName ("MidiCcMappings"), nullptr);
    // An exact count, so a part added to or dropped from the saved state fails here and the number
    // has to follow a deliberate change.
    EXPECT_EQ (xml->getNumChildElements(), 203);
}
} // namespace
