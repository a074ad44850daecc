/*
 * Drives the editor's cards, knobs and buttons with mouse and drag events and checks what each
 * gesture does to parameters, undo history and drawing. Most tests hand synthetic events straight
 * to one component, while PointerOnScreen sends them through a real window because a button's
 * pressed look depends on the desktop's pointer. recordPendingChanges moves the parameter changes
 * made so far into the undo history, so tests call it before clearing the history and again after
 * the gesture under test. Card positions and knob readouts are checked after a timerCallback,
 * which brings the new values to the screen.
 */
#include "EditorTestSupport.h"
#include "ModulationTestSupport.h"

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::leftButton;
using vellicor::test::rightButton;

class Gestures : public vellicor::test::EditorFixture
{
protected:
    // Changes still waiting from the opening are recorded first and then cleared, since clearing
    // alone would let them turn up later as an undo step of the test.
    void SetUp() override
    {
        openEditor();
        recordPendingChanges();
        processor.undoManager.clearUndoHistory();
    }

    // Fakes a drag without moving a pointer. The description, such as effectcard:comb, names what
    // is dragged; the position is a fixed dummy and the source may be null.
    static juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description, juce::Component* source)
    {
        return { description, source, { 40, 40 } };
    }
};

TEST_F (Gestures, HeaderRightClickRestoresOneStageAsOneUndoStep)
{
    setPlain ("combFrequency", 1000.0f);
    setPlain ("combFeedback", -20.0f);
    setPlain ("combResonance", 40.0f);
    setPlain ("masterMix", 50.0f);
    setPlain ("resDecay", 3.0f);
    // The starting values are pushed into the history and dropped, and the reset flag is lowered,
    // so that what is found after the click comes from the click.
    recordPendingChanges();
    processor.undoManager.clearUndoHistory();
    processor.dspResetRequested.store (false);

    clickOn (editor->mainPage.combCard, { 120.0f, 20.0f }, rightButton);
    recordPendingChanges();

    EXPECT_FLOAT_EQ (plain ("combFrequency"), 220.0f);
    EXPECT_FLOAT_EQ (plain ("combFeedback"), 65.0f);
    EXPECT_FLOAT_EQ (plain ("combResonance"), 0.0f);
    EXPECT_FLOAT_EQ (plain ("masterMix"), 50.0f); // not part of the stage
    EXPECT_FLOAT_EQ (plain ("resDecay"), 3.0f);   // nor the other stage
    EXPECT_TRUE (processor.dspResetRequested.load());
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Init Comb");

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (plain ("combFrequency"), 1000.0f);
    EXPECT_FLOAT_EQ (plain ("combFeedback"), -20.0f);
    EXPECT_FLOAT_EQ (plain ("combResonance"), 40.0f);
    // Three values came back with one undo and nothing is left to undo, so the reset was a single
    // step.
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (Gestures, ResonatorHeaderRestoresItsModesToo)
{
    setPlain ("resModes", 0.0f);
    setPlain ("resQ", 3.0f);
    setPlain ("combDamping", 80.0f);
    recordPendingChanges();

    // A y of 44 still counts as header; the test below uses 45, just past it, on the comb card.
    clickOn (editor->mainPage.resonatorCard, { 300.0f, 44.0f }, rightButton);
    recordPendingChanges();

    EXPECT_FLOAT_EQ (plain ("resModes"), 3.0f);
    EXPECT_NEAR (plain ("resQ"), 1.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (plain ("combDamping"), 80.0f);
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Init Resonator");

    // The knobs show the restored values at the next tick.
    editor->timerCallback();
    EXPECT_EQ (editor->mainPage.resModesKnob->readout.getText(), "4");
}

TEST_F (Gestures, RightClickBelowTheHeaderDoesNothing)
{
    setPlain ("combFrequency", 1000.0f);
    recordPendingChanges();
    processor.undoManager.clearUndoHistory();

    // The last argument turns the click into a drag from there to (200, 120), which must not start
    // moving the card either.
    clickOn (editor->mainPage.combCard, { 120.0f, 45.0f }, rightButton, juce::Point<float> { 200.0f, 120.0f });
    recordPendingChanges();

    EXPECT_FLOAT_EQ (plain ("combFrequency"), 1000.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (editor->mainPage.combCard.dragStarted);
}

TEST_F (Gestures, CardsAcceptOnlyTheOtherCard)
{
    auto& comb = editor->mainPage.combCard;
    auto& resonator = editor->mainPage.resonatorCard;

    EXPECT_TRUE (comb.isInterestedInDragSource (dragOf ("effectcard:resonator", &resonator)));
    EXPECT_TRUE (resonator.isInterestedInDragSource (dragOf ("effectcard:comb", &comb)));
    EXPECT_FALSE (comb.isInterestedInDragSource (dragOf ("effectcard:comb", &comb)));
    EXPECT_FALSE (comb.isInterestedInDragSource (dragOf ("modsource:1", &editor->modulationPage.sourceDisplays[0])));
    EXPECT_FALSE (comb.isInterestedInDragSource (dragOf ("lfo:0", nullptr)));
    EXPECT_FALSE (comb.isInterestedInDragSource (dragOf ("effectcard", nullptr)));
}

TEST_F (Gestures, DroppingACardSwapsTheOrderAndTheLayoutFollows)
{
    auto& comb = editor->mainPage.combCard;
    const auto drag = dragOf ("effectcard:resonator", &editor->mainPage.resonatorCard);

    comb.itemDragEnter (drag);
    EXPECT_TRUE (comb.dragHover);
    comb.itemDragExit (drag);
    EXPECT_FALSE (comb.dragHover);

    comb.itemDragEnter (drag);
    comb.itemDropped (drag);
    EXPECT_FALSE (comb.dragHover);
    EXPECT_FLOAT_EQ (plain ("effectOrder"), 1.0f);

    editor->timerCallback();
    // 12 is the left margin, so the card at x 12 is the first in the chain.
    EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorCard).getX(), 12);
    EXPECT_GT (boundsInEditor (editor->mainPage.combCard).getX(), 12);
    EXPECT_EQ (editor->topBar.orderButton.getButtonText(), "RESONATOR  >  COMB");

    // The same drop again swaps back: it toggles the order and does not ask which card is first.
    editor->mainPage.combCard.itemDropped (drag);
    editor->timerCallback();
    EXPECT_FLOAT_EQ (plain ("effectOrder"), 0.0f);
    EXPECT_EQ (boundsInEditor (editor->mainPage.combCard).getX(), 12);
}

TEST_F (Gestures, RightClickOnAKnobNeverMovesIt)
{
    auto& slider = editor->mainPage.combKnobs[1]->slider;
    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    const double before = slider.getValue();

    // A plain drag with the same synthetic events does move it, so the events reach the slider.
    clickOn (slider, centre, leftButton, centre.translated (0.0f, -60.0f));
    const double moved = slider.getValue();
    ASSERT_GT (moved, before);

    int learnRequests = 0;
    // Takes the place of any action the editor installed here, so the test just counts the
    // requests.
    slider.onRightClick = [&] { ++learnRequests; };
    // Dragging 60 pixels down would lower the value if the slider took part in a right press.
    clickOn (slider, centre, rightButton, centre.translated (0.0f, 60.0f));
    EXPECT_EQ (learnRequests, 1);
    EXPECT_DOUBLE_EQ (slider.getValue(), moved);

    // A left press after it behaves normally again.
    clickOn (slider, centre, leftButton, centre.translated (0.0f, 40.0f));
    EXPECT_LT (slider.getValue(), moved);
    EXPECT_EQ (learnRequests, 1);
}

TEST_F (Gestures, KnobFacesTakeClicksOnlyInsideTheCircle)
{
    auto& slider = editor->mainPage.combKnobs[0]->slider;
    // For a knob 60 wide the centre is (30, 30): (30, 4) is 26 away and inside, while (1, 1) is
    // about 41 away and outside the radius of 30.
    const int size = slider.getWidth();
    EXPECT_TRUE (slider.hitTest (size / 2, size / 2));
    EXPECT_TRUE (slider.hitTest (size / 2, 4));
    EXPECT_FALSE (slider.hitTest (1, 1));
    EXPECT_FALSE (slider.hitTest (size - 2, size - 2));
}

TEST_F (Gestures, RightClickActionsNeverAlsoClick)
{
    int clicks = 0, rightClicks = 0;

    DiceButton dice;
    dice.setSize (44, 44);
    dice.onClick = [&] { ++clicks; };
    dice.onRightClick = [&] { ++rightClicks; };
    clickOn (dice, { 20.0f, 20.0f }, rightButton);

    DualActionTextButton tab ("LFOs");
    tab.setSize (80, 40);
    tab.onClick = [&] { ++clicks; };
    tab.onRightClick = [&] { ++rightClicks; };
    clickOn (tab, { 20.0f, 20.0f }, rightButton);

    EXPECT_EQ (rightClicks, 2);
    EXPECT_EQ (clicks, 0);

    // The undo/redo button shows its redo icon only while the right button is held.
    SvgActionButton undoRedo ("UndoRedo");
    undoRedo.setSize (44, 44);
    undoRedo.onClick = [&] { ++clicks; };
    undoRedo.onRightClick = [&] { ++rightClicks; EXPECT_TRUE (undoRedo.getToggleState()); };
    // Press and release are sent one by one so that the toggle can be read in between; the
    // callback also has to find it still on.
    undoRedo.mouseDown (vellicor::test::mouseEventOn (undoRedo, { 20.0f, 20.0f }, rightButton, { 20.0f, 20.0f }));
    EXPECT_TRUE (undoRedo.getToggleState());
    undoRedo.mouseUp (vellicor::test::mouseEventOn (undoRedo, { 20.0f, 20.0f }, rightButton, { 20.0f, 20.0f }));
    EXPECT_FALSE (undoRedo.getToggleState());
    EXPECT_EQ (rightClicks, 3);
    EXPECT_EQ (clicks, 0);
}

// The pointer as the windowing system reports it: the window is on the (virtual) screen, the real
// pointer is moved over the target and each event enters through the window's peer. A button's
// own drag handling asks whether the pointer is over it, which only the desktop's pointer answers.
class PointerOnScreen
{
public:
    // Keeps only a reference, so the window has to outlive this object. Adding it to the desktop
    // creates the peer that events go through.
    explicit PointerOnScreen (juce::Component& windowToUse) : window (windowToUse)
    {
        // A bare X server has no window manager; its complaints about the window-manager atoms a
        // new window names are harmless.
        vellicor::test::tolerateMissingWindowManagerAtoms();
        window.addToDesktop (0);
        window.setVisible (true);
    }

    // Takes the window off the desktop before the fixture destroys the editor; the peer goes with
    // it.
    ~PointerOnScreen()
    {
        window.removeFromDesktop();
    }

    juce::ComponentPeer* peer() const { return window.getPeer(); }

    // Sends one pointer report; what it means follows from the report before. Buttons newly down
    // make a press, the same buttons at a new place a drag, and empty modifiers a release or a
    // plain move.
    void moveTo (juce::Component& target, juce::Point<float> at, juce::ModifierKeys buttons)
    {
        // The pointer is set in screen coordinates but the peer takes window ones: for a button at
        // (100, 10) in the window, the point (12, 12) enters as (112, 22).
        juce::Desktop::setMousePosition (target.localPointToGlobal (at).roundToInt());
        peer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, window.getLocalPoint (&target, at),
                                  buttons, juce::MouseInputSource::defaultPressure,
                                  juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

private:
    juce::Component& window;
};

TEST_F (Gestures, ARightPressWithADragLeavesNoButtonDrawnPressed)
{
    PointerOnScreen pointer (*editor);
    ASSERT_NE (pointer.peer(), nullptr);

    using E = VellicorAudioProcessorEditor;
    const std::pair<const char*, std::function<juce::Button& (E&)>> buttons[] {
        { "dice", [] (E& e) -> juce::Button& { return e.topBar.randomiseButton; } },
        { "undo/redo", [] (E& e) -> juce::Button& { return e.topBar.undoRedoButton; } },
        { "LOAD", [] (E& e) -> juce::Button& { return e.topBar.loadButton; } },
        { "SAVE", [] (E& e) -> juce::Button& { return e.topBar.saveButton; } },
        { "order", [] (E& e) -> juce::Button& { return e.topBar.orderButton; } },
        { "LFOs tab", [] (E& e) -> juce::Button& { return e.modulationPage.lfoTabButton; } },
        { "WANDER tab", [] (E& e) -> juce::Button& { return e.modulationPage.wanderTabButton; } },
        { "MATRIX tab", [] (E& e) -> juce::Button& { return e.modulationPage.matrixTabButton; } },
    };

    editor->showModulationPage(); // the tabs show; the toolbar always does

    for (const auto& [name, buttonOf] : buttons)
    {
        auto& button = buttonOf (*editor);
        button.onClick = nullptr; // only the drawing matters here
        const juce::Point<float> press { 12.0f, 12.0f }, dragged { 15.0f, 14.0f };

        // A left press and a small drag draw it pressed: the events reach the button's own handling.
        pointer.moveTo (button, press, leftButton);
        pointer.moveTo (button, dragged, leftButton);
        EXPECT_EQ (button.getState(), juce::Button::buttonDown) << name;
        pointer.moveTo (button, dragged, {});

        // A right press and the same drag leave it drawn as merely hovered.
        pointer.moveTo (button, press, rightButton);
        pointer.moveTo (button, dragged, rightButton);
        EXPECT_NE (button.getState(), juce::Button::buttonDown) << name << " while held";
        pointer.moveTo (button, dragged, {});
        // The pointer still rests on the button after the release, so hovered is the right state,
        // not normal.
        EXPECT_EQ (button.getState(), juce::Button::buttonOver) << name << " after the release";

        // Moves away so that the next button starts without a hover or press left from this one.
        pointer.moveTo (*editor, { 600.0f, 400.0f }, {});
    }
}

TEST_F (Gestures, LogoReportsRightClicksOnly)
{
    int opened = 0;
    RightClickLabel logo;
    logo.setSize (244, 54);
    logo.onRightClick = [&] { ++opened; };
    clickOn (logo, { 30.0f, 20.0f }, leftButton);
    EXPECT_EQ (opened, 0);
    clickOn (logo, { 30.0f, 20.0f }, rightButton);
    EXPECT_EQ (opened, 1);
    // Labels can turn into a text editor on a click; this one must not.
    EXPECT_FALSE (logo.isBeingEdited());
}

TEST_F (Gestures, ToolbarActionsAreSafeToUse)
{
    // Undo and redo with an empty history change nothing.
    editor->topBar.undoRedoButton.onClick();
    editor->topBar.undoRedoButton.onRightClick();
    EXPECT_FALSE (processor.dspResetRequested.load());

    setPlain ("combFrequency", 1000.0f);
    setPlain ("effectOrder", 1.0f);
    editor->timerCallback();

    // The callbacks are called directly, without mouse events; the gestures themselves are tested
    // above.
    editor->topBar.initButton.onClick();
    EXPECT_FLOAT_EQ (plain ("combFrequency"), 220.0f);
    EXPECT_FLOAT_EQ (plain ("effectOrder"), 0.0f);
    editor->timerCallback();
    EXPECT_EQ (boundsInEditor (editor->mainPage.combCard).getX(), 12);

    setPlain ("combFrequency", 1000.0f);
    editor->topBar.loadButton.onRightClick();
    EXPECT_FLOAT_EQ (plain ("combFrequency"), 220.0f);

    // Undo restores and asks the audio thread to clear the stages.
    recordPendingChanges();
    ASSERT_TRUE (processor.undoManager.canUndo());
    processor.dspResetRequested.store (false);
    editor->topBar.undoRedoButton.onClick();
    // One undo leads to 1000, the value set just before the right click, so that value has its own
    // place in the history.
    EXPECT_FLOAT_EQ (plain ("combFrequency"), 1000.0f);
    EXPECT_TRUE (processor.dspResetRequested.load());

    editor->topBar.randomiseButton.onClick();
    editor->showModulationPage();
    // Randomises from each modulation page with both buttons. Nothing is compared, as the results
    // are random; the calls only have to complete.
    for (int page = 0; page < 3; ++page)
    {
        editor->showModSubPage (page);
        editor->topBar.randomiseButton.onClick();
        editor->topBar.randomiseButton.onRightClick();
    }
    editor->timerCallback();
}
} // namespace
