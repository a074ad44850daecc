/*
 * Checks the matrix page's rows by working their boxes, number buttons and drop targets, then
 * reading back the parameters and the undo history. The MatrixRows fixture shows the matrix
 * sub-page, writes a route as four plain parameter values and compares the same four after a
 * gesture. Tests that count undo steps call clearHistory between set-up and gesture, so the set-up
 * is not counted. Menus open and close through queued messages, so those tests run the queue until
 * the expected state appears. MatrixLayout is separate: it opens the editor at two sizes and
 * compares component bounds with written-out numbers and with the geometry functions.
 */
#include "ModulationTestSupport.h"

#include "editor/layout/EditorGeometry.h"

#include <memory>

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::leftButton;
using vellicor::test::rightButton;
using Rect = juce::Rectangle<int>;

// Rows count from 0 in these helpers; labels, undo names and failure messages add 1, so row 6 is
// the one undone as "Clear matrix row 7".
juce::String slotId (int row, const char* suffix)
{
    return vellicor::modID (row, suffix);
}

class MatrixRows : public vellicor::test::ModulationFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line already uses editor.
        ModulationFixture::SetUp();
        editor->showModSubPage (2);
    }

    vellicor::MatrixRow& row (int r) { return editor->modulationPage.matrixPage.matrixRows[(size_t) r]; }

    // Writes the parameters directly, past the boxes, so Enabled keeps the value given here even
    // when source and destination are both set. Source and destination are item numbers with 0 for
    // Off; depth is in percent.
    void setRoute (int r, float enabled, float source, float destination, float depth)
    {
        setPlain (slotId (r, "Enabled"), enabled);
        setPlain (slotId (r, "Source"), source);
        setPlain (slotId (r, "Destination"), destination);
        setPlain (slotId (r, "Depth"), depth);
    }

    void expectRoute (int r, float enabled, float source, float destination, float depth)
    {
        EXPECT_FLOAT_EQ (plain (slotId (r, "Enabled")), enabled) << "row " << r + 1;
        EXPECT_FLOAT_EQ (plain (slotId (r, "Source")), source) << "row " << r + 1;
        EXPECT_FLOAT_EQ (plain (slotId (r, "Destination")), destination) << "row " << r + 1;
        // Depth gets a tolerance because it is a continuous value; the other three are whole steps
        // and must match to within float rounding.
        EXPECT_NEAR (plain (slotId (r, "Depth")), depth, 1.0e-3f) << "row " << r + 1;
    }

    // Counts every modal component, not just menus, so it stands for open menus only as long as a
    // test opens nothing else that is modal.
    static int numOpenMenus() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    // Delivers every message queued so far: posts a marker behind them and runs the queue until the
    // marker arrives. A click opens its menu from a message it queues, and a closing menu reports
    // its result from one, so once the marker is through, that follow-up has run, however slowly
    // a busy machine got there. No clock is involved.
    static void deliverQueuedMessages()
    {
        // The flag is shared with the queued lambda, which holds its own copy of the pointer, so
        // the write does not depend on this function's stack frame.
        auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });

        // With false the dispatch call waits for a message instead of returning from an empty
        // queue, so the loop does not spin.
        while (! *delivered)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    // The follow-up of a follow-up needs a second pass; a few passes are plenty for a menu.
    template <typename Condition>
    static bool deliverQueuedMessagesUntil (Condition&& done)
    {
        // The condition is tested before each pass, so a state already reached costs none. The
        // test after the loop lets the fourth pass still count, and a state that does not come
        // ends in false rather than an endless wait.
        for (int pass = 0; pass < 4 && ! done(); ++pass)
            deliverQueuedMessages();

        return done();
    }

    // Clicks the box and waits for its menu to open, as a user's click does.
    void openMenuOf (MatrixCombo& box)
    {
        vellicor::test::tolerateMissingWindowManagerAtoms();
        clickOn (box, box.getLocalBounds().getCentre().toFloat(), leftButton);
        // A fatal assertion returns from this helper only, which is why it must be void; the
        // calling test carries on, and pressKey checks again that a menu is there.
        ASSERT_TRUE (deliverQueuedMessagesUntil ([] { return numOpenMenus() > 0; }));
    }

    static void pressKey (int keyCode)
    {
        // Index 0 is the frontmost modal component. The key goes straight to it, so no window
        // needs the keyboard focus.
        auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        ASSERT_NE (menu, nullptr);
        menu->keyPressed (juce::KeyPress (keyCode));
    }

    void waitUntilClosed (MatrixCombo& box)
    {
        // Both halves are needed: an empty modal list alone does not show that the box has already
        // taken the menu's result.
        ASSERT_TRUE (deliverQueuedMessagesUntil ([&box] { return ! box.isPopupActive() && numOpenMenus() == 0; }));
    }
};

TEST_F (MatrixRows, RowsShowTheirNumbersAndMenusInDisplayOrder)
{
    const auto sources = matrixSourceNames();
    const auto destinations = matrixDestinationNames();
    // Pins the index that the order table below relies on. If the destination list were
    // rearranged, this stops the test before it reports two dozen misleading mismatches.
    ASSERT_EQ (destinations[23], "Comb Resonance");

    for (int r = 0; r < numMatrixSlots; ++r)
    {
        SCOPED_TRACE (r);
        EXPECT_EQ (row (r).enable->getButtonText(), juce::String (r + 1).paddedLeft ('0', 2));

        auto& source = *row (r).source;
        ASSERT_EQ (source.getNumItems(), 13);
        for (int i = 0; i < source.getNumItems(); ++i)
        {
            EXPECT_EQ (source.getItemText (i), sources[i]);
            // IDs start at 1 because a combo box uses 0 for "nothing selected"; Off is therefore
            // ID 1 and the thirteenth source is ID 13.
            EXPECT_EQ (source.getItemId (i), i + 1);
        }

        // "Comb Resonance" follows "Comb Frequency"; every item keeps ID = item index + 1.
        auto& destination = *row (r).destination;
        ASSERT_EQ (destination.getNumItems(), 24);
        // Maps menu position to item index. Position 2 shows item 23 with ID 24, and each later
        // position trails by one, so position 23 shows item 22 with ID 23.
        const int expectedItems[] { 0, 1, 23, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 };
        for (int i = 0; i < destination.getNumItems(); ++i)
        {
            EXPECT_EQ (destination.getItemId (i), expectedItems[i] + 1);
            EXPECT_EQ (destination.getItemText (i), destinations[expectedItems[i]]);
        }
    }

    // Fixed texts for a few rows, so an error shared by the name lists and the boxes would still
    // show up.
    EXPECT_EQ (row (0).enable->getButtonText(), "01");
    EXPECT_EQ (row (23).enable->getButtonText(), "24");
    EXPECT_EQ (row (3).destination->getItemText (2), "Comb Resonance");
    EXPECT_EQ (row (3).destination->getItemText (23), "Master Output");
    EXPECT_EQ (row (5).depth->getSliderStyle(), juce::Slider::LinearBar);
    EXPECT_EQ (row (5).depth->getTextValueSuffix(), " %");
}

TEST_F (MatrixRows, MenuChoicesAreOneNamedStepAndEnableTheRowUnlessOff)
{
    struct Case
    {
        const char* what;
        bool sourceBox;
        float startSource, startDestination;
        // The ID is one more than the value stored: 4 stores 3.0 and 24 stores 23.0.
        int chosenId;
        float expectedSource, expectedDestination, expectedEnabled;
        const char* stepName;
    };

    // Enabled starts at 0 in each case. A real item switches the row on even if the other end is
    // Off, as with "Input Env"; the two Off cases check that the row stays off.
    const Case cases[] {
        { "LFO 3", true, 0.0f, 4.0f, 4, 3.0f, 4.0f, 1.0f, "Matrix source" },
        { "source Off", true, 2.0f, 4.0f, 1, 0.0f, 4.0f, 0.0f, "Matrix source" },
        { "Input Env", true, 0.0f, 0.0f, 13, 12.0f, 0.0f, 1.0f, "Matrix source" },
        { "Comb Resonance", false, 5.0f, 0.0f, 24, 5.0f, 23.0f, 1.0f, "Matrix destination" },
        { "Master Output", false, 0.0f, 7.0f, 23, 0.0f, 22.0f, 1.0f, "Matrix destination" },
        { "destination Off", false, 5.0f, 7.0f, 1, 5.0f, 0.0f, 0.0f, "Matrix destination" },
    };

    const int r = 6;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setRoute (r, 0.0f, c.startSource, c.startDestination, 35.0f);
        clearHistory();

        auto& box = c.sourceBox ? *row (r).source : *row (r).destination;
        // Hands the box a result as if the menu had closed with it, so this test needs no menu
        // window and no message queue.
        box.handleMenuResult (c.chosenId);

        expectRoute (r, c.expectedEnabled, c.expectedSource, c.expectedDestination, 35.0f);
        EXPECT_EQ (row (r).enable->getToggleState(), c.expectedEnabled > 0.5f);
        expectOneUndoStep (c.stepName);

        // One undo has to bring back both the chosen value and Enabled, which shows that they were
        // recorded together.
        ASSERT_TRUE (processor.undoManager.undo());
        expectRoute (r, 0.0f, c.startSource, c.startDestination, 35.0f);
        EXPECT_FALSE (processor.undoManager.canUndo());
    }

    // A later edit is a step of its own, not part of the menu's.
    setRoute (r, 0.0f, 0.0f, 0.0f, 0.0f);
    clearHistory();
    row (r).source->handleMenuResult (2);
    setPlain (slotId (r, "Depth"), 60.0f);
    // The depth edit is recorded before the undo, so undo takes back that edit alone. Source
    // staying at 1.0 and the remaining step's name show that the two were not merged.
    recordPendingChanges();
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (plain (slotId (r, "Source")), 1.0f);
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Matrix source");
}

TEST_F (MatrixRows, ChoosingThroughTheMenuStoresTheDisplayedItem)
{
    auto& box = *row (3).destination;
    setRoute (3, 0.0f, 2.0f, 0.0f, 20.0f);
    clearHistory();

    // The menu opens on "Off"; two steps down is "Comb Resonance".
    openMenuOf (box);
    pressKey (juce::KeyPress::downKey);
    pressKey (juce::KeyPress::downKey);
    pressKey (juce::KeyPress::returnKey);
    waitUntilClosed (box);

    // The third entry on display stores 23, not 2: the item's ID decides the value, not its
    // position.
    expectRoute (3, 1.0f, 2.0f, 23.0f, 20.0f);
    EXPECT_EQ (box.getText(), "Comb Resonance");
    expectOneUndoStep ("Matrix destination");
}

TEST_F (MatrixRows, OpeningAndDismissingAMenuRecordsNothing)
{
    setRoute (9, 1.0f, 5.0f, 3.0f, -40.0f);
    clearHistory();

    for (auto* box : { row (9).source.get(), row (9).destination.get() })
    {
        openMenuOf (*box);
        // A dismissed menu reports 0, which no item uses, so the box can tell it from a choice of
        // Off with ID 1.
        juce::PopupMenu::dismissAllActiveMenus();
        waitUntilClosed (*box);

        expectRoute (9, 1.0f, 5.0f, 3.0f, -40.0f);
        expectNoUndoStep();
    }

    // A dismissed menu leaves the box ready to open again.
    openMenuOf (*row (9).source);
    juce::PopupMenu::dismissAllActiveMenus();
    waitUntilClosed (*row (9).source);
    expectNoUndoStep();
}

TEST_F (MatrixRows, DisabledBoxOpensNoMenu)
{
    auto& box = *row (2).source;
    // Disables the page rather than the box; a component counts as disabled when its parent is.
    editor->modulationPage.matrixPage.setEnabled (false);
    vellicor::test::tolerateMissingWindowManagerAtoms();
    box.showPopup();
    // A menu opens from a queued message, so the queue has to run before the count means anything;
    // checked at once, it would be 0 even for an enabled box.
    deliverQueuedMessages();
    EXPECT_EQ (numOpenMenus(), 0);
    EXPECT_FALSE (box.isPopupActive());

    // Opening the same box now shows that the disabled state was what held the menu back.
    editor->modulationPage.matrixPage.setEnabled (true);
    openMenuOf (box);
    juce::PopupMenu::dismissAllActiveMenus();
    waitUntilClosed (box);
}

TEST_F (MatrixRows, RightClickOnTheNumberClearsTheRowAndNeverToggles)
{
    setRoute (6, 1.0f, 3.0f, 5.0f, 40.0f);
    // A neighbour with values of its own, to show that the clearing stays within one row.
    setRoute (7, 1.0f, 4.0f, 6.0f, -20.0f);
    clearHistory();

    clickOn (*row (6).enable, { 10.0f, 10.0f }, rightButton);
    expectRoute (6, 0.0f, 0.0f, 0.0f, 0.0f);
    expectRoute (7, 1.0f, 4.0f, 6.0f, -20.0f);
    EXPECT_FALSE (row (6).enable->getToggleState());
    EXPECT_EQ (row (6).source->getText(), "Off");
    EXPECT_EQ (row (6).destination->getText(), "Off");
    expectOneUndoStep ("Clear matrix row 7");

    ASSERT_TRUE (processor.undoManager.undo());
    expectRoute (6, 1.0f, 3.0f, 5.0f, 40.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());

    // On a row that is already clear, a right-click changes nothing: in particular it never
    // switches the row on.
    clearHistory();
    clickOn (*row (12).enable, { 10.0f, 10.0f }, rightButton);
    // Here the mouse moves to another point before the release, so a right-button drag is covered
    // as well as a still click.
    clickOn (*row (12).enable, { 10.0f, 10.0f }, rightButton, juce::Point<float> { 30.0f, 12.0f });
    expectRoute (12, 0.0f, 0.0f, 0.0f, 0.0f);
    expectNoUndoStep();
}

TEST_F (MatrixRows, LeftClickOnTheNumberTogglesOnlyEnabled)
{
    // A complete route that is switched off: the clicks must flip Enabled to 1 and back to 0 while
    // the other three values stay put.
    setRoute (4, 0.0f, 6.0f, 2.0f, 75.0f);

    clickOn (*row (4).enable, { 10.0f, 10.0f }, leftButton);
    expectRoute (4, 1.0f, 6.0f, 2.0f, 75.0f);

    clickOn (*row (4).enable, { 10.0f, 10.0f }, leftButton);
    expectRoute (4, 0.0f, 6.0f, 2.0f, 75.0f);
}

TEST_F (MatrixRows, SourceDisplayDropsAssignTheSourceAndEnableTheRow)
{
    for (int n = 1; n <= 8; ++n)
    {
        SCOPED_TRACE (n);
        // Display n sits at array index n - 1 and stores value n. For n = 3 the drop goes to row
        // 5, stores 3.0 and selects ID 4.
        const int r = n + 2;
        setRoute (r, 0.0f, 0.0f, 9.0f, -15.0f);
        clearHistory();

        auto& box = *row (r).source;
        const auto drag = dragOf ("modsource:" + juce::String (n), &editor->modulationPage.sourceDisplays[(size_t) n - 1]);
        ASSERT_TRUE (box.isInterestedInDragSource (drag));
        box.itemDragEnter (drag);
        EXPECT_TRUE (box.dragHover);
        box.itemDropped (drag);
        EXPECT_FALSE (box.dragHover);

        expectRoute (r, 1.0f, (float) n, 9.0f, -15.0f);
        EXPECT_EQ (box.getSelectedId(), n + 1);
        expectOneUndoStep ("Assign matrix source");

        ASSERT_TRUE (processor.undoManager.undo());
        expectRoute (r, 0.0f, 0.0f, 9.0f, -15.0f);
    }
}

TEST_F (MatrixRows, OtherDropsAreRefused)
{
    setRoute (1, 0.0f, 2.0f, 4.0f, 10.0f);
    clearHistory();
    auto& source = *row (1).source;
    auto& destination = *row (1).destination;

    // Not a source display, or no source behind the number.
    for (const auto* description : { "lfo:0", "effectcard:comb", "wander:1" })
        EXPECT_FALSE (source.isInterestedInDragSource (dragOf (description))) << description;

    // Drops are delivered without asking for interest first, so itemDropped itself has to reject
    // them. Number 0 would be Off, and 13 is one past the last source, since the thirteen items
    // run from 0 to 12.
    for (const auto* description : { "modsource:0", "modsource:13", "modsource:", "modsource:x", "modsource:-3", "lfo:0" })
        source.itemDropped (dragOf (description));

    // The destination box takes no drops at all.
    EXPECT_FALSE (destination.isInterestedInDragSource (dragOf ("modsource:3")));
    destination.itemDropped (dragOf ("modsource:3"));
    EXPECT_FALSE (destination.dragHover);

    expectRoute (1, 0.0f, 2.0f, 4.0f, 10.0f);
    expectNoUndoStep();
}

//==================================================================================================
// Where the rows and their parts sit, at the smallest and the largest editor.
struct RowLayoutCase
{
    int width, height;
    // Bounds are relative to the parent: the sub-page within the modulation page, the row parts
    // within the sub-page.
    Rect subPage;
    geometry::MatrixRow first, last;
};

// GoogleTest finds this by argument type, so it has to stay in the same namespace as
// RowLayoutCase; without it a failure would print raw bytes.
void PrintTo (const RowLayoutCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class MatrixLayout : public vellicor::test::EditorFixture, public ::testing::WithParamInterface<RowLayoutCase>
{
};

TEST_P (MatrixLayout, RowsFollowTheEditorSize)
{
    const auto& c = GetParam();
    openEditor (c.width, c.height);
    editor->showModulationPage();
    editor->showModSubPage (2);
    // isVisible reports a component's own flag and ignores its parents, so both levels are
    // checked.
    ASSERT_TRUE (editor->modulationPage.matrixPage.isVisible() && editor->modulationPage.isVisible());
    EXPECT_EQ (editor->modulationPage.matrixPage.getBounds(), c.subPage);

    const auto expectRow = [this] (int r, const geometry::MatrixRow& expected)
    {
        const auto& row = editor->modulationPage.matrixPage.matrixRows[(size_t) r];
        EXPECT_EQ (row.enable->getBounds(), expected.enable) << r;
        EXPECT_EQ (row.source->getBounds(), expected.source) << r;
        EXPECT_EQ (row.destination->getBounds(), expected.destination) << r;
        EXPECT_EQ (row.depth->getBounds(), expected.depth) << r;
    };

    expectRow (0, c.first);
    expectRow (23, c.last);

    for (int r = 0; r < numMatrixSlots; ++r)
    {
        // Ties each row to the geometry function, while the written-out first and last rows pin
        // the function's own results.
        expectRow (r, geometry::matrixRow (c.subPage.getWidth(), c.subPage.getHeight(), r));
        EXPECT_TRUE (editor->modulationPage.matrixPage.getLocalBounds().contains (editor->modulationPage.matrixPage.matrixRows[(size_t) r].depth->getBounds())) << r;
    }
}

// Row 23 is the bottom of the right-hand column. At 1200 x 560 it lies 590 to the right of row 0
// and 352 below it, which is eleven steps of 32; at 1800 x 1100 the steps are 48. Only the depth
// bar gains width, 226 to 526: the page grows by 600 and each column takes 300. Test names such as
// "1200x560" keep to letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P (
    EditorSizes, MatrixLayout,
    ::testing::Values (RowLayoutCase { 1200, 560, { 0, 59, 1176, 403 },
                                       { { 4, 4, 54, 29 }, { 60, 8, 114, 21 }, { 178, 8, 172, 21 }, { 354, 7, 226, 23 } },
                                       { { 594, 356, 54, 29 }, { 650, 360, 114, 21 }, { 768, 360, 172, 21 }, { 944, 359, 226, 23 } } },
                       RowLayoutCase { 1800, 1100, { 0, 59, 1776, 943 },
                                       { { 4, 4, 54, 45 }, { 60, 8, 114, 37 }, { 178, 8, 172, 37 }, { 354, 7, 526, 39 } },
                                       { { 894, 532, 54, 45 }, { 950, 536, 114, 37 }, { 1068, 536, 172, 37 }, { 1244, 535, 526, 39 } } }),
    [] (const auto& size) { return std::to_string (size.param.width) + "x" + std::to_string (size.param.height); });
} // namespace
