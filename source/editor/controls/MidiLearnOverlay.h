#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VellicorAudioProcessor;

namespace vellicor
{
// The badge a learnable knob shows: "MIDI?" while it is being learnt, "PB" for a pitch-bend
// mapping, "CC" + number for a controller, or empty when it has neither.
juce::String midiLearnBadgeText (const VellicorAudioProcessor& processor, const juce::String& paramId);

// Drawn over a learnable knob's slider: the pulsing pink halo and dashed ring while this knob is
// being learnt, and a badge at its top-right corner naming its controller ("MIDI?" while
// learning, "PB" for pitch bend, "CC74" for a controller).
void drawMidiLearnOverlay (juce::Graphics& g, juce::Rectangle<int> sliderBounds,
                           const VellicorAudioProcessor& processor, const juce::String& paramId);
} // namespace vellicor
