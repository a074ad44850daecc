/*
 * Checks that the editor's knobs, combo boxes, modulation rings and source displays agree with the
 * processor's parameters in both directions. Text typed into a readout is delivered synchronously,
 * so the parameter and the reformatted readout can be read at once. A value set with setPlain is
 * looked for on knobs and rings after a timerCallback, which the tests call by hand; a
 * ComboControl follows without it. Choice parameters hold an index, while the controls show the
 * text of the choice.
 */
#include "EditorTestSupport.h"

#include "editor/controls/ParameterText.h"

namespace
{
using namespace vellicor;

class Controls : public vellicor::test::EditorFixture
{
protected:
    void SetUp() override { openEditor(); }

    // Looks through the comb and resonator knobs by parameter id. An id found in neither list
    // gives a master knob: masterMix its own, anything else the output knob, so ids have to be
    // spelled exactly. The modes knob is a different type and is reached directly.
    KnobControl& knob (const juce::String& id)
    {
        for (auto* list : { &editor->mainPage.combKnobs, &editor->mainPage.resonatorKnobs })
            for (auto& k : *list)
                if (k->paramId == id)
                    return *k;

        return id == "masterMix" ? *editor->mainPage.masterMixKnob : *editor->mainPage.masterOutputKnob;
    }

    // Types into the readout and commits the edit, as pressing return does.
    static void type (juce::Label& readout, const juce::String& text)
    {
        // A synchronous notification runs the label's listeners before setText returns. Setting
        // the text the label already holds sends none.
        readout.setText (text, juce::sendNotificationSync);
    }

    // Slots count from zero but destination items from one: item 1 is the target whose result sits
    // at modulatedDisplayValues[0]. The depth is left as it is, since a route is enough for a
    // ring.
    void routeSlot (int slot, int destinationItem, bool enabled = true)
    {
        setPlain (vellicor::modID (slot, "Enabled"), enabled ? 1.0f : 0.0f);
        setPlain (vellicor::modID (slot, "Source"), 1.0f);
        setPlain (vellicor::modID (slot, "Destination"), (float) destinationItem);
    }
};

TEST_F (Controls, FrequencyKnobsTakeHertzAndNoteNames)
{
    auto& frequency = knob ("combFrequency");

    // A note without an octave is read in octave 0, so A is 27.5 Hz. C-1 is about 8.18 Hz and 5 is
    // lower still, so both end at the knob's minimum of 22; 30000 ends at 20000.
    const std::pair<const char*, float> cases[] {
        { "g2", 97.9989f },   { "A", 27.5f },      { "Bb3", 233.0819f }, { "A4+50c", 452.893f }, { "440 Hz", 440.0f },
        { "C-1", 22.0f },     { "30000", 20000.0f }, { "5", 22.0f },     { "1000", 1000.0f },
    };

    for (const auto& [text, hertz] : cases)
    {
        type (frequency.readout, text);
        EXPECT_NEAR (plain ("combFrequency"), hertz, 0.01f) << text;
        // The readout has to show the stored value, not the typed text: 5 comes back as 22.0 Hz.
        EXPECT_EQ (frequency.readout.getText(), formatKnobValue (plain ("combFrequency"), " Hz", false)) << text;
    }

    // Rejected text leaves the value alone and puts the formatted value back.
    setPlain ("combFrequency", 440.0f);
    for (const auto* text : { "A4+", "A4x", "abc", "" })
    {
        type (frequency.readout, text);
        EXPECT_FLOAT_EQ (plain ("combFrequency"), 440.0f) << text;
        EXPECT_EQ (frequency.readout.getText(), "440.0 Hz") << text;
    }
}

TEST_F (Controls, OtherKnobsTakeNumbersAndClampThem)
{
    auto& feedback = knob ("combFeedback");

    // The unit is ignored rather than converted, so -3 dB on this percent knob means -3. 200 and
    // -120 fall outside the range and stop at 98 and -98.
    for (const auto& [text, value] : { std::pair { "-3 dB", -3.0f }, { "50%", 50.0f }, { "200", 98.0f }, { " -120 ", -98.0f } })
    {
        type (feedback.readout, text);
        EXPECT_NEAR (plain ("combFeedback"), value, 1.0e-4f) << text;
    }

    type (feedback.readout, "G2"); // note names mean nothing here
    EXPECT_NEAR (plain ("combFeedback"), -98.0f, 1.0e-4f);
    EXPECT_EQ (feedback.readout.getText(), "-98.0 %");
}

TEST_F (Controls, ReadoutsFollowTheParameterAndTheDisplayMode)
{
    setPlain ("combFrequency", 440.0f);
    setPlain ("resDecay", 4.0f);
    setPlain ("masterOutput", -6.5f);
    editor->timerCallback();

    EXPECT_EQ (knob ("combFrequency").readout.getText(), "440.0 Hz");
    EXPECT_EQ (knob ("resDecay").readout.getText(), "4.00 s");
    EXPECT_EQ (knob ("masterOutput").readout.getText(), "-6.50 dB");
    EXPECT_EQ (knob ("combFine").readout.getText(), "0.00 ct");
    EXPECT_EQ (knob ("combHighCut").readout.getText(), "18000 Hz");

    setPlain ("frequencyDisplay", 1.0f);
    editor->timerCallback();
    // Parameter value 1 is item id 2, because JUCE keeps id 0 for no selection.
    EXPECT_EQ (editor->topBar.frequencyDisplayBox.getSelectedId(), 2);
    EXPECT_EQ (knob ("combFrequency").readout.getText(), "A4+0c");
    EXPECT_EQ (knob ("resFrequency").readout.getText(), "A3+0c");
    EXPECT_EQ (knob ("combHighCut").readout.getText(), "18000 Hz"); // only the tuning knobs show notes

    // Note names stay accepted in either mode.
    type (knob ("resFrequency").readout, "C5");
    // C5 is three semitones above A4: 440 * 2^(3/12) = 523.2511 Hz.
    EXPECT_NEAR (plain ("resFrequency"), 523.2511f, 0.01f);
    EXPECT_EQ (knob ("resFrequency").readout.getText(), "C5+0c");

    setPlain ("frequencyDisplay", 0.0f);
    editor->timerCallback();
    EXPECT_EQ (knob ("combFrequency").readout.getText(), "440.0 Hz");
}

TEST_F (Controls, ReadoutIsLeftAloneWhileTheUserTypes)
{
    auto& frequency = knob ("combFrequency");
    frequency.readout.showEditor();
    ASSERT_TRUE (frequency.readout.isBeingEdited());

    setPlain ("combFrequency", 1000.0f);
    editor->timerCallback();
    ASSERT_NE (frequency.readout.getCurrentTextEditor(), nullptr);
    // getText gives the label's committed text, not the open editor's, so this shows that the tick
    // wrote nothing into the label.
    EXPECT_EQ (frequency.readout.getText(), "220.0 Hz");

    // Passing true throws away the text in the open editor, so the 1000 Hz set above survives and
    // the next tick can show it.
    frequency.readout.hideEditor (true);
    editor->timerCallback();
    EXPECT_EQ (frequency.readout.getText(), formatKnobValue (plain ("combFrequency"), " Hz", false));
    EXPECT_NE (frequency.readout.getText(), "220.0 Hz");
}

TEST_F (Controls, ModesKnobStepsThroughItsChoices)
{
    auto& modes = *editor->mainPage.resModesKnob;
    EXPECT_EQ (modes.readout.getText(), "4");

    type (modes.readout, "6");
    // The parameter stores the position in the list 1, 2, 3, 4, 6, 8, so typing 6 stores 4 and
    // typing 8.0 stores 5.
    EXPECT_FLOAT_EQ (plain ("resModes"), 4.0f);
    EXPECT_EQ (modes.readout.getText(), "6");

    type (modes.readout, "8.0");
    EXPECT_FLOAT_EQ (plain ("resModes"), 5.0f);

    // 5 is a valid position but not one of the choices, so it is refused instead of being taken as
    // an index or rounded to 4 or 6.
    for (const auto* text : { "5", "x", "" })
    {
        type (modes.readout, text);
        EXPECT_FLOAT_EQ (plain ("resModes"), 5.0f) << text;
        EXPECT_EQ (modes.readout.getText(), "8") << text;
    }

    setPlain ("resModes", 0.0f);
    editor->timerCallback();
    EXPECT_EQ (modes.readout.getText(), "1");
}

TEST_F (Controls, OrderedComboListsTheDisplayOrderButStoresItemIndices)
{
    ComboControl combo (processor, "lfo1Wave", "SHAPE", lfoWaveNames(), { 2, 0, 1, 9, -1 });
    auto& box = combo.comboBox;

    ASSERT_EQ (box.getNumItems(), 3); // indices outside the list are not offered
    EXPECT_EQ (box.getItemText (0), "Saw Up");
    EXPECT_EQ (box.getItemText (1), "Sine");
    EXPECT_EQ (box.getItemText (2), "Triangle");
    // Ids are the item's index plus one, whatever its row: Sine has index 0 and so id 1, although
    // it stands in the second row.
    EXPECT_EQ (box.getSelectedId(), 1); // the default "Sine"

    // The first row holds item 2, so choosing it has to store 2 and not the row number.
    box.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain ("lfo1Wave"), 2.0f);

    setPlain ("lfo1Wave", 1.0f);
    EXPECT_EQ (box.getText(), "Triangle");
    EXPECT_FLOAT_EQ (plain ("lfo1Wave"), 1.0f); // showing the value did not write it back

    ComboControl plainOrder (processor, "lfo1Wave", "SHAPE", lfoWaveNames());
    EXPECT_EQ (plainOrder.comboBox.getNumItems(), 7);
    EXPECT_EQ (plainOrder.comboBox.getText(), "Triangle");
}

TEST_F (Controls, RingAppearsWithARouteAndFollowsTheMatrix)
{
    auto& frequency = knob ("combFrequency");
    auto& resonance = knob ("combResonance");
    editor->timerCallback();
    EXPECT_FALSE (frequency.ringVisible);

    routeSlot (3, 1); // Comb Frequency
    editor->timerCallback();
    EXPECT_TRUE (frequency.ringVisible);
    EXPECT_FALSE (resonance.ringVisible);
    // Ring values are normalised like the parameter's own 0 to 1 value, not in hertz.
    EXPECT_FLOAT_EQ (frequency.ringBaseValue, frequency.parameter->getValue());

    // Without a published matrix result the ring ends at the parameter's own value.
    processor.modulation.modulatedDisplayValues[0].store (-1.0f);
    editor->timerCallback();
    EXPECT_FLOAT_EQ (frequency.ringModulatedValue, frequency.ringBaseValue);

    processor.modulation.modulatedDisplayValues[0].store (0.8f);
    routeSlot (7, 1); // a second route to the same knob still draws one ring
    editor->timerCallback();
    EXPECT_FLOAT_EQ (frequency.ringModulatedValue, 0.8f);

    // Slot 7 still routes here, so switching slot 3 off must not take the ring away.
    routeSlot (3, 1, false);
    editor->timerCallback();
    EXPECT_TRUE (frequency.ringVisible);

    routeSlot (7, 23); // moved to Comb Resonance, the last destination item
    editor->timerCallback();
    EXPECT_FALSE (frequency.ringVisible);
    EXPECT_TRUE (resonance.ringVisible);

    setPlain (vellicor::modID (7, "Enabled"), 0.0f);
    editor->timerCallback();
    EXPECT_FALSE (resonance.ringVisible);
}

TEST_F (Controls, MasterKnobsUseTheMasterStyle)
{
    EXPECT_EQ (editor->mainPage.masterMixKnob->slider.getComponentID(), "MasterKnob");
    EXPECT_EQ (editor->mainPage.masterOutputKnob->slider.getComponentID(), "MasterKnob");
    EXPECT_EQ (knob ("combMix").slider.getComponentID(), "");
    EXPECT_EQ (editor->topBar.frequencyDisplayBox.getComponentID(), "FrequencyDisplayMode");
    EXPECT_EQ (editor->topBar.limiterModeBox.getComponentID(), "LimiterMode");
    EXPECT_EQ (editor->topBar.limiterModeBox.getNumItems(), 6);
    EXPECT_EQ (editor->topBar.limiterModeBox.getText(), "Transparent");
}

TEST_F (Controls, HelpTextAddsTheLearnHintOnlyToLearnableKnobs)
{
    auto& rate = *editor->modulationPage.lfoPage.lfoUis[0].rate;
    ASSERT_FALSE (rate.midiLearnable);
    rate.setHelpText ("LFO RATE: speed.");
    EXPECT_EQ (rate.slider.getTooltip(), "LFO RATE: speed.");

    auto& mix = knob ("combMix");
    ASSERT_TRUE (mix.midiLearnable);
    mix.setHelpText ("COMB MIX: wet and dry.");
    EXPECT_TRUE (mix.readout.getTooltip().endsWith ("right-click a mapped knob to unlearn)."));
    EXPECT_TRUE (mix.nameLabel.getTooltip().startsWith ("COMB MIX: wet and dry. Right-click: MIDI Learn"));

    mix.setHelpText ({});
    EXPECT_EQ (mix.slider.getTooltip(), "");
}

TEST_F (Controls, SourceDisplaysBindToTheirSourcesAndScroll)
{
    processor.modulation.sourceValues[0].store (0.5f);
    // 3.0 lies beyond the display's range; its history is expected to hold 1.0.
    processor.modulation.sourceValues[5].store (3.0f);
    editor->timerCallback();

    EXPECT_EQ (editor->modulationPage.sourceDisplays[0].label, "LFO1");
    EXPECT_EQ (editor->modulationPage.sourceDisplays[3].label, "LFO4");
    EXPECT_EQ (editor->modulationPage.sourceDisplays[4].label, "W1");
    EXPECT_EQ (editor->modulationPage.sourceDisplays[7].label, "W4");
    EXPECT_EQ (editor->modulationPage.sourceDisplays[5].sourceIndex, 5);
    EXPECT_FLOAT_EQ (editor->modulationPage.sourceDisplays[0].history.back(), 0.5f);
    EXPECT_FLOAT_EQ (editor->modulationPage.sourceDisplays[5].history.back(), 1.0f);

    processor.modulation.sourceValues[0].store (-0.25f);
    editor->timerCallback();
    const auto& history = editor->modulationPage.sourceDisplays[0].history;
    // A tick adds one entry at the back, so the earlier 0.5 is now the one before last.
    EXPECT_FLOAT_EQ (history[history.size() - 2], 0.5f);
    EXPECT_FLOAT_EQ (history.back(), -0.25f);
}
} // namespace
