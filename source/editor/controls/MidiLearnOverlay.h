#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VellicorAudioProcessor;

namespace vellicor
{
// The badge a learnable knob shows: "MIDI?" while it is being learnt, "PB" for a pitch-bend
// mapping, "CC" + number for a controller, or empty when it has neither.
juce::String midiLearnBadgeText (const VellicorAudioProcessor& processor, const juce::String& paramId);

// Drawn over a learnable knob's slider: the badge at its top-right corner naming its controller
// ("MIDI?" while learning, "PB" for pitch bend, "CC74" for a controller).
void drawMidiLearnBadge (juce::Graphics& g, juce::Rectangle<int> sliderBounds,
                         const VellicorAudioProcessor& processor, const juce::String& paramId);

// The pulsing pink halo and dashed ring around the face of the knob being learnt. The halo reaches
// further beyond the face than a knob has room for at the narrowest editor, where the knob's own
// bounds would cut it flat on both sides, so it is a component of its own laid over the knobs.
// It takes no mouse clicks: the right-click that cancels the learn still reaches the knob.
class MidiLearnHalo : public juce::Component
{
public:
    MidiLearnHalo();

    // Lays the halo around `face` (a component inside the halo's parent), or hides it when there is
    // none or the face is hidden, e.g. on another page. Called on every tick, so the halo follows a
    // knob that moved.
    void surround (const juce::Component* face);

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnHalo)
};
} // namespace vellicor
