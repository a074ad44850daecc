/*
 * Drives the editor into chosen states, saves each as a PNG and counts accent-coloured pixels in
 * areas that must be lit or dark. Each test opens the editor at a set size, sets parameters by
 * their plain values, brings the wanted page into view and then calls shoot, so all setup has to
 * come before that call. The areas are rectangles in the editor's own coordinates, because the
 * picture is rendered from the editor. Checks use minimum or maximum counts instead of comparing
 * whole pictures, so small drawing changes do not fail them.
 */
#include "EditorTestSupport.h"

#include "preview/EditorPreview.h"

namespace
{
using namespace vellicor;

// Renders the editor after it has run with audio, writes the picture for people to look at, and
// checks the parts that must never come out blank.
class Screenshots : public vellicor::test::EditorFixture
{
protected:
    // A failed write is recorded with EXPECT_TRUE, not ASSERT_TRUE, because fatal assertions need
    // a function that returns void. The image is still returned, so the caller's pixel checks run
    // even if the PNG could not be saved.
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
        // The right and bottom edges are excluded, so an empty area gives 0. Coordinates outside
        // the image read as transparent black, which never counts as pink.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // All three limits are needed: (220, 40, 140) counts, white fails on green, and
                // pure red (255, 0, 0) fails on blue.
                count += c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() > 90 ? 1 : 0;
            }
        return count;
    }

    // The plot area of a stage display, below its title band.
    static juce::Rectangle<int> plotOf (const juce::Component& display)
    {
        // A 300 by 200 display at (10, 50) gives a plot of 284 by 166 at (18, 80). getBounds() is
        // relative to the display's parent, so this matches the picture only while the parent's
        // origin is also the editor's.
        return display.getBounds().withTrimmedTop (26).reduced (8, 4);
    }
};

TEST_F (Screenshots, MainPageAtDefaultSize)
{
    openEditor (1200, 620);
    setPlain ("combFeedback", 85.0f);
    // This route in slot 0 is what the ringVisible check on the first comb knob relies on.
    setPlain (vellicor::modID (0, "Enabled"), 1.0f);
    setPlain (vellicor::modID (0, "Source"), 1.0f);
    setPlain (vellicor::modID (0, "Destination"), 1.0f);
    setPlain (vellicor::modID (0, "Depth"), 40.0f);

    const auto image = shoot ("main-1200x620.png");
    // Fatal, because every area below assumes one image pixel per editor unit; at another scale
    // the counts would be taken in the wrong places.
    ASSERT_EQ (image.getWidth(), 1200);
    EXPECT_GT (pinkPixels (image, plotOf (editor->mainPage.combDisplay)), 150);
    EXPECT_GT (pinkPixels (image, plotOf (editor->mainPage.resonatorDisplay)), 150);
    EXPECT_GT (pinkPixels (image, boundsInEditor (editor->topBar.logoLabel)), 500);
    EXPECT_TRUE (editor->mainPage.combKnobs[0]->ringVisible);

    const auto quality = boundsInEditor (*editor->mainPage.resonatorCard.driveQualityButton);
    // More than half the button must be pink: a 60 by 20 button needs over 600 of its 1200 pixels,
    // so it takes a filled face to pass.
    EXPECT_GT (pinkPixels (image, quality), quality.getWidth() * quality.getHeight() / 2) << "CLEAN is lit by default";
}

TEST_F (Screenshots, MainPageAtLargestSizeWithTheOrderSwapped)
{
    openEditor (1800, 1100);
    setPlain ("effectOrder", 1.0f);
    setPlain ("frequencyDisplay", 1.0f);
    setPlain ("driveQuality", 0.0f);

    const auto image = shoot ("main-1800x1100-resonator-first.png");
    ASSERT_EQ (image.getHeight(), 1100);
    // With the order swapped, the resonator card has to start at the left margin.
    EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorCard).getX(), 12);
    EXPECT_GT (pinkPixels (image, plotOf (editor->mainPage.combDisplay)), 150);

    const auto quality = boundsInEditor (*editor->mainPage.resonatorCard.driveQualityButton);
    // The counterpart of the lit check in the default-size test: a button 60 wide may hold at most
    // 59 pink pixels, which leaves room for a few stray ones but not for a fill.
    EXPECT_LT (pinkPixels (image, quality), quality.getWidth()) << "CLEAN is dark for Classic";
}

TEST_F (Screenshots, ModulationPages)
{
    openEditor (1200, 620);
    editor->showModulationPage();

    // Generators with varied settings, free-running so their traces move, and a few routes.
    const std::tuple<int, float, float, float> lfos[] { { 0, 1.7f, 0.0f, 1.0f }, { 1, 0.9f, 1.0f, 0.0f },
                                                        { 2, 1.3f, 4.0f, 1.0f }, { 3, 3.2f, 5.0f, 0.0f } };
    for (const auto& [i, rate, wave, unipolar] : lfos)
    {
        setPlain (vellicor::lfoID (i, "Sync"), 0.0f);
        setPlain (vellicor::lfoID (i, "Rate"), rate);
        setPlain (vellicor::lfoID (i, "Wave"), wave);
        setPlain (vellicor::lfoID (i, "Unipolar"), unipolar);
    }
    // Has to follow the loop, which sets Sync to 0 for all four generators and would undo this.
    setPlain (vellicor::lfoID (2, "Sync"), 1.0f);
    setPlain (vellicor::lfoID (2, "Division"), 6.0f);
    setPlain (vellicor::lfoID (3, "Fade"), 1.5f);
    setPlain (vellicor::lfoID (3, "Offset"), 20.0f);

    for (int i = 0; i < 4; ++i)
    {
        // Gives rates of 0.6, 1.1, 1.6 and 2.1, and Feel values of 20, 40, 60 and 80, so no two
        // panels look alike.
        setPlain (vellicor::wanderID (i, "Rate"), 0.6f + 0.5f * (float) i);
        setPlain (vellicor::wanderID (i, "Feel"), 20.0f + 20.0f * (float) i);
    }
    setPlain (vellicor::wanderID (2, "Sync"), 1.0f);
    setPlain (vellicor::wanderID (2, "Division"), 10.0f);

    // Slot, enabled, source, destination, depth. The set mixes both signs of depth, one disabled
    // route and two high slots. Slot 0 must keep a positive depth, since the matrix check below
    // expects its bar to fill to the right.
    const std::tuple<int, float, float, float, float> routes[] {
        { 0, 1.0f, 1.0f, 1.0f, 40.0f },   { 1, 1.0f, 2.0f, 23.0f, -25.0f }, { 2, 1.0f, 5.0f, 12.0f, 60.0f },
        { 3, 1.0f, 7.0f, 21.0f, -15.0f }, { 4, 1.0f, 9.0f, 16.0f, 80.0f },  { 5, 0.0f, 10.0f, 7.0f, 30.0f },
        { 12, 1.0f, 4.0f, 11.0f, 55.0f }, { 13, 1.0f, 12.0f, 2.0f, -70.0f },
    };
    for (const auto& [slot, enabled, source, destination, depth] : routes)
    {
        setPlain (vellicor::modID (slot, "Enabled"), enabled);
        setPlain (vellicor::modID (slot, "Source"), source);
        setPlain (vellicor::modID (slot, "Destination"), destination);
        setPlain (vellicor::modID (slot, "Depth"), depth);
    }

    const std::tuple<int, const char*, juce::Component*> pages[] {
        { 0, "modulation-lfo.png", &editor->modulationPage.lfoTabButton },
        { 1, "modulation-wander.png", &editor->modulationPage.wanderTabButton },
        { 2, "modulation-matrix.png", &editor->modulationPage.matrixTabButton },
    };

    for (const auto& [page, name, selectedTab] : pages)
    {
        editor->showModSubPage (page);
        const auto image = shoot (name);
        const auto origin = editor->modulationPage.getPosition();
        // The tab's bounds are relative to the modulation page, so the page's position is added: a
        // tab at (10, 5) in a page at (0, 60) is looked up at (10, 65).
        const auto tabArea = selectedTab->getBounds() + origin;
        EXPECT_GT (pinkPixels (image, tabArea), tabArea.getWidth() * tabArea.getHeight() / 2) << name;

        // The first shown source display draws its trace.
        const auto& display = editor->modulationPage.sourceDisplays[page == 1 ? 4 : 0];
        const auto trace = (display.getBounds() + origin).withTrimmedLeft (36).reduced (2, 4);
        // A display 200 wide leaves a trace area of 160, which needs more than 80 pink pixels, so
        // a few isolated dots are not enough.
        EXPECT_GT (pinkPixels (image, trace), trace.getWidth() / 2) << name;

        if (page < 2)
        {
            // Every panel is drawn with its pink title.
            for (int k = 0; k < 4; ++k)
            {
                const auto& panel = page == 0 ? *editor->modulationPage.lfoPage.lfoUis[(size_t) k].panel : *editor->modulationPage.wanderPage.wanderUis[(size_t) k].panel;
                // getLocalArea converts through every parent between the panel and the editor, so
                // no origin is added here.
                const auto titleArea = editor->getLocalArea (&panel, juce::Rectangle<int> (10, 3, 80, 23));
                EXPECT_GT (pinkPixels (image, titleArea), 40) << name << " panel " << k;
            }
        }
        else
        {
            // A positive route's depth bar is filled in pink from its centre rightwards.
            const auto& depth = *editor->modulationPage.matrixPage.matrixRows[0].depth;
            auto right = editor->getLocalArea (&depth, depth.getLocalBounds());
            // removeFromLeft returns the left half and also shrinks `right` to what remains: a bar
            // 101 wide splits into 50 and 51.
            const auto left = right.removeFromLeft (right.getWidth() / 2);
            EXPECT_GT (pinkPixels (image, right), right.getWidth() * right.getHeight() / 4) << name;
            EXPECT_EQ (pinkPixels (image, left), 0) << name;
        }
    }

    // Drops in progress: a copy onto LFO 2, a swap onto LFO 4, a source onto matrix row 3.
    auto& copyTarget = *editor->modulationPage.lfoPage.lfoUis[1].panel;
    auto& swapTarget = *editor->modulationPage.lfoPage.lfoUis[3].panel;
    auto& sourceBox = *editor->modulationPage.matrixPage.matrixRows[2].source;
    // The hover flags are set directly, without a real drag, and stay set for both pictures below.
    copyTarget.dragHover = swapTarget.dragHover = sourceBox.dragHover = true;
    copyTarget.hoverIsCopy = true;
    swapTarget.hoverIsCopy = false;

    for (const auto& [page, name] : { std::pair { 0, "modulation-lfo-drop-hover.png" }, { 2, "modulation-matrix-drop-hover.png" } })
    {
        editor->showModSubPage (page);
        const auto image = shoot (name);
        // The casts give both branches of the conditional one common type.
        const auto& target = page == 0 ? (juce::Component&) copyTarget : (juce::Component&) sourceBox;
        const auto outline = editor->getLocalArea (&target, target.getLocalBounds()).removeFromLeft (3);
        // The strip is 3 pixels wide, so at a height of 100 more than 100 of its 300 pixels must
        // be pink, over one full column's worth.
        EXPECT_GT (pinkPixels (image, outline), outline.getHeight()) << name;
    }
}
} // namespace
