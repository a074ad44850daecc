#pragma once

#include <juce_graphics/juce_graphics.h>

// The inner layout of the parameter controls, as pure functions of the control's size.
namespace vellicor::geometry
{
struct KnobParts
{
    juce::Rectangle<int> name, slider, readout;
};

// How far a knob's modulation ring and learn overlay reach beyond the knob's face (the slider
// bounds). Knobs that can show either keep their name that far above the face.
constexpr int knobOverlayReach = 10;

// Name above, a round knob of 20..118 pixels, and the readout below, centred vertically; with
// `roomForOverlay`, a gap of knobOverlayReach between the name and the knob.
KnobParts knobParts (int width, int height, bool roomForOverlay);

struct ComboParts
{
    juce::Rectangle<int> label, comboBox;
};

// A small label on top and the box centred in the rest.
ComboParts comboParts (int width, int height);

// A toggle button sized to its text and centred.
juce::Rectangle<int> toggleButtonBounds (int width, int height, int textLength);
} // namespace vellicor::geometry
