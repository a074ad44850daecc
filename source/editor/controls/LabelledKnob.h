#pragma once

#include "editor/controls/RoundSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VellicorAudioProcessor;

namespace vellicor
{
// What every knob shares: its name above, the round face bound to one parameter and an editable
// readout below, and the MIDI learn badge once a controller can be learnt onto it. The kinds of
// knob differ in what the readout shows and accepts.
class LabelledKnob : public juce::Component
{
public:
    void resized() override;

    // Set by the MIDI learn set-up for the knobs a controller can be learnt onto; they draw the
    // controller badge and keep room for the learn halo the editor lays around their face.
    bool midiLearnable = false;

    VellicorAudioProcessor& processor;
    const juce::String paramId;

    RoundSlider slider;
    juce::Label nameLabel;
    juce::Label readout;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

protected:
    LabelledKnob (VellicorAudioProcessor& processor, const juce::String& paramId, const juce::String& labelText);

    // Binds the face to the parameter. The binding takes the parameter's range and text, so a
    // knob calls it once its own face set-up is done.
    void attachToParameter();

    // Whether the name keeps its distance from the face for an overlay around it.
    virtual bool leavesRoomForOverlay() const { return midiLearnable; }

    // Takes what was typed into the readout.
    virtual void applyTypedEntry() = 0;

    void paintLearnBadge (juce::Graphics&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelledKnob)
};
} // namespace vellicor
