/*
 * Checks how the editor chooses its opening size and where it stores it again. The project's state
 * tree is asked first, then the user's settings file, and 1200 x 620 is left as the default; a
 * source without version number 2 is passed over. Stored values therefore have to be in place
 * before openedSize() builds the editor, and the settings file is read back after the editor has
 * been destroyed.
 */
#include "EditorTestSupport.h"

#include "editor/shell/EditorSizeSettings.h"

namespace
{
using namespace vellicor;

class EditorSize : public vellicor::test::EditorFixture
{
protected:
    juce::ValueTree state() { return processor.parameters.state; }

    // The local file object is saved and gone before an editor opens the same file.
    void writeSettings (int version, int width, int height)
    {
        juce::PropertiesFile file (editorSize::settingsFileLocation(), editorSize::settingsFileOptions());
        file.setValue ("editorSizeVersion", version);
        file.setValue ("editorWidth", width);
        file.setValue ("editorHeight", height);
        ASSERT_TRUE (file.save());
    }

    // An empty optional leaves the property out altogether, which is a different case from storing
    // 0.
    void storeInProject (std::optional<int> version, std::optional<int> width, std::optional<int> height)
    {
        // A ValueTree is a shared handle, so writing through this copy changes the processor's own
        // state.
        auto tree = state();
        if (version)
            tree.setProperty ("uiSizeVersion", *version, nullptr);
        if (width)
            tree.setProperty ("uiWidth", *width, nullptr);
        if (height)
            tree.setProperty ("uiHeight", *height, nullptr);
    }

    // Builds the editor directly and sets no size afterwards, so the result is the editor's own
    // choice.
    juce::Point<int> openedSize()
    {
        editor = std::make_unique<VellicorAudioProcessorEditor> (processor);
        return { editor->getWidth(), editor->getHeight() };
    }

    std::unique_ptr<juce::PropertiesFile> readSettings()
    {
        return editorSize::openSettingsFile();
    }
};

TEST_F (EditorSize, FirstStartOpensAtTheDefaultOnTheMainPage)
{
    // Guards the premise: a settings file left in the scratch home would supply a size of its own.
    ASSERT_FALSE (home.settingsFile().exists());
    EXPECT_EQ (openedSize(), juce::Point<int> (1200, 620));
    EXPECT_FALSE (editor->onModulationPage);
    EXPECT_EQ (editor->modulationPage.subPage, 0);
    EXPECT_TRUE (editor->modulationPage.lfoPage.isVisible());
    EXPECT_FALSE (editor->helpEnabled);
    EXPECT_FALSE (editor->topBar.helpButton.getToggleState());
}

TEST_F (EditorSize, ClosingWritesTheSizeToTheProjectAndTheSettingsFile)
{
    openedSize();
    editor->setSize (1500, 800);
    EXPECT_EQ ((int) state()["uiWidth"], 1500); // recorded while open, too
    // Destroying the editor stands for closing its window; the settings file is examined only
    // after that.
    editor.reset();

    EXPECT_EQ ((int) state()["uiWidth"], 1500);
    EXPECT_EQ ((int) state()["uiHeight"], 800);
    EXPECT_EQ ((int) state()["uiSizeVersion"], 2);

    ASSERT_TRUE (home.settingsFile().existsAsFile());
    const auto settings = readSettings();
    EXPECT_EQ (settings->getIntValue ("editorWidth"), 1500);
    EXPECT_EQ (settings->getIntValue ("editorHeight"), 800);
    EXPECT_EQ (settings->getIntValue ("editorSizeVersion"), 2);

    // Another project without a stored size opens at the user's last size.
    VellicorAudioProcessor otherProject;
    // This processor has its own state tree without a size, so 1500 x 800 can only have come from
    // the settings file.
    VellicorAudioProcessorEditor otherEditor (otherProject);
    EXPECT_EQ (otherEditor.getWidth(), 1500);
    EXPECT_EQ (otherEditor.getHeight(), 800);
}

TEST_F (EditorSize, TheProjectSizeWinsOverTheSettingsFile)
{
    // The two sources hold different sizes, so the result shows which one was used.
    writeSettings (2, 1500, 900);
    storeInProject (2, 1400, 700);
    EXPECT_EQ (openedSize(), juce::Point<int> (1400, 700));
}

TEST_F (EditorSize, ProjectSizesWithoutTheCurrentVersionAreIgnored)
{
    writeSettings (2, 1500, 900);
    // Without a version the project's 1400 x 700 does not count, and the settings file is next in
    // line.
    storeInProject (std::nullopt, 1400, 700);
    EXPECT_EQ (openedSize(), juce::Point<int> (1500, 900));
}

TEST_F (EditorSize, SettingsWithoutTheCurrentVersionAreIgnored)
{
    writeSettings (1, 1500, 900);
    EXPECT_EQ (openedSize(), juce::Point<int> (1200, 620));
}

TEST_F (EditorSize, AnUnreadableSettingsFileIsNeitherUsedNorOverwritten)
{
    const auto file = home.settingsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // The text contains a width on purpose: a lenient reader that picked it up would open at 1500
    // instead of the default.
    ASSERT_TRUE (file.replaceWithText ("this is not a settings file <editorWidth>1500"));

    EXPECT_EQ (openedSize(), juce::Point<int> (1200, 620));
    editor->setSize (1300, 700);
    editor.reset();

    // Closing normally writes the size to this file, so unchanged text shows that the write was
    // held back.
    EXPECT_EQ (file.loadFileAsString(), "this is not a settings file <editorWidth>1500");
    EXPECT_EQ ((int) state()["uiWidth"], 1300); // the project still remembers it
}

TEST_F (EditorSize, StoredSizesAreClampedToTheLimits)
{
    struct Case
    {
        std::optional<int> width, height;
        juce::Point<int> expected;
    };

    // Width and height are limited separately, to 1200-1800 and 560-1100. So 900 x 500 is raised
    // to 1200 x 560, a missing height becomes the default 620, and -5 x 0 ends at the minimum like
    // any other small size.
    const Case cases[] {
        { 900, 500, { 1200, 560 } },   { 2500, 1200, { 1800, 1100 } }, { 1400, std::nullopt, { 1400, 620 } },
        { std::nullopt, 1000, { 1200, 1000 } }, { -5, 0, { 1200, 560 } },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree tree ("PARAMETERS");
        tree.setProperty ("uiSizeVersion", 2, nullptr);
        if (c.width)
            tree.setProperty ("uiWidth", *c.width, nullptr);
        if (c.height)
            tree.setProperty ("uiHeight", *c.height, nullptr);

        // A null settings pointer means that there is no settings file, so only the tree and the
        // defaults take part.
        EXPECT_EQ (editorSize::resolveInitialSize (nullptr, tree), c.expected)
            << c.width.value_or (-1) << " x " << c.height.value_or (-1);
    }

    // The same limits apply to the second source: 4000 comes down to 1800 and 100 goes up to 560.
    writeSettings (2, 4000, 100);
    const auto settings = readSettings();
    EXPECT_EQ (editorSize::resolveInitialSize (settings.get(), juce::ValueTree ("PARAMETERS")),
               juce::Point<int> (1800, 560));
}

TEST_F (EditorSize, ResizingTheEditorIsLimited)
{
    openedSize();
    // Dragging the window obeys the constrainer, whose limits match those applied to stored sizes;
    // a size reached by dragging therefore reopens unchanged.
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 1200);
    EXPECT_EQ (constrainer->getMinimumHeight(), 560);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1800);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1100);
    EXPECT_TRUE (editor->isResizable());
}
} // namespace
