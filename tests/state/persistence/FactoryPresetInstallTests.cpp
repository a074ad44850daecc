#include "state/persistence/FactoryPresetRecord.h"
#include "state/persistence/FactoryPresets.h"
#include "state/persistence/PluginState.h"
#include "state/persistence/PresetStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// How the factory bank reaches a user preset folder: each factory preset once, whether the folder
// is new or was filled by an earlier release, while a preset the user deleted stays deleted and a
// file of the user's is never replaced. Every case works in a temporary folder.

namespace
{
namespace Storage = vellicor::PresetStorage;
namespace Record = vellicor::FactoryPresetRecord;
using Origin = Storage::FolderOrigin;

const std::vector<vellicor::FactoryPresetDesign>& bank()
{
    return vellicor::factoryPresetDesigns();
}

int bankSize()
{
    return (int) bank().size();
}

juce::MemoryBlock factoryBytes (int design)
{
    return vellicor::factoryPresetBytes (bank()[(size_t) design], "PARAMETERS", vellicor::PluginState::currentVersion);
}

// What a folder holds under a factory preset's name.
enum class Content
{
    absent,
    factory, // the preset as the bank writes it
    tweaked, // the factory preset, changed and saved by the user
    mine     // the user's own preset that happens to share the name
};

const char* textOf (Content content)
{
    return content == Content::tweaked ? "tweaked" : "mine";
}

std::vector<int> allDesigns()
{
    std::vector<int> all;
    for (int i = 0; i < bankSize(); ++i)
        all.push_back (i);
    return all;
}

int designNamed (const char* name)
{
    for (int i = 0; i < bankSize(); ++i)
        if (juce::String (bank()[(size_t) i].name) == name)
            return i;

    ADD_FAILURE() << "no preset named " << name;
    return 0;
}

std::vector<int> allBut (std::initializer_list<int> left)
{
    auto result = allDesigns();
    for (const int design : left)
        result.erase (std::remove (result.begin(), result.end(), design), result.end());
    return result;
}

class FactoryPresetInstall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A name of its own: CTest runs the cases in parallel processes.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("vellicor-factory-" + juce::Uuid().toString());
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File presetFile (int design) const { return Storage::presetFileFor (folder, bank()[(size_t) design].name); }

    void put (int design, Content content) const
    {
        const auto file = presetFile (design);

        if (content == Content::factory)
        {
            const auto bytes = factoryBytes (design);
            ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        }
        else if (content != Content::absent)
        {
            ASSERT_TRUE (file.replaceWithText (textOf (content)));
        }
    }

    // A record as an earlier run left it: the names, one a line.
    void record (const std::vector<int>& designs) const
    {
        juce::StringArray lines;
        for (const int design : designs)
            lines.add (bank()[(size_t) design].name);
        ASSERT_TRUE (folder.getChildFile (Record::fileName).replaceWithText (lines.joinIntoString ("\n")));
    }

    Content contentOf (int design) const
    {
        const auto file = presetFile (design);

        if (! file.exists())
            return Content::absent;

        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);

        if (bytes == factoryBytes (design))
            return Content::factory;

        return file.loadFileAsString() == textOf (Content::tweaked) ? Content::tweaked : Content::mine;
    }

    void install (Origin origin) const
    {
        vellicor::installFactoryPresets (folder, origin, "PARAMETERS", vellicor::PluginState::currentVersion);
    }

    juce::File folder;
};

// One folder before and after the bank is installed. Designs not named hold nothing.
struct InstallCase
{
    const char* what;
    Origin origin;
    std::optional<std::vector<int>> recorded; // the designs the record lists; none: no record
    std::vector<int> factoryBefore;           // written by an earlier run, unchanged since
    std::map<int, Content> userFiles;         // the user's changes and own files
    std::map<int, Content> expectedChanges;   // after: as before, except these
};

// The last designs stand for presets a later release added to the bank.
TEST_F (FactoryPresetInstall, EachFactoryPresetReachesAFolderOnce)
{
    const int newest = bankSize() - 1, secondNewest = bankSize() - 2;

    // The presets added since the bank of the release before the record, named as they ship.
    const int glass = designNamed ("Chord - Glass Triad Pad"), choir = designNamed ("Chord - Choir Ah"),
              drone = designNamed ("Chord - Dark Wander Drone"), plucked = designNamed ("Chord - Plucked Strings");

    std::map<int, Content> everyDesignWritten;
    for (const int design : allDesigns())
        everyDesignWritten[design] = Content::factory;

    const InstallCase cases[] {
        { "a new folder receives the whole bank", Origin::createdNow, std::nullopt, {}, {}, everyDesignWritten },
        { "a folder lacking the newest presets receives them and keeps the user's changes", Origin::existing,
          allBut ({ newest, secondNewest }), allBut ({ newest, secondNewest, 1 }), { { 1, Content::tweaked } },
          { { newest, Content::factory }, { secondNewest, Content::factory } } },
        { "a factory preset the user deleted stays deleted", Origin::existing, allDesigns(), allBut ({ 3 }), {}, {} },
        { "a user's file with a new preset's name is never replaced", Origin::existing, allBut ({ newest }),
          allBut ({ newest }), { { newest, Content::mine } }, {} },
        { "a folder from before the record gets no deleted preset back", Origin::existing, std::nullopt, allBut ({ 5 }),
          {}, {} },
        { "a folder from before the record receives the presets added since", Origin::existing, std::nullopt,
          allBut ({ glass, choir, drone, plucked }), {},
          { { glass, Content::factory }, { choir, Content::factory }, { drone, Content::factory }, { plucked, Content::factory } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());

        if (c.recorded.has_value())
            record (*c.recorded);
        for (const int design : c.factoryBefore)
            put (design, Content::factory);
        for (const auto& [design, content] : c.userFiles)
            put (design, content);

        std::map<int, Content> expected;
        for (const int design : allDesigns())
            expected[design] = contentOf (design);
        for (const auto& [design, content] : c.expectedChanges)
            expected[design] = content;

        install (c.origin);

        for (const int design : allDesigns())
            EXPECT_EQ (contentOf (design), expected[design]) << bank()[(size_t) design].name;

        // Now every preset of the bank counts as received, written or not, so a second install
        // brings nothing back, not even one deleted in between.
        const auto after = Record::read (folder, Origin::existing);
        EXPECT_TRUE (after.known && after.inFolder);
        for (const auto& design : bank())
            EXPECT_TRUE (after.names.contains (design.name)) << design.name;

        presetFile (0).deleteFile();
        install (Origin::existing);
        EXPECT_EQ (contentOf (0), Content::absent);
    }
}

// The processor's folder: made with the bank, and a preset the next release adds arrives later
// through the same call, beside the user's own presets.
TEST_F (FactoryPresetInstall, ThePreparedFolderReceivesPresetsMissingFromItsRecord)
{
    const auto documents = folder.getChildFile ("Documents");
    const auto prepare = [&]
    {
        return Storage::prepareUserPresetFolder (documents, [] (const juce::File& presets, Origin origin)
        {
            vellicor::installFactoryPresets (presets, origin, "PARAMETERS", vellicor::PluginState::currentVersion);
        });
    };

    const auto presets = prepare();
    ASSERT_EQ (Storage::listPresets (presets).size(), bankSize());

    // As the folder looked under a release whose bank ended before the newest preset.
    const auto newest = Storage::presetFileFor (presets, bank().back().name);
    ASSERT_TRUE (newest.deleteFile());
    ASSERT_TRUE (Storage::savePreset (presets, "My Own", { "mine", 4 }).saved);
    juce::StringArray olderBank;
    for (size_t i = 0; i + 1 < bank().size(); ++i)
        olderBank.add (bank()[i].name);
    ASSERT_TRUE (Record::write (presets, olderBank));

    EXPECT_EQ (prepare(), presets);

    EXPECT_TRUE (newest.existsAsFile());
    EXPECT_EQ (Storage::listPresets (presets).size(), bankSize() + 1);
}

// A folder filled before the record existed received the bank of its day; what it lacks from that
// bank, the user deleted. The names of that bank are presets the bank still holds.
TEST_F (FactoryPresetInstall, AFolderFromBeforeTheRecordCountsTheBankOfItsDayAsReceived)
{
    const auto earlier = Record::read (folder, Origin::existing);
    EXPECT_TRUE (earlier.known);
    EXPECT_FALSE (earlier.inFolder);
    ASSERT_FALSE (earlier.names.isEmpty());

    juce::StringArray today;
    for (const auto& design : bank())
        today.add (design.name);
    for (const auto& name : earlier.names)
        EXPECT_TRUE (today.contains (name)) << name;

    EXPECT_TRUE (Record::read (folder, Origin::createdNow).names.isEmpty());
}

// A record in a state no run of ours leaves it: whatever it is, the install returns, and every
// file of the user's stays as it was. One that cannot be read as our record writes nothing, since
// it may have listed presets the user deleted.
TEST_F (FactoryPresetInstall, AnOddRecordNeverCostsTheUserAFile)
{
    const auto recordFile = folder.getChildFile (Record::fileName);

    struct Oddity
    {
        const char* what;
        std::function<void()> make;
        bool readable;
    };

    const Oddity oddities[] {
        { "a folder", [&] { ASSERT_TRUE (recordFile.createDirectory()); }, false },
        { "a pipe", [&] { ASSERT_EQ (mkfifo (recordFile.getFullPathName().toRawUTF8(), 0600), 0); }, false },
        { "an empty file", [&] { ASSERT_TRUE (recordFile.create()); }, false },
        { "binary bytes", [&] { const unsigned char bytes[] { 0xff, 0xfe, 0x00, 0xc3, 0x28, 0x0a };
                                ASSERT_TRUE (recordFile.replaceWithData (bytes, sizeof (bytes))); }, false },
        { "a huge file", [&] { ASSERT_TRUE (recordFile.create());
                               ASSERT_EQ (truncate (recordFile.getFullPathName().toRawUTF8(), 64 * 1024 * 1024), 0); }, false },
        { "text naming no preset", [&] { ASSERT_TRUE (recordFile.replaceWithText ("\t\n# nothing\nPad from elsewhere\n\n")); }, true },
    };

    for (const auto& oddity : oddities)
    {
        SCOPED_TRACE (oddity.what);
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        oddity.make();
        put (0, Content::tweaked);
        put (1, Content::mine);
        ASSERT_TRUE (Storage::savePreset (folder, "My Own", { "mine", 4 }).saved);

        // A reader that blocked on the pipe would never return; a writer opening it lets it go.
        auto done = std::async (std::launch::async, [&] { install (Origin::existing); });
        if (done.wait_for (std::chrono::seconds (30)) != std::future_status::ready)
        {
            ADD_FAILURE() << "the install blocked";
            if (const int fd = open (recordFile.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); fd >= 0)
                close (fd);
        }
        done.wait();

        EXPECT_EQ (contentOf (0), Content::tweaked);
        EXPECT_EQ (contentOf (1), Content::mine);
        EXPECT_EQ (folder.getChildFile ("My Own.vlpreset").loadFileAsString(), "mine");
        EXPECT_EQ (contentOf (2), oddity.readable ? Content::factory : Content::absent);
        EXPECT_TRUE (recordFile.exists());

        // Names this bank does not hold stay recorded: a release that has them may run here again,
        // and must not bring back one of its presets the user deleted.
        if (oddity.readable)
        {
            EXPECT_TRUE (Record::read (folder, Origin::existing).names.contains ("Pad from elsewhere"));
        }
    }
}
} // namespace
