#include "EditorTestSupport.h"

#include "editor/layout/OverlayGeometry.h"
#include "state/persistence/PresetStorage.h"

// Pictures of the preset browser in both modes and of the About page over a running editor, for
// people to look at; the checks cover what must never come out blank or hidden.

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::leftButton;

class OverlayScreenshots : public vellicor::test::EditorFixture
{
protected:
    void SetUp() override
    {
        // The pictures show a folder of the user's own presets, without the factory bank it came with.
        const auto folder = processor.pluginState.userPresetFolder();
        for (const auto& factoryPreset : PresetStorage::listPresets (folder))
            ASSERT_TRUE (factoryPreset.deleteFile());

        for (const char* name : { "Bell Tower", "Bowed Glass", "Dark Pipe 2", "Dark Pipe 10", "Hollow Clarinet",
                                  "Metal Plate", "Plucked Nylon", "Wide Shimmer" })
            ASSERT_TRUE (PresetStorage::savePreset (folder, name, processor.pluginState.savePreset()).saved);

        openEditor (1200, 620);
        setPlain ("combFeedback", 80.0f);
        runWithAudio (1.0);
    }

    juce::Image shoot (const juce::String& name)
    {
        const auto image = preview::render (*editor);
        EXPECT_TRUE (preview::writePng (image, vellicor::test::testOutputFolder().getChildFile (name)));
        return image;
    }

    // The overlay darkens the editor around its panel and draws the panel opaque.
    static void expectPanelOverDimmedEditor (const juce::Image& image, juce::Rectangle<int> panel)
    {
        const auto outside = image.getPixelAt (panel.getX() / 2, panel.getCentreY());
        EXPECT_LT (outside.getBrightness(), 0.12f);
        EXPECT_EQ (image.getPixelAt (panel.getX() + 12, panel.getBottom() - 10).getAlpha(), 255);
    }
};

TEST_F (OverlayScreenshots, PresetBrowserInSaveMode)
{
    clickOn (editor->topBar.saveButton, { 20.0f, 15.0f }, leftButton);
    editor->presetBrowser.nameEditor.setText ("Dark Pipe 2", true);
    vellicor::test::runPendingMessages();

    const auto image = shoot ("preset-browser-save.png");
    expectPanelOverDimmedEditor (image, geometry::presetBrowser (1200, 620, false).panel);
    EXPECT_TRUE (editor->presetBrowser.getStatusText().startsWith ("SAVE REPLACES:"));
}

TEST_F (OverlayScreenshots, PresetBrowserInLoadModeAuditioning)
{
    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    editor->presetBrowser.presetList.selectRow (2);

    const auto image = shoot ("preset-browser-load.png");
    expectPanelOverDimmedEditor (image, geometry::presetBrowser (1200, 620, true).panel);
    EXPECT_TRUE (editor->presetBrowser.getStatusText().startsWith ("AUDITIONING:  Dark Pipe 2"));
}

TEST_F (OverlayScreenshots, AboutOverlay)
{
    for (const auto& [width, height] : { std::pair { 1200, 620 }, std::pair { 1800, 1100 } })
    {
        editor->setSize (width, height);
        clickOn (editor->topBar.logoLabel, { 40.0f, 20.0f }, vellicor::test::rightButton);

        const auto image = shoot ("about-" + juce::String (width) + "x" + juce::String (height) + ".png");
        expectPanelOverDimmedEditor (image, geometry::aboutOverlay (width, height).panel);
        clickOn (editor->aboutOverlay.closeButton, { 10.0f, 10.0f }, leftButton);
    }
}
} // namespace
