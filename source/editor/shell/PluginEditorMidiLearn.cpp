#include "editor/shell/PluginEditor.h"

// MIDI learn on the main-page knobs. The engine runs the learn; the editor forwards a right-click
// on a learnable knob to it, asks it on every tick to store what the audio thread captured, shows
// the notice each call returns and keeps the knob badges and the learn halo current. A captured
// controller therefore becomes a mapping within one tick.

namespace
{
constexpr int noticeHideDelayMs = 3000;
constexpr int noticeHeight = 26;
} // namespace

void VellicorAudioProcessorEditor::setUpMidiLearn()
{
    midiLearnNotice.setInterceptsMouseClicks (false, false);
    midiLearnNotice.setJustificationType (juce::Justification::centred);
    midiLearnNotice.setColour (juce::Label::backgroundColourId, juce::Colour (0xEE0B0B10));
    midiLearnNotice.setColour (juce::Label::textColourId, juce::Colour (0xFFFF63B1));
    midiLearnNotice.setColour (juce::Label::outlineColourId, juce::Colour (0xFFFF2D96));
    midiLearnNotice.setFont (juce::Font (12.0f, juce::Font::bold));
    addChildComponent (midiLearnNotice);

    // Over the pages, under the preset browser and the About page.
    addChildComponent (learnHalo, getIndexOfChildComponent (&presetBrowser));

    const auto enrol = [this] (vellicor::LabelledKnob& control)
    {
        if (audioProcessor.midiCc.learnableIndexOf (control.paramId) < 0)
            return false;

        control.midiLearnable = true;
        control.slider.onRightClick = [this, &control] { handleMidiLearnRequest (control.paramId, control); };
        control.resized(); // a learnable knob keeps room for its overlay
        midiLearnControls.push_back (&control);
        return true;
    };

    // Depth first in child order, so the controls are registered in the order they are shown.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* knob = dynamic_cast<vellicor::LabelledKnob*> (child); knob != nullptr && enrol (*knob))
                continue;

            visit (*child);
        }
    };
    visit (*this);

    lastMappingGeneration = audioProcessor.midiCc.generation.load();
}

void VellicorAudioProcessorEditor::handleMidiLearnRequest (const juce::String& paramId, juce::Component& source)
{
    showMidiLearnNotice (audioProcessor.midiCc.learn.request (paramId), &source);
    updateMidiLearnVisuals();
}

void VellicorAudioProcessorEditor::updateMidiLearnVisuals()
{
    if (const auto stored = audioProcessor.midiCc.learn.storeCapture(); stored.kind != vellicor::MidiLearnOutcome::Kind::nothing)
        showMidiLearnNotice (stored, noticeSource.getComponent());

    const auto learning = audioProcessor.midiCc.learn.armedParameterID();
    const int generation = audioProcessor.midiCc.generation.load();

    // Placed on every tick: the knob being learnt may have moved with its card or left the page.
    const juce::Component* learntFace = nullptr;
    if (learning.isNotEmpty())
    {
        for (auto* control : midiLearnControls)
        {
            if (const auto* knob = dynamic_cast<vellicor::LabelledKnob*> (control); knob != nullptr && knob->paramId == learning)
            {
                learntFace = &knob->slider;
                break;
            }
        }
    }
    learnHalo.surround (learntFace);

    if (learning != lastLearningId || generation != lastMappingGeneration)
    {
        lastLearningId = learning;
        lastMappingGeneration = generation;

        for (auto* control : midiLearnControls)
            control->repaint();

        // The "move a controller" prompt belongs to the armed learn; other notices time out.
        if (learning.isEmpty() && midiLearnNotice.isVisible() && showingArmedPrompt)
            midiLearnNotice.setVisible (false);
    }

    // The pulse is animated by repainting only the halo.
    if (learnHalo.isVisible())
        learnHalo.repaint();
}

void VellicorAudioProcessorEditor::showMidiLearnNotice (const vellicor::MidiLearnOutcome& outcome, juce::Component* source)
{
    const auto& text = outcome.notice;
    noticeSource = source;
    showingArmedPrompt = outcome.kind == vellicor::MidiLearnOutcome::Kind::armed;
    midiLearnNotice.setText (text, juce::dontSendNotification);

    const int width = juce::jmin (juce::roundToInt (midiLearnNotice.getFont().getStringWidthFloat (text)) + 28,
                                  getWidth() - 8);
    const auto anchor = source != nullptr ? getLocalArea (source, source->getLocalBounds())
                                          : juce::Rectangle<int> (getWidth() / 2, getHeight() / 2, 0, 0);

    const int x = juce::jlimit (4, juce::jmax (getWidth() - width, 8) - 4, anchor.getCentreX() - width / 2);
    const int y = anchor.getBottom() < 2 ? 4 : juce::jmin (anchor.getBottom() + 2, juce::jmax (getHeight(), 34) - 30);

    midiLearnNotice.setBounds (x, y, width, noticeHeight);
    midiLearnNotice.toFront (false);
    midiLearnNotice.setVisible (true);

    const int serial = ++noticeSerial;
    callAfterDelay (noticeHideDelayMs, [editor = juce::Component::SafePointer<VellicorAudioProcessorEditor> (this), serial]
    {
        if (editor != nullptr && editor->noticeSerial == serial
            && editor->audioProcessor.midiCc.learn.armedParameterID().isEmpty())
            editor->midiLearnNotice.setVisible (false);
    });
}
