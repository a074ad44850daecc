/*
 * Pins the pixel rectangles of the editor's layout, first on the geometry functions alone and then
 * on a real editor. The first tests pass sizes in and compare the results mostly with literal
 * numbers, so an intended layout change means changing these numbers too. The EditorLayout tests
 * compare an open editor's components with what the same functions return, which separates a wrong
 * formula from a misplaced component. They need openEditor before touching the editor, and
 * timerCallback between an order change and a look at the bounds.
 */
#include "EditorTestSupport.h"

#include "editor/layout/ControlGeometry.h"
#include "editor/layout/EditorGeometry.h"

namespace
{
using namespace vellicor;
using Rect = juce::Rectangle<int>;

TEST (EditorGeometry, TopBarKeepsItsElementsAtEveryWidth)
{
    // At the minimum width the two clusters leave 2 pixels between them; extra width only widens
    // that gap, so the right cluster moves with the right edge.
    for (const auto& [width, height] : { std::pair { 1200, 620 }, { 1200, 560 }, { 1800, 1100 } })
    {
        // The shift is 0 at 1200 and 600 at 1800, so the init button's right edge moves from 1184
        // to 1784, 16 pixels short of the editor's edge both times. The two 1200-wide sizes share
        // their expectations, so the height must not affect the bar.
        const int shift = width - 1200;
        const auto bar = geometry::topBar (width, height);
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));

        EXPECT_EQ (bar.logo, Rect (14, 6, 244, 54));
        EXPECT_EQ (bar.mainPage, Rect (264, 12, 72, 50));
        EXPECT_EQ (bar.modulationPage, Rect (340, 12, 100, 50));
        EXPECT_EQ (bar.order, Rect (448, 12, 156, 50));
        EXPECT_EQ (bar.frequencyDisplay, Rect (612, 12, 88, 50));
        EXPECT_EQ (bar.randomise, Rect (707, 15, 44, 44));
        EXPECT_EQ (bar.limiterMode, Rect (756 + shift, 12, 124, 50));
        EXPECT_EQ (bar.help, Rect (889 + shift, 15, 44, 44));
        EXPECT_EQ (bar.undoRedo, Rect (937 + shift, 15, 44, 44));
        EXPECT_EQ (bar.save, Rect (986 + shift, 12, 62, 50));
        EXPECT_EQ (bar.load, Rect (1054 + shift, 12, 62, 50));
        EXPECT_EQ (bar.init, Rect (1122 + shift, 12, 62, 50));
    }
}

// The card and display fields are named by position, not by effect: the left-hand ones belong to
// whichever stage runs first, so one row serves both orders.
struct MainPageCase
{
    int width, height;
    Rect leftCard, rightCard, firstDisplay, masterMix, masterOutput, secondDisplay;
};

// The cards share the width less 12 pixels at each side and 10 between: (1200 - 34) / 2 = 583.
// Their height is the editor's less 256, and the bottom row starts 154 above the lower edge, so
// 620 gives 364 and 466. The right-hand display is 16 pixels wider than the left-hand one, so
// swapping the stages also changes their display widths.
const MainPageCase mainPageCases[] {
    { 1200, 620, { 12, 86, 583, 364 }, { 605, 86, 583, 364 }, { 20, 466, 388, 134 }, { 418, 466, 174, 134 },
      { 592, 466, 174, 134 }, { 776, 466, 404, 134 } },
    { 1200, 560, { 12, 86, 583, 304 }, { 605, 86, 583, 304 }, { 20, 406, 388, 134 }, { 418, 406, 174, 134 },
      { 592, 406, 174, 134 }, { 776, 406, 404, 134 } },
    { 1800, 1100, { 12, 86, 883, 844 }, { 905, 86, 883, 844 }, { 20, 946, 672, 134 }, { 702, 946, 190, 134 },
      { 892, 946, 190, 134 }, { 1092, 946, 688, 134 } },
};

TEST (EditorGeometry, MainPagePutsTheFirstStageOnTheLeft)
{
    for (const auto& c : mainPageCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        const auto combFirst = geometry::mainPage (c.width, c.height, true);
        EXPECT_EQ (combFirst.combCard, c.leftCard);
        EXPECT_EQ (combFirst.resonatorCard, c.rightCard);
        EXPECT_EQ (combFirst.combDisplay, c.firstDisplay);
        EXPECT_EQ (combFirst.resonatorDisplay, c.secondDisplay);
        EXPECT_EQ (combFirst.masterMix, c.masterMix);
        EXPECT_EQ (combFirst.masterOutput, c.masterOutput);

        const auto resonatorFirst = geometry::mainPage (c.width, c.height, false);
        EXPECT_EQ (resonatorFirst.resonatorCard, c.leftCard);
        EXPECT_EQ (resonatorFirst.combCard, c.rightCard);
        EXPECT_EQ (resonatorFirst.resonatorDisplay, c.firstDisplay);
        EXPECT_EQ (resonatorFirst.combDisplay, c.secondDisplay);
        EXPECT_EQ (resonatorFirst.masterMix, c.masterMix);
    }
}

TEST (EditorGeometry, CardControlsFillTwoRows)
{
    const auto slots = geometry::cardControlSlots (583, 364);
    // Slots are relative to the card. Between 10-pixel side margins 563 pixels remain: 563 / 6 =
    // 93 leaves 98 for the sixth slot, and 563 / 5 = 112 leaves 115 for the last of the second
    // row. The last slot of a row thus absorbs the rounding, and both rows end at 573.
    const Rect expected[] { { 10, 54, 93, 150 },   { 103, 54, 93, 150 },  { 196, 54, 93, 150 }, { 289, 54, 93, 150 },
                            { 382, 54, 93, 150 },  { 475, 54, 98, 150 },  { 10, 204, 112, 150 }, { 122, 204, 112, 150 },
                            { 234, 204, 112, 150 }, { 346, 204, 112, 150 }, { 458, 204, 115, 150 } };

    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ (slots[i], expected[i]) << i;

    // Too small a card still gives every control a non-negative slot.
    for (const auto& slot : geometry::cardControlSlots (10, 10))
        EXPECT_TRUE (slot.getWidth() >= 0 && slot.getHeight() >= 0);
}

TEST (ControlGeometry, KnobCentresItsPartsAndLimitsTheDiameter)
{
    // The diameters agree with the smallest of width - 8, height - 42 (height - 52 with an
    // overlay) and 118, but never below 20. For 174 x 134 that is 92, or 82 with the overlay. At
    // 20 x 30 the minimum wins over the cell, so the centred parts overflow it and the name starts
    // above the top, at -14.
    const std::tuple<int, int, bool, int, int> cases[] {
        // width, height, room for an overlay, knob diameter, top of the name label
        { 93, 150, false, 85, 13 }, { 174, 134, false, 92, 2 }, { 300, 400, false, 118, 122 },
        { 20, 30, false, 20, -14 }, { 93, 150, true, 85, 8 },   { 174, 134, true, 82, 2 },
        { 300, 400, true, 118, 117 }, { 20, 30, true, 20, -19 },
    };

    for (const auto& [w, h, overlay, diameter, top] : cases)
    {
        const auto parts = geometry::knobParts (w, h, overlay);
        const int gap = overlay ? geometry::knobOverlayReach : 0;
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h) + (overlay ? " with overlay" : ""));
        EXPECT_EQ (parts.slider.getWidth(), diameter);
        EXPECT_EQ (parts.slider.getHeight(), diameter);
        EXPECT_EQ (parts.name, Rect (0, top, w, 17));
        EXPECT_EQ (parts.slider.getY(), top + 17 + gap);
        EXPECT_EQ (parts.readout.getY(), top + gap + diameter + 19);
        EXPECT_EQ (parts.readout.getWidth(), juce::jmin (w - 8, 92));
        // One pixel of tolerance, since halving an odd width or diameter rounds.
        EXPECT_NEAR (parts.slider.getCentreX(), w / 2, 1);
    }
}

TEST (ControlGeometry, CombosAndTogglesSizeToTheirCell)
{
    EXPECT_EQ (geometry::comboParts (136, 88).label, Rect (0, 0, 136, 16));
    // The box is 12 pixels narrower than the cell and centred below the 16-pixel label. In the 50
    // x 40 cell that would leave 38, but the width stays at 40, and the height drops to 20 so that
    // the box ends inside the cell.
    EXPECT_EQ (geometry::comboParts (136, 88).comboBox, Rect (6, 40, 124, 25));
    EXPECT_EQ (geometry::comboParts (50, 40).comboBox, Rect (5, 18, 40, 20));

    // The third argument is the length of the button's text: 2, 4 and 12 characters give widths of
    // 58, 67 and 104, centred in the cell at a constant height of 28.
    EXPECT_EQ (geometry::toggleButtonBounds (136, 88, 4), Rect (35, 30, 67, 28)); // "SYNC"
    EXPECT_EQ (geometry::toggleButtonBounds (136, 88, 2), Rect (39, 30, 58, 28));
    EXPECT_EQ (geometry::toggleButtonBounds (136, 88, 12), Rect (16, 30, 104, 28));
    // A small cell limits the button: 60 x 30 less 4 pixels on each side leaves 52 x 22.
    EXPECT_EQ (geometry::toggleButtonBounds (60, 30, 6), Rect (4, 4, 52, 22));
}

TEST (EditorGeometry, ModulationHeaderShowsFourOrEightSources)
{
    // The last argument picks the sub-page: 0 LFO, 1 wander, 2 matrix. The LFO displays are 215
    // wide with 5 between them, so the fourth starts at 293 + 3 * 220 = 953.
    const auto lfo = geometry::modulationPage (1176, 522, 0);
    EXPECT_EQ (lfo.lfoTab, Rect (6, 6, 86, 42));
    EXPECT_EQ (lfo.wanderTab, Rect (94, 6, 98, 42));
    EXPECT_EQ (lfo.matrixTab, Rect (194, 6, 90, 42));
    EXPECT_EQ (lfo.subPage, Rect (0, 59, 1176, 463));
    EXPECT_EQ (lfo.sourceDisplays[0], Rect (293, 5, 215, 44));
    EXPECT_EQ (lfo.sourceDisplays[3], Rect (953, 5, 215, 44));
    EXPECT_TRUE (lfo.sourceDisplays[4].isEmpty());

    const auto wander = geometry::modulationPage (1176, 522, 1);
    EXPECT_TRUE (wander.sourceDisplays[3].isEmpty());
    // Index 4 takes the place index 0 had: the array stays indexed by source, and only the
    // positions are reused.
    EXPECT_EQ (wander.sourceDisplays[4], Rect (293, 5, 215, 44));

    for (const auto width : { 1176, 1776 })
    {
        const auto matrix = geometry::modulationPage (width, 522, 2);

        for (size_t d = 0; d < matrix.sourceDisplays.size(); ++d)
        {
            // The matrix page shows both groups of sources in one strip. Exact widths are left
            // open here; only the minimum, the right margin and the gap of 3 are fixed.
            EXPECT_GE (matrix.sourceDisplays[d].getWidth(), 62) << d;
            EXPECT_LE (matrix.sourceDisplays[d].getRight(), width - 5) << d;

            if (d > 0)
            {
                EXPECT_EQ (matrix.sourceDisplays[d].getX(), matrix.sourceDisplays[d - 1].getRight() + 3) << d;
            }
        }
    }
}

TEST (EditorGeometry, GeneratorPanelsAndCells)
{
    // Panels are numbered row by row in a 2 x 2 grid with 7 pixels between them, so index 3 starts
    // at 581 + 7 = 588 and 225 + 7 = 232.
    EXPECT_EQ (geometry::generatorPanel (1176, 463, 0), Rect (0, 0, 581, 225));
    EXPECT_EQ (geometry::generatorPanel (1176, 463, 1), Rect (588, 0, 581, 225));
    EXPECT_EQ (geometry::generatorPanel (1176, 463, 3), Rect (588, 232, 581, 225));

    // Cells start at (8, 35) with 6 pixels between them. Column 3 starts at 8 + 3 * (136 + 6) =
    // 434 and takes the 3 leftover pixels; the second row likewise is 89 high instead of 88.
    EXPECT_EQ (geometry::panelCell (581, 225, 0, 0), Rect (8, 35, 136, 88));
    EXPECT_EQ (geometry::panelCell (581, 225, 3, 0), Rect (434, 35, 139, 88));
    EXPECT_EQ (geometry::panelCell (581, 225, 1, 1), Rect (150, 129, 136, 89));
    // A panel smaller than its own margins gives an empty cell, not a negative size.
    EXPECT_EQ (geometry::panelCell (4, 4, 3, 1), Rect (8, 35, 0, 0));
}

TEST (EditorGeometry, MatrixRowsFitWithoutScrolling)
{
    const auto first = geometry::matrixRow (1176, 463, 0);
    EXPECT_EQ (first.enable, Rect (4, 4, 54, 34));
    EXPECT_EQ (first.source, Rect (60, 8, 114, 26));
    EXPECT_EQ (first.destination, Rect (178, 8, 172, 26));
    EXPECT_EQ (first.depth, Rect (354, 7, 226, 28));
    // Rows fill two columns of twelve, so row 12 is the top of the second one.
    EXPECT_EQ (geometry::matrixRow (1176, 463, 12).enable, Rect (594, 4, 54, 34));

    // Rows are 32 pixels apart at the smallest editor and never more than 48.
    for (const auto& [width, height, pitch] : { std::tuple { 1200, 560, 32 }, { 1200, 620, 37 }, { 1800, 1100, 48 } })
    {
        const auto page = geometry::modulationPage (width - 24, height - 98, 2).subPage;
        const auto last = geometry::matrixRow (page.getWidth(), page.getHeight(), 23);
        // Row 0 starts at y 4, so row 1's y less 4 is the pitch. Row 23 ends the second column,
        // furthest right and lowest, which makes it the row to check against the page.
        EXPECT_EQ (geometry::matrixRow (page.getWidth(), page.getHeight(), 1).enable.getY() - 4, pitch);
        EXPECT_LE (last.enable.getBottom(), page.getHeight()) << height;
        EXPECT_LE (last.depth.getRight(), page.getWidth()) << width;
    }
}

//==================================================================================================
// The same rectangles on the real editor.
class EditorLayout : public vellicor::test::EditorFixture
{
protected:
    // Compares the open editor's main page with the geometry for this size. The order comes from
    // the parameter, not from the components, so a page that has not yet followed an order change
    // fails here. Knobs inside a card are compared by getBounds, because the slots are relative to
    // the card; the other parts use editor coordinates.
    void expectMainPageAt (int width, int height)
    {
        const bool combFirst = plain ("effectOrder") < 0.5f;
        const auto page = geometry::mainPage (width, height, combFirst);
        EXPECT_EQ (boundsInEditor (editor->mainPage.combCard), page.combCard);
        EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorCard), page.resonatorCard);
        EXPECT_EQ (boundsInEditor (editor->mainPage.combDisplay), page.combDisplay);
        EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorDisplay), page.resonatorDisplay);
        EXPECT_EQ (boundsInEditor (*editor->mainPage.masterMixKnob), page.masterMix);
        EXPECT_EQ (boundsInEditor (*editor->mainPage.masterOutputKnob), page.masterOutput);

        const auto combSlots = geometry::cardControlSlots (page.combCard.getWidth(), page.combCard.getHeight());
        for (size_t i = 0; i < editor->mainPage.combKnobs.size(); ++i)
            EXPECT_EQ (editor->mainPage.combKnobs[i]->getBounds(), combSlots[i]) << i;

        const auto resonatorSlots = geometry::cardControlSlots (page.resonatorCard.getWidth(),
                                                                page.resonatorCard.getHeight());
        EXPECT_EQ (editor->mainPage.resonatorKnobs[6]->getBounds(), resonatorSlots[6]);   // DRIVE
        // The modes knob is held outside resonatorKnobs but takes slot 9, so the array's index 9
        // moves on to slot 10.
        EXPECT_EQ (editor->mainPage.resModesKnob->getBounds(), resonatorSlots[9]);       // MODES
        EXPECT_EQ (editor->mainPage.resonatorKnobs[9]->getBounds(), resonatorSlots[10]); // MIX, bottom right
    }
};

TEST_F (EditorLayout, ComponentsSitWhereTheGeometrySays)
{
    for (const auto& [width, height] : { std::pair { 1200, 620 }, { 1200, 560 }, { 1800, 1100 } })
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        openEditor (width, height);
        ASSERT_EQ (editor->getWidth(), width);

        const auto bar = geometry::topBar (width, height);
        EXPECT_EQ (boundsInEditor (editor->topBar.logoLabel), bar.logo);
        EXPECT_EQ (boundsInEditor (editor->topBar.orderButton), bar.order);
        EXPECT_EQ (boundsInEditor (editor->topBar.frequencyDisplayBox), bar.frequencyDisplay);
        EXPECT_EQ (boundsInEditor (editor->topBar.randomiseButton), bar.randomise);
        EXPECT_EQ (boundsInEditor (editor->topBar.limiterModeBox), bar.limiterMode);
        EXPECT_EQ (boundsInEditor (editor->topBar.undoRedoButton), bar.undoRedo);
        EXPECT_EQ (boundsInEditor (editor->topBar.initButton), bar.init);
        expectMainPageAt (width, height);

        // The knob inside its slot: name, face and readout.
        const auto& knob = *editor->mainPage.combKnobs[0];
        const auto parts = geometry::knobParts (knob.getWidth(), knob.getHeight(), true);
        EXPECT_EQ (knob.slider.getBounds(), parts.slider);
        EXPECT_EQ (knob.readout.getBounds(), parts.readout);
    }
}

TEST_F (EditorLayout, CardsAndDisplaysFollowTheOrderWithinOneTick)
{
    openEditor (1200, 620);
    EXPECT_EQ (editor->topBar.orderButton.getButtonText(), "COMB  >  RESONATOR");

    setPlain ("effectOrder", 1.0f);
    // The tick is called directly instead of waiting for the timer, and a single call has to bring
    // both the button text and the layout up to date.
    editor->timerCallback();
    EXPECT_EQ (editor->topBar.orderButton.getButtonText(), "RESONATOR  >  COMB");
    EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorCard).getX(), 12);
    EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorDisplay).getX(), 20);
    expectMainPageAt (1200, 620);

    setPlain ("effectOrder", 0.0f);
    editor->timerCallback();
    EXPECT_EQ (boundsInEditor (editor->mainPage.combCard).getX(), 12);
    expectMainPageAt (1200, 620);
}

TEST_F (EditorLayout, ModulationPageShowsTheChosenSubPage)
{
    openEditor (1200, 620);
    EXPECT_FALSE (editor->onModulationPage);
    // isVisible reports a component's own flag and not its parent's, so the LFO page can count as
    // visible while the main page is showing.
    EXPECT_TRUE (editor->modulationPage.lfoPage.isVisible());

    editor->showModulationPage();
    editor->showModSubPage (2);
    editor->showMainPage();
    EXPECT_FALSE (editor->modulationPage.isVisible());
    EXPECT_TRUE (editor->mainPage.isVisible());

    // Coming back shows the sub-page chosen last.
    editor->topBar.modulationPageButton.onClick();
    ASSERT_TRUE (editor->onModulationPage);
    EXPECT_TRUE (editor->modulationPage.matrixPage.isVisible());
    EXPECT_FALSE (editor->modulationPage.lfoPage.isVisible());
    EXPECT_FALSE (editor->mainPage.isVisible());
    EXPECT_TRUE (editor->modulationPage.matrixTabButton.getToggleState());
    EXPECT_TRUE (editor->topBar.modulationPageButton.getToggleState());

    const auto page = geometry::modulationPage (1176, 522, 2);
    EXPECT_EQ (editor->modulationPage.getBounds(), Rect (12, 86, 1176, 522));
    EXPECT_EQ (editor->modulationPage.matrixPage.getBounds(), page.subPage);

    for (size_t d = 0; d < editor->modulationPage.sourceDisplays.size(); ++d)
    {
        EXPECT_TRUE (editor->modulationPage.sourceDisplays[d].isVisible()) << d;
        EXPECT_EQ (editor->modulationPage.sourceDisplays[d].getBounds(), page.sourceDisplays[d]) << d;
    }

    // Leaving the matrix must hide the LFO sources and also move source 4 to the left end of the
    // strip, so a switch of sub-page changes bounds as well as visibility.
    editor->showModSubPage (1);
    EXPECT_FALSE (editor->modulationPage.sourceDisplays[0].isVisible());
    EXPECT_TRUE (editor->modulationPage.sourceDisplays[4].isVisible());
    EXPECT_EQ (editor->modulationPage.sourceDisplays[4].getBounds(), geometry::modulationPage (1176, 522, 1).sourceDisplays[4]);
}
} // namespace
