#include "EditorTestSupport.h"

#include "editor/layout/EditorGeometry.h"
#include "preview/EditorPreview.h"

#include <cmath>

// The key-tracking controls of the MAIN page: a KEY switch on each card, the shared glide, bend
// range, transpose and priority controls, the resonator's CHORD switch, and the frequency readout
// of a stage that plays MIDI notes; and the resonator's drive-quality switch, which shares the card
// headers with them.

namespace
{
using namespace vellicor;
using vellicor::test::leftButton;
using vellicor::test::rightButton;

class KeyTrackingEditor : public vellicor::test::EditorFixture
{
protected:
    // One block with a held note, as a host sends it; the note stays held afterwards.
    void playNote (int note)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        juce::AudioBuffer<float> silence (2, harness.blockSize);
        silence.clear();
        harness.processBlock (silence, midi);
        editor->timerCallback();
    }

    juce::String combReadout() const { return editor->mainPage.combKnobs.front()->readout.getText(); }
    juce::String resonatorReadout() const { return editor->mainPage.resonatorKnobs.front()->readout.getText(); }

    // Each card's title as drawn: centred in the header in the card's title font.
    juce::Rectangle<int> titleArea (const EffectCard& card) const
    {
        const int width = juce::roundToInt (juce::Font (21.0f, juce::Font::bold).getStringWidthFloat (card.title));
        const auto header = boundsInEditor (card).withHeight (EffectCard::headerHeight);
        return header.withSizeKeepingCentre (width, header.getHeight());
    }
};

TEST_F (KeyTrackingEditor, HeaderSwitchesFollowTheLeftButtonOnly)
{
    openEditor();
    setPlain ("combFrequency", 1000.0f);
    setPlain ("resFrequency", 1000.0f);

    struct SwitchCase
    {
        juce::Button* button;
        const char* id;
        const char* text;
    };

    // Drive quality is a two-item choice: the switch is on at its second item, "Clean", the default.
    auto& page = editor->mainPage;
    ASSERT_NE (page.resonatorCard.driveQualityButton, nullptr);
    ASSERT_NE (page.resonatorCard.chordButton, nullptr);
    EXPECT_EQ (page.combCard.driveQualityButton, nullptr);
    EXPECT_EQ (page.combCard.chordButton, nullptr);
    const SwitchCase cases[] { { &page.combCard.keyButton, "combKeyTrack", "KEY" },
                               { &page.resonatorCard.keyButton, "resKeyTrack", "KEY" },
                               { page.resonatorCard.driveQualityButton.get(), "driveQuality", "CLEAN" },
                               { page.resonatorCard.chordButton.get(), "resChord", "CHORD" } };

    for (const auto& c : cases)
    {
        auto& button = *c.button;
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        const float initial = plain (c.id);
        EXPECT_EQ (button.getButtonText(), c.text);
        EXPECT_EQ (button.getToggleState(), initial == 1.0f) << c.id;

        vellicor::test::clickOn (button, centre, rightButton);
        EXPECT_EQ (plain (c.id), initial) << c.id << ": a right-click switches nothing";

        vellicor::test::clickOn (button, centre, leftButton);
        EXPECT_EQ (plain (c.id), 1.0f - initial) << c.id;
        EXPECT_EQ (button.getToggleState(), initial != 1.0f) << c.id;

        for (const float value : { 1.0f, 0.0f, 1.0f })
        {
            setPlain (c.id, value);
            EXPECT_EQ (button.getToggleState(), value == 1.0f) << c.id << " follows its parameter";
        }
    }

    for (const char* id : { "combFrequency", "resFrequency" })
        EXPECT_NEAR (plain (id), 1000.0f, 0.5f) << id << ": the right-clicks restored no stage to Init behind the switch";
}

TEST_F (KeyTrackingEditor, BarsSetTheirParametersAndShowWholeValues)
{
    openEditor();

    struct BarCase
    {
        HeaderValueControl* control;
        const char* id;
        double value;
        const char* caption;
        const char* text;
    };

    auto& page = editor->mainPage;
    const BarCase cases[] { { &page.keyGlideControl, "keyGlide", 250.0, "GLIDE", "250 ms" },
                            { &page.keyBendRangeControl, "keyBendRange", 12.0, "BEND", "12 st" },
                            { &page.keyTransposeControl, "keyTranspose", 7.0, "TRANSPOSE", "+7 st" },
                            { &page.keyTransposeControl, "keyTranspose", -12.0, "TRANSPOSE", "-12 st" } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.control->caption.getText(), c.caption);

        c.control->bar.setValue (c.value, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (plain (c.id), (float) c.value) << c.id;
        EXPECT_EQ (c.control->bar.getTextFromValue (c.control->bar.getValue()), c.text) << c.id;

        // A drag to the right raises the value; a double-click restores the default.
        setPlain (c.id, (float) c.control->bar.getMinimum());
        auto& bar = c.control->bar;
        vellicor::test::clickOn (bar, { 2.0f, 10.0f }, leftButton, juce::Point<float> ((float) bar.getWidth() - 2.0f, 10.0f));
        EXPECT_GT (plain (c.id), (float) bar.getMinimum()) << c.id;

        bar.setValue (bar.getDoubleClickReturnValue(), juce::sendNotificationSync);
        const auto* parameter = processor.parameters.getParameter (c.id);
        EXPECT_FLOAT_EQ (plain (c.id), parameter->convertFrom0to1 (parameter->getDefaultValue())) << c.id;
    }
}

// The priority box lists the three rules in the parameter's order and follows it both ways.
TEST_F (KeyTrackingEditor, PriorityBoxSetsItsParameter)
{
    openEditor();
    auto& control = editor->mainPage.keyPriorityControl;
    EXPECT_EQ (control.label.getText(), "PRIORITY");
    ASSERT_EQ (control.comboBox.getNumItems(), 3);
    EXPECT_EQ (control.comboBox.getText(), "Last");

    const std::pair<int, const char*> items[] { { 1, "Lowest" }, { 2, "Highest" }, { 0, "Last" } };
    for (const auto& [index, text] : items)
    {
        control.comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
        EXPECT_EQ (plain ("keyPriority"), (float) index) << text;
        EXPECT_EQ (control.comboBox.getItemText (index), text);
    }

    setPlain ("keyPriority", 2.0f);
    EXPECT_EQ (control.comboBox.getText(), "Highest");
}

// Glide, bend and transpose stay in the right-hand card's header at every size and in both orders,
// clear of its title; each KEY switch stays left of its own card's title, and the resonator's
// drive-quality and chord switches between its KEY switch and its title, clear of the bars. The
// priority box sits in the left-hand card's header, right of its title.
TEST_F (KeyTrackingEditor, HeaderControlsStayClearOfTheTitles)
{
    const std::pair<int, int> sizes[] { { 1200, 560 }, { 1200, 620 }, { 1500, 900 }, { 1800, 1100 } };

    for (const auto& [width, height] : sizes)
        for (const float order : { 0.0f, 1.0f })
        {
            openEditor (width, height);
            setPlain ("effectOrder", order);
            editor->timerCallback();

            const auto where = juce::String (width) + "x" + juce::String (height) + " order " + juce::String (order);
            auto& rightCard = order == 0.0f ? editor->mainPage.resonatorCard : editor->mainPage.combCard;
            const auto header = boundsInEditor (rightCard).withHeight (EffectCard::headerHeight);

            for (auto* control : { &editor->mainPage.keyGlideControl, &editor->mainPage.keyBendRangeControl,
                                   &editor->mainPage.keyTransposeControl })
            {
                const auto bounds = boundsInEditor (*control);
                EXPECT_TRUE (header.contains (bounds)) << where;
                EXPECT_GT (bounds.getX(), titleArea (rightCard).getRight()) << where;
                EXPECT_TRUE (control->isVisible()) << where;
            }

            for (auto* card : { &editor->mainPage.combCard, &editor->mainPage.resonatorCard })
            {
                const auto key = boundsInEditor (card->keyButton);
                EXPECT_TRUE (boundsInEditor (*card).withHeight (EffectCard::headerHeight).contains (key)) << where;
                EXPECT_LT (key.getRight(), titleArea (*card).getX()) << where;
            }

            auto& resonatorCard = editor->mainPage.resonatorCard;
            const auto quality = boundsInEditor (*resonatorCard.driveQualityButton);
            const auto chord = boundsInEditor (*resonatorCard.chordButton);
            const auto resonatorHeader = boundsInEditor (resonatorCard).withHeight (EffectCard::headerHeight);
            EXPECT_EQ (quality, geometry::resonatorDriveQualityButton() + boundsInEditor (resonatorCard).getPosition()) << where;
            EXPECT_EQ (chord, geometry::resonatorChordButton() + boundsInEditor (resonatorCard).getPosition()) << where;
            EXPECT_TRUE (resonatorHeader.contains (quality)) << where;
            EXPECT_TRUE (resonatorHeader.contains (chord)) << where;
            EXPECT_GT (quality.getX(), boundsInEditor (resonatorCard.keyButton).getRight()) << where;
            EXPECT_GT (chord.getX(), quality.getRight()) << where;
            EXPECT_LT (chord.getRight(), titleArea (resonatorCard).getX()) << where;

            auto& leftCard = order == 0.0f ? editor->mainPage.combCard : editor->mainPage.resonatorCard;
            const auto priority = boundsInEditor (editor->mainPage.keyPriorityControl);
            EXPECT_TRUE (boundsInEditor (leftCard).withHeight (EffectCard::headerHeight).contains (priority)) << where;
            EXPECT_GT (priority.getX(), titleArea (leftCard).getRight()) << where;
            EXPECT_TRUE (editor->mainPage.keyPriorityControl.isVisible()) << where;

            for (auto* bar : { &editor->mainPage.keyGlideControl, &editor->mainPage.keyBendRangeControl,
                               &editor->mainPage.keyTransposeControl })
                for (const auto& own : { quality, chord })
                    EXPECT_FALSE (own.intersects (boundsInEditor (*bar))) << where;
        }
}

TEST_F (KeyTrackingEditor, FrequencyReadoutShowsTheTrackedPitch)
{
    openEditor();
    editor->timerCallback();
    EXPECT_EQ (combReadout(), "220.0 Hz");

    setPlain ("combKeyTrack", 1.0f);
    playNote (69);
    EXPECT_EQ (combReadout(), "440.0 Hz");
    EXPECT_EQ (resonatorReadout(), "220.0 Hz") << "a stage without tracking shows its own knob";
    EXPECT_FLOAT_EQ (plain ("combFrequency"), 220.0f) << "tracking leaves the knob's parameter alone";
    EXPECT_TRUE (editor->mainPage.combKnobs.front()->ringVisible) << "the ring shows the played pitch without a matrix route";
    EXPECT_FALSE (editor->mainPage.resonatorKnobs.front()->ringVisible);

    setPlain ("frequencyDisplay", 1.0f);
    editor->timerCallback();
    EXPECT_EQ (combReadout(), "A4+0c");

    setPlain ("combKeyTrack", 0.0f);
    setPlain ("resKeyTrack", 1.0f);
    setPlain ("keyTranspose", -12.0f);
    playNote (60);
    EXPECT_EQ (combReadout(), "A3+0c") << "with tracking off the comb's knob speaks again";
    EXPECT_FALSE (editor->mainPage.combKnobs.front()->ringVisible);
    EXPECT_TRUE (resonatorReadout().startsWith ("C3")) << resonatorReadout();
}

// While the resonator rings a chord its readout names the notes, or the lowest and the count of the
// others where the names do not fit, and its ring shows the lowest note; a single held note, or
// chord off, reads as a pitch again.
TEST_F (KeyTrackingEditor, FrequencyReadoutNamesTheSoundingChord)
{
    openEditor();
    setPlain ("resKeyTrack", 1.0f);
    setPlain ("resChord", 1.0f);
    setPlain ("resModes", 5.0f); // eight modes

    playNote (52);
    EXPECT_EQ (resonatorReadout(), "164.8 Hz") << "one note is a pitch";

    playNote (48);
    playNote (55);
    EXPECT_EQ (resonatorReadout(), "C3 E3 G3");

    const auto& knob = *editor->mainPage.resonatorKnobs.front();
    const auto* frequency = processor.parameters.getParameter ("resFrequency");
    EXPECT_TRUE (knob.ringVisible);
    EXPECT_NEAR (knob.ringModulatedValue, frequency->convertTo0to1 (130.81f), 1.0e-3f) << "the ring sits at C3, not at G3";

    const auto image = preview::render (*editor);
    EXPECT_TRUE (preview::writePng (image, vellicor::test::testOutputFolder().getChildFile ("main-chord-1200x620.png")));

    for (const int note : { 59, 62, 65 })
        playNote (note);
    EXPECT_EQ (resonatorReadout(), "C3 +5") << "six names do not fit";

    setPlain ("frequencyDisplay", 1.0f);
    editor->timerCallback();
    EXPECT_EQ (resonatorReadout(), "C3 +5") << "a chord reads as notes in either frequency display";

    setPlain ("resChord", 0.0f);
    playNote (67);
    EXPECT_EQ (resonatorReadout(), "G4+0c") << "chord off: the last note as a pitch";
}

// Pictures for people to look at: both stages tracking a held note, in either order and size.
TEST_F (KeyTrackingEditor, Screenshots)
{
    const std::tuple<int, int, float, const char*> shots[] {
        { 1200, 620, 0.0f, "main-key-tracking-1200x620.png" },
        { 1800, 1100, 1.0f, "main-key-tracking-1800x1100-resonator-first.png" } };

    for (const auto& [width, height, order, name] : shots)
    {
        openEditor (width, height);
        setPlain ("effectOrder", order);
        setPlain ("combKeyTrack", 1.0f);
        setPlain ("resKeyTrack", 1.0f);
        setPlain ("keyGlide", 120.0f);
        setPlain ("keyTranspose", -12.0f);
        playNote (64);
        runWithAudio (1.0);

        EXPECT_TRUE (editor->mainPage.combCard.keyButton.getToggleState());
        EXPECT_EQ (combReadout(), "164.8 Hz") << "E3 with the note an octave down";

        const auto image = preview::render (*editor);
        EXPECT_TRUE (preview::writePng (image, vellicor::test::testOutputFolder().getChildFile (name)));
    }
}
} // namespace
