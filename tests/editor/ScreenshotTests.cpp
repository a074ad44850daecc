/*
 * Draws the whole editor into PNG files in several states and counts accent-coloured pixels in
 * chosen areas, so that a blank display or an unlit tab fails a test. A test opens the editor at a
 * size, sets its parameters and then calls shoot, which plays audio, renders and saves. State has
 * to be set before shoot, because the picture is taken inside it. The pixel counts use the
 * coordinates of the whole picture.
 */
#include "EditorTestSupport.h"

#include "editor/EditorPreview.h"

namespace
{
using namespace vellicor;

// Renders the editor after it has run with audio, writes the picture for people to look at, and
// checks the parts that must never come out blank.
class Screenshots : public vellicor::test::EditorFixture
{
protected:
    juce::Image shoot (const juce::String& name)
    {
        runWithAudio (2.0);
        const auto image = preview::render (*editor);
        EXPECT_TRUE (preview::writePng (image, vellicor::test::testOutputFolder().getChildFile (name)));
        return image;
    }

    // How many pixels of the area are clearly accent pink.
    static int pinkPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // White and grey fail on green and pure red fails on blue: (230, 60, 140) counts,
                // (230, 230, 230) and (230, 60, 60) do not.
                count += c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() > 90 ? 1 : 0;
            }
        return count;
    }

    // The plot area of a stage display, below its title band.
    static juce::Rectangle<int> plotOf (const juce::Component& display)
    {
        // A display of 400 by 200 at the origin gives x 8 to 392 and y 30 to 196: the title goes
        // first, then the margins.
        return display.getBounds().withTrimmedTop (26).reduced (8, 4);
    }
};

TEST_F (Screenshots, MainPageAtDefaultSize)
{
    openEditor (1200, 620);
    setPlain ("combFeedback", 85.0f);
    setPlain (VellicorAudioProcessor::modID (0, "Enabled"), 1.0f);
    setPlain (VellicorAudioProcessor::modID (0, "Source"), 1.0f);
    setPlain (VellicorAudioProcessor::modID (0, "Destination"), 1.0f);
    setPlain (VellicorAudioProcessor::modID (0, "Depth"), 40.0f);

    const auto image = shoot ("main-1200x620.png");
    // The areas below assume one picture pixel per editor pixel, so a wrong size stops the test.
    ASSERT_EQ (image.getWidth(), 1200);
    EXPECT_GT (pinkPixels (image, plotOf (editor->combDisplay)), 150);
    EXPECT_GT (pinkPixels (image, plotOf (editor->resonatorDisplay)), 150);
    EXPECT_GT (pinkPixels (image, editor->logoLabel.getBounds()), 500);
    EXPECT_TRUE (editor->combKnobs[0]->ringVisible);
}

TEST_F (Screenshots, MainPageAtLargestSizeWithTheOrderSwapped)
{
    openEditor (1800, 1100);
    setPlain ("effectOrder", 1.0f);
    setPlain ("frequencyDisplay", 1.0f);

    const auto image = shoot ("main-1800x1100-resonator-first.png");
    ASSERT_EQ (image.getHeight(), 1100);
    EXPECT_EQ (editor->resonatorCard.getX(), 12);
    EXPECT_GT (pinkPixels (image, plotOf (editor->combDisplay)), 150);
}

TEST_F (Screenshots, ModulationPages)
{
    openEditor (1200, 620);
    editor->showModulationPage();

    const std::tuple<int, const char*, juce::Component*> pages[] {
        { 0, "modulation-lfo.png", &editor->lfoTabButton },
        { 1, "modulation-wander.png", &editor->wanderTabButton },
        { 2, "modulation-matrix.png", &editor->matrixTabButton },
    };

    for (const auto& [page, name, selectedTab] : pages)
    {
        editor->showModSubPage (page);
        const auto image = shoot (name);
        // The tab's bounds are relative to the modulation page; adding the page's position moves
        // them into picture coordinates.
        const auto tabArea = selectedTab->getBounds() + editor->modulationPage.getPosition();
        EXPECT_GT (pinkPixels (image, tabArea), tabArea.getWidth() * tabArea.getHeight() / 2) << name;
    }
}
} // namespace
