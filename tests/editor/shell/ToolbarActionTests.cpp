#include "EditorTestSupport.h"

// What every toolbar button, tab and panel title does on a left and on a right click, on every page
// and sub-page: each click runs exactly its own action, and a right-click never runs the left one.

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using Mode = vellicor::PresetBrowser::Mode;

enum class Page
{
    main,
    lfo,
    wander,
    matrix
};

juce::String nameOf (Page page)
{
    switch (page)
    {
        case Page::main:   return "main";
        case Page::lfo:    return "lfo";
        case Page::wander: return "wander";
        case Page::matrix: return "matrix";
    }
    return {};
}

// What a click can change, in one line: the newest undo step's name, the preset browser, the About
// overlay, the help toggle and the page in view.
std::map<juce::String, juce::String> observe (VellicorAudioProcessorEditor& editor, VellicorAudioProcessor& processor)
{
    const auto mode = editor.presetBrowser.getMode();
    return {
        { "undo", processor.undoManager.getUndoDescription() },
        { "browser", mode == Mode::save ? "save" : (mode == Mode::load ? "load" : "closed") },
        { "about", editor.aboutOverlay.isVisible() ? "open" : "closed" },
        { "help", editor.helpEnabled && editor.topBar.helpButton.getToggleState() ? "on" : "off" },
        { "page", editor.onModulationPage ? nameOf ((Page) (editor.modulationPage.subPage + 1)) : "main" },
    };
}

// "key=value" for every observation that changed, in key order; empty when nothing did.
juce::String changesBetween (const std::map<juce::String, juce::String>& before,
                             const std::map<juce::String, juce::String>& after)
{
    juce::StringArray changes;
    for (const auto& [key, value] : after)
        if (before.at (key) != value)
            changes.add (key + "=" + value);
    return changes.joinIntoString (" ");
}

using Target = std::function<juce::Component& (VellicorAudioProcessorEditor&)>;

struct Control
{
    const char* name;
    Target target;
    std::vector<Page> pages; // where it can be clicked
    juce::Point<float> at;   // where, in its own coordinates
};

const std::vector<Page> everyPage { Page::main, Page::lfo, Page::wander, Page::matrix };
const std::vector<Page> modulationPages { Page::lfo, Page::wander, Page::matrix };

class ToolbarActions : public vellicor::test::EditorFixture
{
protected:
    void showPage (Page page)
    {
        if (page == Page::main)
        {
            editor->showMainPage();
            return;
        }

        editor->showModulationPage();
        editor->showModSubPage ((int) page - 1);
    }

    // An undo history with one step to undo ("First edit") and one to redo ("Second edit"), and a
    // sound that Init changes.
    void prepareHistory()
    {
        // Every row starts from the same sound, so the edits below always change something. Its
        // eight distinct matrix routes give the route scrambler something to reorder.
        if (initialState.isEmpty())
        {
            for (int slot = 0; slot < 8; ++slot)
            {
                setPlain (vellicor::modID (slot, "Enabled"), 1.0f);
                setPlain (vellicor::modID (slot, "Source"), (float) (slot + 1));
                setPlain (vellicor::modID (slot, "Destination"), (float) (slot + 1));
                setPlain (vellicor::modID (slot, "Depth"), 10.0f * (float) (slot + 1));
            }
            processor.getStateInformation (initialState);
        }
        processor.setStateInformation (initialState.getData(), (int) initialState.getSize());

        processor.undoManager.beginNewTransaction ("First edit");
        setPlain ("combFrequency", 500.0f);
        recordPendingChanges();
        processor.undoManager.beginNewTransaction ("Second edit");
        setPlain ("combMix", 20.0f);
        recordPendingChanges();
        processor.undoManager.beginNewTransaction();
        ASSERT_TRUE (processor.undoManager.undo());
    }

    juce::MemoryBlock initialState;
};

TEST_F (ToolbarActions, EveryControlRunsExactlyItsOwnActionForEachMouseButton)
{
    using E = VellicorAudioProcessorEditor;
    const juce::Point<float> centre { 20.0f, 15.0f };

    // Expected changes for a left and a right click; the dice depends on the page in view.
    struct Row
    {
        Control control;
        std::function<juce::String (Page)> left, right;
    };

    const auto always = [] (const char* change) { return [change] (Page) { return juce::String (change); }; };
    const auto nothing = always ("");

    const Row rows[] {
        { { "dice", [] (E& e) -> juce::Component& { return e.topBar.randomiseButton; }, everyPage, centre },
          [] (Page page)
          {
              const char* names[] { "undo=Randomise effect parameters", "undo=Randomise LFO timing",
                                    "undo=Randomise Wander timing", "undo=Randomise matrix assignments" };
              return juce::String (names[(int) page]);
          },
          [] (Page page)
          {
              const char* names[] { "undo=Randomise effects + LFOs + matrix + order", "undo=Randomise LFO timing + mode",
                                    "undo=Randomise Wander timing + mode", "undo=Scramble matrix routes" };
              return juce::String (names[(int) page]);
          } },
        { { "undo/redo", [] (E& e) -> juce::Component& { return e.topBar.undoRedoButton; }, everyPage, centre },
          always ("undo="), always ("undo=Second edit") },
        // Buttons with one action ignore the right mouse button.
        { { "SAVE", [] (E& e) -> juce::Component& { return e.topBar.saveButton; }, everyPage, centre },
          always ("browser=save"), nothing },
        { { "LOAD", [] (E& e) -> juce::Component& { return e.topBar.loadButton; }, everyPage, centre },
          always ("browser=load"), always ("undo=Init") },
        { { "INIT", [] (E& e) -> juce::Component& { return e.topBar.initButton; }, everyPage, centre },
          always ("undo=Init"), nothing },
        { { "?", [] (E& e) -> juce::Component& { return e.topBar.helpButton; }, everyPage, centre },
          always ("help=on"), nothing },
        { { "logo", [] (E& e) -> juce::Component& { return e.topBar.logoLabel; }, everyPage, { 40.0f, 20.0f } },
          nothing, always ("about=open") },
        { { "order", [] (E& e) -> juce::Component& { return e.topBar.orderButton; }, everyPage, centre },
          always ("undo=Swap effect order"), nothing },
        { { "MAIN", [] (E& e) -> juce::Component& { return e.topBar.mainPageButton; }, everyPage, centre },
          [] (Page page) { return juce::String (page == Page::main ? "" : "page=main"); }, nothing },
        { { "MODULATION", [] (E& e) -> juce::Component& { return e.topBar.modulationPageButton; }, everyPage, centre },
          [] (Page page) { return juce::String (page == Page::main ? "page=lfo" : ""); }, nothing },
        { { "LFOs tab", [] (E& e) -> juce::Component& { return e.modulationPage.lfoTabButton; }, modulationPages, centre },
          [] (Page page) { return juce::String (page == Page::lfo ? "" : "page=lfo"); },
          always ("undo=Randomise LFO shapes + timing") },
        { { "WANDER tab", [] (E& e) -> juce::Component& { return e.modulationPage.wanderTabButton; }, modulationPages, centre },
          [] (Page page) { return juce::String (page == Page::wander ? "" : "page=wander"); },
          always ("undo=Randomise Wander timing") },
        { { "MATRIX tab", [] (E& e) -> juce::Component& { return e.modulationPage.matrixTabButton; }, modulationPages, centre },
          [] (Page page) { return juce::String (page == Page::matrix ? "" : "page=matrix"); },
          always ("undo=Randomise matrix (contiguous)") },
        { { "LFO 3 title", [] (E& e) -> juce::Component& { return *e.modulationPage.lfoPage.lfoUis[2].panel; }, { Page::lfo }, centre },
          nothing, always ("undo=Randomise LFO 3") },
        { { "WANDER 2 title", [] (E& e) -> juce::Component& { return *e.modulationPage.wanderPage.wanderUis[1].panel; }, { Page::wander }, centre },
          nothing, always ("undo=Randomise Wander 2") },
    };

    for (const auto& row : rows)
    {
        for (const auto page : row.control.pages)
        {
            for (const bool right : { false, true })
            {
                const auto what = juce::String (right ? "right" : "left") + " click on " + row.control.name + " ("
                                + nameOf (page) + " page)";

                editor.reset();
                openEditor();
                prepareHistory();
                showPage (page);

                const auto before = observe (*editor, processor);
                clickOn (row.control.target (*editor), row.control.at,
                         right ? vellicor::test::rightButton : vellicor::test::leftButton);

                EXPECT_EQ (changesBetween (before, observe (*editor, processor)), (right ? row.right : row.left) (page))
                    << what;
            }
        }
    }
}

TEST_F (ToolbarActions, UndoAndRedoResetTheStagesAndBringBackTheMappingsOfTheRestoredState)
{
    openEditor();
    processor.undoManager.clearUndoHistory();
    processor.undoManager.beginNewTransaction ("MIDI Learn: combMix");
    processor.midiCc.setSlot (0, { 74, 0, 0, false, true });
    processor.undoManager.beginNewTransaction();
    const auto mapped = processor.midiCc.slots[0].load();
    ASSERT_NE (mapped, OrloMidiCc::emptyWord);

    const std::pair<juce::ModifierKeys, uint64_t> steps[] {
        { vellicor::test::leftButton, OrloMidiCc::emptyWord }, // undo: the mapping is gone
        { vellicor::test::rightButton, mapped },               // redo: it is back
    };

    for (const auto& [button, expectedWord] : steps)
    {
        processor.dspResetRequested.store (false);
        clickOn (editor->topBar.undoRedoButton, { 20.0f, 20.0f }, button);
        EXPECT_EQ (processor.midiCc.slots[0].load(), expectedWord);
        EXPECT_TRUE (processor.dspResetRequested.load());
    }

    // With nothing left to redo the button does nothing, not even a reset.
    processor.dspResetRequested.store (false);
    clickOn (editor->topBar.undoRedoButton, { 20.0f, 20.0f }, vellicor::test::rightButton);
    EXPECT_FALSE (processor.dspResetRequested.load());
}

TEST_F (ToolbarActions, AboutOpensAtTheTopAndOnlyCloseDismissesIt)
{
    openEditor (1200, 560);
    auto& about = editor->aboutOverlay;
    clickOn (editor->topBar.logoLabel, { 40.0f, 20.0f }, vellicor::test::rightButton);
    ASSERT_TRUE (about.isVisible());
    EXPECT_EQ (about.getBounds(), editor->getLocalBounds());
    EXPECT_TRUE (about.titleLabel.getText() == "ABOUT VELLICOR - COMB & RESONATOR HISTORY");

    // Scrolled down with the scroll bar or the wheel, which leave the caret at the top, and
    // closed, it opens at the start again.
    const auto textView = [&about]() -> juce::Viewport*
    {
        for (auto* child : about.bodyText.getChildren())
            if (auto* viewport = dynamic_cast<juce::Viewport*> (child))
                return viewport;
        return nullptr;
    };
    const auto scrollPosition = [&] { return textView() != nullptr ? textView()->getViewPositionY() : -1; };
    ASSERT_NE (textView(), nullptr);
    textView()->setViewPosition (0, 600);
    ASSERT_GT (scrollPosition(), 0);
    ASSERT_EQ (about.bodyText.getCaretPosition(), 0);

    // While it is open, a click anywhere lands on it, never on the controls below.
    editor->setVisible (true);
    for (auto* below : std::initializer_list<juce::Component*> { &editor->topBar.initButton, &editor->mainPage.combCard, &editor->topBar.logoLabel })
    {
        const auto* hit = editor->getComponentAt (below->getBounds().getCentre());
        EXPECT_TRUE (hit == &about || about.isParentOf (hit)) << below->getName();
    }

    int closes = 0;
    about.onClose = [&] { ++closes; };
    clickOn (about.closeButton, { 10.0f, 10.0f }, vellicor::test::leftButton);
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (closes, 1);

    clickOn (editor->topBar.logoLabel, { 40.0f, 20.0f }, vellicor::test::rightButton);
    EXPECT_EQ (scrollPosition(), 0);

    // Every section heading, in order, and the credits.
    const auto text = about.bodyText.getText();
    int from = 0;
    for (const char* heading : { "VELLICOR: TWO OLD IDEAS, REWIRED", "COMB FILTER - HISTORY", "TECHNICALLY",
                                 "WHERE COMB FILTERS APPEAR OUTSIDE EFFECT PLUG-INS", "RESONATOR - HISTORY",
                                 "DIGITAL RESONATORS", "RESONATORS OUTSIDE AUDIO EFFECTS", "TIDBITS",
                                 "SOURCES / HISTORICAL REFERENCES", "CREDITS" })
    {
        const int at = text.indexOf (from, juce::String ("\n") + heading + "\n");
        EXPECT_GE (at, from) << heading;
        from = juce::jmax (from, at);
    }
    EXPECT_TRUE (text.startsWith ("\n"));
    EXPECT_TRUE (text.contains ("JUCE"));
}
} // namespace
