#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Styling and background drawing shared by every part of the editor. The grid functions save and
// restore the graphics state themselves, so callers set nothing up beforehand.
namespace vellicor
{
// A name label: off-white plain text that lets clicks through to the component below it.
void styleLabel (juce::Label& label, float fontHeight, juce::Justification justification);

// An editable value readout: a small dark box that opens its editor on a single click and keeps
// the typed text when the focus moves away.
void styleReadout (juce::Label& label);

// A rectangular grid of one-pixel lines starting on the area's top-left corner.
void drawFineGrid (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float alpha, float spacing);

// A receding floor: horizontal lines crowding toward a horizon near the top, and lines
// converging toward it; `base` is the relative alpha of the lines nearest the horizon and centre.
void drawPerspectiveGrid (juce::Graphics& g, juce::Rectangle<float> area, float alpha, float base);

// A scope trace: `count` values spread evenly from `left` over `width`, drawn upward from the
// zero line at `centreY` by `scale` pixels per unit; values beyond -1..1 are clamped.
juce::Path makeTrace (const float* values, int count, float left, float width, float centreY, float scale);

// The colour with its alpha replaced, with out-of-range alphas clamped.
juce::Colour withClampedAlpha (juce::Colour colour, float alpha);
} // namespace vellicor
