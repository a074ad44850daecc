#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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

// A framed background: the rounded fill, then the grid `drawGrid` paints over it, then the outline
// of `outline` (the fill's area or an inset of it).
void paintFramedPanel (juce::Graphics& g, juce::Rectangle<float> fill, juce::Rectangle<float> outline, float corner,
                       juce::Colour fillColour, juce::Colour outlineColour, float outlineThickness,
                       const std::function<void()>& drawGrid);

// Paints a background of `area` from the editor's origin: `paint` receives the offset of the area
// in the editor and draws in editor coordinates. Anti-aliased edges depend slightly on the origin
// and the clip a shape is drawn with, so this, together with an area that leaves its clip to the
// editor (setPaintingIsUnclipped, for a background that stays inside the area), keeps the
// backgrounds' pixels independent of how the editor is divided into areas.
void paintFromEditorOrigin (juce::Graphics& g, const juce::Component& area,
                            const std::function<void (juce::Point<int> offset)>& paint);

// How a drop target shows that a drag hovers over it: an accent wash with an accent outline.
void drawDropHighlight (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::uint8 washAlpha,
                        float outlineThickness);

// The caption a drop highlight gives a large target ("SWAP ORDER"), right-aligned in `area`.
void drawDropCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area);

// A scope trace: `count` values spread evenly from `left` over `width`, drawn upward from the
// zero line at `centreY` by `scale` pixels per unit; values beyond -1..1 are clamped.
juce::Path makeTrace (const float* values, int count, float left, float width, float centreY, float scale);

// The colour with its alpha replaced, with out-of-range alphas clamped.
juce::Colour withClampedAlpha (juce::Colour colour, float alpha);
} // namespace vellicor
