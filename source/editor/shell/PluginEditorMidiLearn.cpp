#include "editor/shell/PluginEditor.h"

#include "editor/controls/MidiLearnOverlay.h"

// MIDI learn on the main-page knobs. A right-click on a learnable knob hands the processor a slot
// to fill; the audio thread fills it from the next controller or pitch bend and returns what it
// captured, and the next tick of the editor's timer stores that as a mapping. The editor only
// polls, so a captured controller becomes a mapping within one tick.

namespace
{
constexpr int noticeHideDelayMs = 3000;
constexpr int noticeHeight = 26;

// The name the notices use: the parameter's display name, or its ID when the state lacks it.
juce::String learnDisplayName (const VellicorAudioProcessor& processor, const juce::String& paramId)
{
    if (const auto* parameter = processor.parameters.getParameter (paramId))
        return parameter->getName (64);

    return paramId;
}

int learnableIndexOf (const VellicorAudioProcessor& processor, const juce::String& paramId)
{
    const auto& learnable = processor.midiCc.learnableParameters;

    for (size_t i = 0; i < learnable.size(); ++i)
        if (learnable[i] != nullptr && learnable[i]->paramID == paramId)
            return (int) i;

    return -1;
}

bool slotTargets (uint64_t word, int learnableIndex)
{
    return OrloMidiCc::targetField (word) == learnableIndex + 1 && OrloMidiCc::controllerField (word) != 0;
}

// The slot a new learn for this parameter fills: the one already aimed at it, else the first free
// one, else none.
int slotForLearn (const VellicorAudioProcessor& processor, int learnableIndex)
{
    const auto& slots = processor.midiCc.slots;

    for (size_t k = 0; k < slots.size(); ++k)
        if (OrloMidiCc::targetField (slots[k].load()) == learnableIndex + 1)
            return (int) k;

    for (size_t k = 0; k < slots.size(); ++k)
        if (OrloMidiCc::targetField (slots[k].load()) == 0)
            return (int) k;

    return -1;
}

void disarmLearn (VellicorAudioProcessor& processor)
{
    processor.midiCc.learnTarget.store (-1);
    processor.midiCc.learnSlot.store (-1);
    processor.midiCc.learnResult.store (-1);
}

constexpr const char* mapFullText = "MIDI MAP FULL / CONTROL UNAVAILABLE";
constexpr const char* armedPrefix = "MIDI LEARN:"; // the prompt shown while a learn is armed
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

    const auto ids = vellicor::learnableParameterIDs();

    const auto enrol = [this, &ids] (vellicor::LabelledKnob& control)
    {
        if (! ids.contains (control.paramId))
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

    lastMappingGeneration = processor.midiCc.generation.load();
}

void VellicorAudioProcessorEditor::handleMidiLearnRequest (const juce::String& paramId, juce::Component& source)
{
    const auto name = learnDisplayName (processor, paramId);
    const int current = processor.midiCc.ccForParameter (paramId);
    const int index = learnableIndexOf (processor, paramId);

    const auto finish = [this, &source] (const juce::String& text)
    {
        showMidiLearnNotice (text, &source);
        updateMidiLearnVisuals();
    };

    if (index < 0)
    {
        finish (mapFullText);
        return;
    }

    // A right-click on a mapped knob removes its mapping, whatever else was going on.
    const auto isMapped = [index] (const std::atomic<uint64_t>& slot) { return slotTargets (slot.load(), index); };

    if (std::any_of (processor.midiCc.slots.begin(), processor.midiCc.slots.end(), isMapped))
    {
        disarmLearn (processor);
        processor.undoManager.beginNewTransaction ("Unlearn MIDI: " + paramId);

        for (size_t k = 0; k < processor.midiCc.slots.size(); ++k)
            if (isMapped (processor.midiCc.slots[k]))
                processor.midiCc.setSlot ((int) k, { -1, 0, -1, false, true });

        finish ("MIDI UNLEARNED: " + name + " (was " + vellicor::describeMidiController (current, 0)
                + ") - UNDO AVAILABLE");
        return;
    }

    const int slot = slotForLearn (processor, index);

    if (slot == processor.midiCc.learnSlot.load() && index == processor.midiCc.learnTarget.load())
    {
        disarmLearn (processor);
        finish ("MIDI LEARN CANCELLED");
        return;
    }

    // Arming another knob while one is armed simply re-targets the learn. The target goes first:
    // the audio thread only captures once a slot is armed, and the capture is read with the target.
    processor.midiCc.learnResult.store (-1);
    processor.midiCc.learnTarget.store (index);
    processor.midiCc.learnSlot.store (slot);

    finish (slot >= 0 ? juce::String (armedPrefix) + " move a controller for " + name : juce::String (mapFullText));
}

void VellicorAudioProcessorEditor::updateMidiLearnVisuals()
{
    const int result = processor.midiCc.learnResult.exchange (-1);
    const int target = processor.midiCc.learnTarget.load();

    if (result >= 0 && juce::isPositiveAndBelow (target, (int) processor.midiCc.learnableParameters.size()))
    {
        const int slot = OrloMidiCc::learnResultSlot (result);
        const int channel = OrloMidiCc::learnResultChannel (result);
        const int cc = OrloMidiCc::learnResultController (result);

        // A relearnt slot keeps its invert and soft-takeover choices.
        bool invert = false;
        bool pickup = true;

        if (juce::isPositiveAndBelow (slot, (int) processor.midiCc.slots.size()))
        {
            const auto word = processor.midiCc.slots[(size_t) slot].load();
            invert = OrloMidiCc::invertField (word);
            pickup = OrloMidiCc::pickupField (word);
        }

        const auto* parameter = processor.midiCc.learnableParameters[(size_t) target];
        const auto id = parameter != nullptr ? parameter->paramID : juce::String();
        processor.midiCc.learnTarget.store (-1);

        processor.undoManager.beginNewTransaction ("MIDI Learn: " + id);
        processor.midiCc.setSlot (slot, { cc, channel, target, invert, pickup });

        showMidiLearnNotice ("MIDI LEARNED: " + vellicor::describeMidiController (cc, channel) + "  >  "
                                 + learnDisplayName (processor, id),
                             noticeSource.getComponent());
    }

    const auto learning = vellicor::armedLearnParameterId (processor);
    const int generation = processor.midiCc.generation.load();

    if (learning != lastLearningId || generation != lastMappingGeneration)
    {
        lastLearningId = learning;
        lastMappingGeneration = generation;

        for (auto* control : midiLearnControls)
            control->repaint();

        // The "move a controller" prompt belongs to the armed learn; other notices time out.
        if (learning.isEmpty() && midiLearnNotice.isVisible() && midiLearnNotice.getText().startsWith (armedPrefix))
            midiLearnNotice.setVisible (false);

        return;
    }

    if (learning.isEmpty())
        return;

    // The pulse of the knob being learnt is animated by repainting only around its face.
    for (auto* control : midiLearnControls)
    {
        if (const auto* knob = dynamic_cast<vellicor::LabelledKnob*> (control); knob != nullptr && knob->paramId == learning)
            control->repaint (knob->slider.getBounds().expanded (12).getIntersection (control->getLocalBounds()));
    }
}

void VellicorAudioProcessorEditor::showMidiLearnNotice (const juce::String& text, juce::Component* source)
{
    noticeSource = source;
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
            && vellicor::armedLearnParameterId (editor->processor).isEmpty())
            editor->midiLearnNotice.setVisible (false);
    });
}
