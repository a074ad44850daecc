/*
 * Plays MIDI learn through from the mouse click to the stored mapping. A right-click arms a knob,
 * play() hands the processor one block in which the message is captured, and a hand-made
 * timerCallback() call stores the mapping and updates the notice. The tests then read the mapping,
 * the undo name, the badge and the notice text. Hiding a notice is also under the test's control:
 * the delayed callbacks pile up in pendingHides, in the order the notices appeared, and run when
 * asked for by index.
 */
#include "EditorTestSupport.h"

#include "editor/controls/MidiLearnOverlay.h"

// MIDI learn as a musician does it: right-click a knob, move a controller while audio runs, and
// read the notice. The editor's timer is ticked by hand, so "within one tick" is exactly one call.

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::rightButton;

class MidiLearn : public vellicor::test::EditorFixture
{
protected:
    void SetUp() override
    {
        openEditor();

        // The notice hides are collected so the test decides when each one runs.
        editor->callAfterDelay = [this] (int ms, std::function<void()> hide)
        {
            // Checked each time a hide is scheduled, since the replaced function no longer waits
            // and a wrong delay would otherwise go unnoticed.
            EXPECT_EQ (ms, 3000);
            pendingHides.push_back (std::move (hide));
        };
    }

    // Searches the editor's list of learnable controls, not the page's knobs, so a knob that was
    // never registered fails here. A reference has to be returned even then, so the first comb
    // knob stands in after the failure is recorded.
    KnobControl& knob (const juce::String& id)
    {
        for (auto* control : editor->midiLearnControls)
            if (auto* k = dynamic_cast<KnobControl*> (control); k != nullptr && k->paramId == id)
                return *k;

        ADD_FAILURE() << id << " is not a learnable knob";
        return *editor->mainPage.combKnobs.front();
    }

    // Takes either kind of knob; a control that is neither makes the reference cast throw
    // std::bad_cast. The drag is an offset from the slider's centre, so (0, -60) ends 60 pixels
    // above it.
    static void rightClick (juce::Component& control, std::optional<juce::Point<float>> dragBy = std::nullopt)
    {
        auto& slider = dynamic_cast<KnobControl*> (&control) != nullptr ? dynamic_cast<KnobControl&> (control).slider
                                                                         : dynamic_cast<ChoiceKnobControl&> (control).slider;
        const auto centre = slider.getLocalBounds().toFloat().getCentre();
        clickOn (slider, centre, rightButton, dragBy.has_value() ? std::optional (centre + *dragBy) : std::nullopt);
    }

    // One audio block carrying the messages, as a host delivers them.
    void play (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::AudioBuffer<float> buffer (2, harness.blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        // Gives each message its own sample position, 0, 1, 2 and so on, which keeps their order
        // within the block explicit.
        int position = 0;
        for (const auto& m : messages)
            midi.addEvent (m, position++);
        harness.processBlock (buffer, midi);
    }

    // A hidden notice reads as "(hidden)", so text left in an invisible component cannot pass for
    // one on display.
    juce::String notice() const { return editor->midiLearnNotice.isVisible() ? editor->midiLearnNotice.getText() : "(hidden)"; }
    juce::String armedParameterID() const { return processor.midiCc.learn.armedParameterID(); }
    juce::String undoName() const { return processor.undoManager.getUndoDescription(); }
    float normalised (const juce::String& id) const { return processor.parameters.getParameter (id)->getValue(); }

    void runHide (size_t index)
    {
        ASSERT_LT (index, pendingHides.size());
        pendingHides[index]();
    }

    // Kept in the fixture and not in the editor, so a hide can still be run after the editor is
    // gone.
    std::vector<std::function<void()>> pendingHides;
};

TEST_F (MidiLearn, AControllerMovedWhileArmedIsStoredAtTheNextTickAndThenMovesTheKnob)
{
    auto& frequency = knob ("combFrequency");
    const float before = normalised ("combFrequency");

    // The right press with a drag arms the learn and never moves the knob.
    rightClick (frequency, juce::Point<float> (0.0f, -60.0f));
    EXPECT_EQ (normalised ("combFrequency"), before);
    EXPECT_EQ (notice(), "MIDI LEARN: move a controller for Comb Frequency");
    EXPECT_EQ (midiLearnBadgeText (processor, "combFrequency"), "MIDI?");
    const auto knobArea = editor->getLocalArea (&frequency, frequency.getLocalBounds());
    EXPECT_EQ (editor->midiLearnNotice.getY(), knobArea.getBottom() + 2) << "the notice sits below the knob";
    EXPECT_TRUE (editor->midiLearnNotice.getX() >= 4
                 && editor->midiLearnNotice.getBounds().getHorizontalRange().contains (knobArea.getCentreX()));

    play ({ juce::MidiMessage::controllerEvent (1, 74, 100) });
    EXPECT_EQ (normalised ("combFrequency"), before) << "the captured message moves nothing";

    editor->timerCallback();
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), 74);
    EXPECT_EQ (notice(), "MIDI LEARNED: CC 74 (ch 1)  >  Comb Frequency");
    EXPECT_EQ (undoName(), "MIDI Learn: combFrequency");
    EXPECT_EQ (midiLearnBadgeText (processor, "combFrequency"), "CC74");
    EXPECT_TRUE (armedParameterID().isEmpty());

    // Soft takeover: the controller takes over once it passes the knob's value.
    play ({ juce::MidiMessage::controllerEvent (1, 74, 0), juce::MidiMessage::controllerEvent (1, 74, 127) });
    EXPECT_FLOAT_EQ (normalised ("combFrequency"), 1.0f);
    play ({ juce::MidiMessage::controllerEvent (1, 74, 0) });
    EXPECT_FLOAT_EQ (normalised ("combFrequency"), 0.0f);

    // Another channel or controller leaves it alone.
    play ({ juce::MidiMessage::controllerEvent (2, 74, 90), juce::MidiMessage::controllerEvent (1, 75, 90) });
    EXPECT_FLOAT_EQ (normalised ("combFrequency"), 0.0f);
}

TEST_F (MidiLearn, ASecondRightClickCancelsAndArmingAnotherKnobRetargets)
{
    rightClick (knob ("combFeedback"));
    rightClick (knob ("combFeedback"));
    EXPECT_EQ (notice(), "MIDI LEARN CANCELLED");
    EXPECT_TRUE (armedParameterID().isEmpty());
    EXPECT_TRUE (midiLearnBadgeText (processor, "combFeedback").isEmpty());

    // Nothing is armed any more, so this message must leave no mapping behind; -1 means the
    // parameter has none.
    play ({ juce::MidiMessage::controllerEvent (3, 20, 64) });
    editor->timerCallback();
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFeedback"), -1);

    rightClick (knob ("combFeedback"));
    // Right-clicking a different knob moves the learn there instead of cancelling it, so the next
    // controller maps the modes knob alone.
    rightClick (*editor->mainPage.resModesKnob);
    EXPECT_EQ (notice(), "MIDI LEARN: move a controller for Resonator Modes");
    EXPECT_EQ (armedParameterID(), "resModes");

    play ({ juce::MidiMessage::controllerEvent (3, 20, 64) });
    editor->timerCallback();
    EXPECT_EQ (processor.midiCc.ccForParameter ("resModes"), 20);
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFeedback"), -1);
    EXPECT_EQ (notice(), "MIDI LEARNED: CC 20 (ch 3)  >  Resonator Modes");
}

TEST_F (MidiLearn, RightClickingAMappedKnobUnlearnsItAndUndoBringsItBack)
{
    rightClick (knob ("combFrequency"));
    play ({ juce::MidiMessage::controllerEvent (1, 74, 10) });
    editor->timerCallback();
    // The rest depends on this mapping: on an unmapped knob the right-click below would arm a
    // learn instead of unlearning.
    ASSERT_EQ (processor.midiCc.ccForParameter ("combFrequency"), 74);

    // Arming another knob first: the unlearn cancels that learn too.
    rightClick (knob ("combMix"));
    rightClick (knob ("combFrequency"));
    EXPECT_EQ (notice(), "MIDI UNLEARNED: Comb Frequency (was CC 74) - UNDO AVAILABLE");
    EXPECT_EQ (undoName(), "Unlearn MIDI: combFrequency");
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), -1);
    EXPECT_TRUE (armedParameterID().isEmpty());

    // Learn and unlearn are separate undo steps. The first undo restores CC 74 and exposes the
    // learn as the next step; the second takes the learn back as well, leaving no mapping.
    editor->topBar.undoRedoButton.onClick();
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), 74);
    EXPECT_EQ (undoName(), "MIDI Learn: combFrequency");

    editor->topBar.undoRedoButton.onClick();
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFrequency"), -1);
}

TEST_F (MidiLearn, PitchBendIsLearntWithItsChannel)
{
    rightClick (knob ("resMix"));
    play ({ juce::MidiMessage::pitchWheel (16, 9000) });
    editor->timerCallback();

    // Pitch bend is stored as number 128, just above the highest controller number, 127, so it
    // shares the lookup with the controllers.
    EXPECT_EQ (processor.midiCc.ccForParameter ("resMix"), 128);
    EXPECT_EQ (notice(), "MIDI LEARNED: Pitch Bend (ch 16)  >  Resonator Mix");
    EXPECT_EQ (midiLearnBadgeText (processor, "resMix"), "PB");

    rightClick (knob ("resMix"));
    EXPECT_EQ (notice(), "MIDI UNLEARNED: Resonator Mix (was Pitch Bend) - UNDO AVAILABLE");
}

TEST_F (MidiLearn, OnlyTheMainPageKnobsLearn)
{
    const auto ids = vellicor::learnableParameterIDs();
    juce::StringArray registered;

    for (auto* control : editor->midiLearnControls)
    {
        auto* k = dynamic_cast<KnobControl*> (control);
        auto* choice = dynamic_cast<ChoiceKnobControl*> (control);
        ASSERT_TRUE (k != nullptr || choice != nullptr);
        registered.add (k != nullptr ? k->paramId : choice->paramId);
        EXPECT_TRUE (k != nullptr ? k->midiLearnable : choice->midiLearnable);
    }

    // Registration order does not matter, so both lists are sorted before comparing. A knob that
    // is missing, extra or registered twice still makes them differ.
    registered.sort (false);
    auto expected = ids;
    expected.sort (false);
    EXPECT_EQ (registered, expected);

    // A modulation-page knob keeps the slider's own right-click.
    auto& lfoRate = *editor->modulationPage.lfoPage.lfoUis[0].rate;
    EXPECT_FALSE (lfoRate.midiLearnable);
    EXPECT_FALSE (static_cast<bool> (lfoRate.slider.onRightClick));
}

// The indices follow the notices: 0 is the Comb Drive prompt, 1 its cancellation, 2 the Comb
// Spread prompt, 3 its cancellation and 4 the Comb Width prompt. Running hide 1 while notice 3 is
// up must change nothing, although both read the same; only hide 3 may take that notice away.
TEST_F (MidiLearn, EachNoticeGetsItsOwnThreeSecondsAndTheArmedPromptStaysUp)
{
    rightClick (knob ("combDrive"));
    runHide (0);
    EXPECT_EQ (notice(), "MIDI LEARN: move a controller for Comb Drive") << "stays while armed";

    rightClick (knob ("combDrive"));
    EXPECT_EQ (notice(), "MIDI LEARN CANCELLED");

    // Two notices within three seconds: the first one's hide leaves the second alone.
    rightClick (knob ("combSpread"));
    rightClick (knob ("combSpread"));
    runHide (1);
    EXPECT_EQ (notice(), "MIDI LEARN CANCELLED");
    runHide (3);
    EXPECT_EQ (notice(), "(hidden)");

    // A hide that comes due after the editor closed does nothing.
    rightClick (knob ("combWidth"));
    editor.reset();
    runHide (4);
}

// No click ends this learn and no collected hide is run, so it is the timer tick alone that has to
// notice that nothing is armed and remove the prompt.
TEST_F (MidiLearn, TheArmedPromptGoesWhenTheLearnEndsElsewhere)
{
    rightClick (knob ("combDamping"));
    ASSERT_EQ (notice(), "MIDI LEARN: move a controller for Comb Damping");

    // A state restore clears any pending learn; the next tick takes the prompt away.
    processor.midiCc.syncFromState();
    editor->timerCallback();
    EXPECT_EQ (notice(), "(hidden)");
    EXPECT_TRUE (midiLearnBadgeText (processor, "combDamping").isEmpty());
}
} // namespace
