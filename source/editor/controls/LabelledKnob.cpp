/*
 * Holds the wiring the knobs share: the constructor styles the labels, the derived knob then calls
 * attachToParameter, and typed text goes back to it through applyTypedEntry.
 */
#include "editor/controls/LabelledKnob.h"

#include "editor/layout/ControlGeometry.h"
#include "editor/look/DrawingHelpers.h"
#include "editor/controls/MidiLearnOverlay.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
LabelledKnob::LabelledKnob (VellicorAudioProcessor& p, const juce::String& id, const juce::String& labelText)
    : processor (p), paramId (id)
{
    styleLabel (nameLabel, 11.5f, juce::Justification::centred);
    nameLabel.setText (labelText, juce::dontSendNotification);

    styleReadout (readout);
    // applyTypedEntry is pure virtual here; the lambda runs on a later edit, once the derived knob
    // exists.
    readout.onTextChange = [this] { applyTypedEntry(); };
}

void LabelledKnob::attachToParameter()
{
    addAndMakeVisible (slider);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (readout);

    // Declared after the slider in the class, so it is destroyed before the slider it refers to.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters,
                                                                                           paramId, slider);
}

void LabelledKnob::resized()
{
    // The overlay room is read during layout, so a change to midiLearnable shows in the spacing at
    // the next resized().
    const auto parts = geometry::knobParts (getWidth(), getHeight(), leavesRoomForOverlay());
    nameLabel.setBounds (parts.name);
    slider.setBounds (parts.slider);
    readout.setBounds (parts.readout);
}

void LabelledKnob::paintLearnBadge (juce::Graphics& g)
{
    if (midiLearnable)
        drawMidiLearnBadge (g, slider.getBounds(), processor, paramId);
}
} // namespace vellicor
