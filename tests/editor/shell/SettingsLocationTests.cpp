/*
 * Checks which settings file the editor reads its size from when it opens and writes it to when it
 * closes. The tests prepare files or the environment, run one editor lifetime through
 * openAndClose, then look at the files left on disk. Two sizes are in play in each lifetime: the
 * one the editor opened with, which shows what was read, and the one it is given before closing,
 * which shows what was written.
 */
#include "EditorTestSupport.h"

#include "editor/shell/EditorSizeSettings.h"

// Where the editor keeps its per-user size on Linux: the configuration folder, never a visible
// folder in the home folder. Every case runs in a scratch home.

namespace
{
using namespace vellicor;

class SettingsLocation : public vellicor::test::EditorFixture
{
protected:
    juce::File homeFile (const juce::String& path) const { return home.folder.getChildFile (path); }

    static void writeSize (const juce::File& file, int width, int height)
    {
        // Fatal assertions here leave only this helper, not the test that called it.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        juce::PropertiesFile settings (file, editorSize::settingsFileOptions());
        settings.setValue ("editorSizeVersion", editorSize::currentVersion);
        settings.setValue ("editorWidth", width);
        settings.setValue ("editorHeight", height);
        // Saved explicitly, so the file is on disk before an editor looks for it.
        ASSERT_TRUE (settings.save());
    }

    // Returns the size the editor chose for itself, not the new one: with 1500 by 900 stored,
    // openAndClose (1300, 650) returns 1500 by 900 and leaves 1300 by 650 for the next opening.
    juce::Point<int> openAndClose (int newWidth, int newHeight)
    {
        editor = std::make_unique<VellicorAudioProcessorEditor> (processor);
        const juce::Point<int> opened { editor->getWidth(), editor->getHeight() };
        editor->setSize (newWidth, newHeight);
        // Destroying the editor ends its lifetime before the callers read the file.
        editor.reset();
        return opened;
    }

    static int storedWidth (const juce::File& file)
    {
        // A missing file or key reads as 0, which fails against every width expected here.
        return juce::PropertiesFile (file, editorSize::settingsFileOptions()).getIntValue ("editorWidth");
    }
};

TEST_F (SettingsLocation, TheSizeIsKeptInTheConfigurationFolder)
{
    openAndClose (1400, 700);

    const auto expected = homeFile (".config/Pellarine/Vellicor.settings");
    EXPECT_EQ (editorSize::settingsFileLocation(), expected);
    EXPECT_EQ (storedWidth (expected), 1400);
    EXPECT_FALSE (homeFile ("Pellarine").exists());
}

TEST_F (SettingsLocation, AnAbsoluteXdgConfigHomeIsHonouredAndARelativeOneIgnored)
{
    const auto elsewhere = home.folder.getChildFile ("elsewhere/config");

    for (const auto& [value, expected] : { std::pair { elsewhere.getFullPathName(), elsewhere },
                                           std::pair { juce::String ("relative/config"), homeFile (".config") } })
    {
        // The last argument makes setenv replace an existing value, which the second pass needs.
        setenv ("XDG_CONFIG_HOME", value.toRawUTF8(), 1);
        EXPECT_EQ (editorSize::settingsFileLocation(), expected.getChildFile ("Pellarine/Vellicor.settings")) << value;
    }

    // The loop ends with the relative path in place, so the absolute one is set again before an
    // editor opens.
    setenv ("XDG_CONFIG_HOME", elsewhere.getFullPathName().toRawUTF8(), 1);
    openAndClose (1500, 800);
    EXPECT_EQ (storedWidth (elsewhere.getChildFile ("Pellarine/Vellicor.settings")), 1500);
    // The environment is shared by the whole process, so the variable is removed before other
    // tests run.
    unsetenv ("XDG_CONFIG_HOME");
}

TEST_F (SettingsLocation, AFileInTheOldFolderIsMovedOnce)
{
    const auto old = homeFile ("Pellarine/Vellicor.settings");
    writeSize (old, 1500, 900);

    EXPECT_EQ (openAndClose (1300, 650), juce::Point<int> (1500, 900)) << "the old size is used";
    EXPECT_FALSE (old.exists());
    EXPECT_FALSE (homeFile ("Pellarine").exists()) << "the emptied folder goes too";
    EXPECT_EQ (storedWidth (editorSize::settingsFileLocation()), 1300);

    // An old file appearing later never replaces the settings in their new place.
    writeSize (old, 1700, 1000);
    // The 1300 by 650 stored by the previous close wins over the 1700 by 1000 in the old folder,
    // and the old file is left as it was.
    EXPECT_EQ (openAndClose (1300, 650), juce::Point<int> (1300, 650));
    EXPECT_EQ (storedWidth (old), 1700);
}

TEST_F (SettingsLocation, OtherFilesInTheOldFolderStay)
{
    writeSize (homeFile ("Pellarine/Vellicor.settings"), 1500, 900);
    // A second file keeps the old folder from being empty once the editor's own file has moved
    // out.
    ASSERT_TRUE (homeFile ("Pellarine/Other.settings").replaceWithText ("another product's settings"));

    EXPECT_EQ (openAndClose (1300, 650), juce::Point<int> (1500, 900));
    EXPECT_FALSE (homeFile ("Pellarine/Vellicor.settings").exists());
    EXPECT_EQ (homeFile ("Pellarine/Other.settings").loadFileAsString(), "another product's settings");
}
} // namespace
