/*
 * Styles labels and paints the backgrounds, grids, drop highlights and scope traces that editor
 * components share. Every function works only on its arguments and keeps nothing between calls.
 * The grids and paintFromEditorOrigin restore the graphics state, while the panel and drop
 * functions leave their last colour or font set. Grid alphas pass through withClampedAlpha.
 */
#include "editor/look/DrawingHelpers.h"

#include "editor/look/Palette.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor
{
void styleLabel (juce::Label& label, float fontHeight, juce::Justification justification)
{
    label.setColour (juce::Label::textColourId, palette::text());
    label.setFont (juce::Font (fontHeight, juce::Font::plain));
    label.setJustificationType (justification);
    label.setInterceptsMouseClicks (false, false);
}

void styleReadout (juce::Label& label)
{
    label.setColour (juce::Label::textColourId, palette::text());
    // The text keeps its colour while it is being edited.
    label.setColour (juce::Label::textWhenEditingColourId, palette::text());
    label.setColour (juce::Label::backgroundColourId, juce::Colour (palette::readoutBackground));
    label.setColour (juce::Label::outlineColourId, palette::grey (0x8C));
    label.setFont (juce::Font (11.5f, juce::Font::plain));
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (true, true, false);
    label.setInterceptsMouseClicks (true, false);
}

// The grid goes between fill and outline so that the frame covers the ends of its lines. drawGrid
// is called unconditionally, so it must hold a function, and it has to keep its own lines inside
// the rounded shape.
void paintFramedPanel (juce::Graphics& g, juce::Rectangle<float> fill, juce::Rectangle<float> outline, float corner,
                       juce::Colour fillColour, juce::Colour outlineColour, float outlineThickness,
                       const std::function<void()>& drawGrid)
{
    g.setColour (fillColour);
    g.fillRoundedRectangle (fill, corner);
    drawGrid();
    g.setColour (outlineColour);
    g.drawRoundedRectangle (outline, corner, outlineThickness);
}

void paintFromEditorOrigin (juce::Graphics& g, const juce::Component& area,
                            const std::function<void (juce::Point<int> offset)>& paint)
{
    const auto* editor = area.findParentComponentOfClass<juce::AudioProcessorEditor>();
    // Without an editor among the parents the offset is zero and painting happens in the area's
    // own coordinates.
    const auto offset = editor != nullptr ? editor->getLocalPoint (&area, juce::Point<int>()) : juce::Point<int>();

    juce::Graphics::ScopedSaveState saved (g);
    // For an area at (12, 86) in the editor the origin moves by (-12, -86), so a shape drawn at
    // (12, 86) lands on the area's top-left corner.
    g.setOrigin (-offset);
    paint (offset);
}

void drawDropHighlight (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::uint8 washAlpha,
                        float outlineThickness)
{
    g.setColour (palette::accent (washAlpha));
    g.fillRoundedRectangle (area, corner);
    g.setColour (palette::accent());
    g.drawRoundedRectangle (area, corner, outlineThickness);
}

// Sets no colour of its own: called straight after drawDropHighlight, it writes in the accent
// colour left there.
void drawDropCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (text, area, juce::Justification::centredRight, true);
}

juce::Colour withClampedAlpha (juce::Colour colour, float alpha)
{
    // The limits are tested before the conversion because a byte cannot hold values outside
    // 0..255. The casts select the byte overload of withAlpha instead of the 0..1 float one.
    if (alpha <= 0.0f)
        return colour.withAlpha ((juce::uint8) 0);

    if (alpha >= 1.0f)
        return colour.withAlpha ((juce::uint8) 255);

    return colour.withAlpha ((juce::uint8) juce::roundToInt (alpha * 255.0f));
}

juce::Path makeTrace (const float* values, int count, float left, float width, float centreY, float scale)
{
    juce::Path trace;

    for (int i = 0; i < count; ++i)
    {
        // Dividing by count - 1 puts the last value exactly at left + width: five values over 100
        // pixels lie 25 apart. The lower limit of 1 lets a single value sit at left without a
        // division by zero.
        const float x = left + (float) i * width / (float) juce::jmax (count - 1, 1);
        // Subtracted because y grows downward on screen.
        const float y = centreY - juce::jlimit (-1.0f, 1.0f, values[i]) * scale;

        if (i == 0)
            trace.startNewSubPath (x, y);
        else
            trace.lineTo (x, y);
    }

    return trace;
}

void drawFineGrid (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float alpha, float spacing)
{
    // A step of zero or less would keep the loops below from ending.
    if (spacing <= 0.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.setColour (withClampedAlpha (colour, alpha));

    // The position advances unrounded and only the drawn line is rounded, so errors do not add up:
    // a spacing of 3.4 from 0 gives lines at 0, 3 and 7. A line that falls on the right edge
    // starts outside the area and is clipped.
    if (area.getHeight() > 0.0f)
        for (float x = area.getX(); x <= area.getRight(); x += spacing)
            g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (x), area.getY(), 1.0f, area.getHeight()));

    if (area.getWidth() > 0.0f)
        for (float y = area.getY(); y <= area.getBottom(); y += spacing)
            g.fillRect (juce::Rectangle<float> (area.getX(), (float) juce::roundToInt (y), area.getWidth(), 1.0f));
}

void drawPerspectiveGrid (juce::Graphics& g, juce::Rectangle<float> area, float alpha, float base)
{
    if (area.getWidth() < 4.0f || area.getHeight() < 4.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());

    const float cx = area.getCentreX();
    const float horizon = area.getY() + 0.08f * area.getHeight();
    const float bottom = area.getBottom();
    const float depth = bottom - horizon;

    // Floor lines: squared spacing so they crowd toward the horizon, fading as they recede.
    for (int i = 0; i <= 12; ++i)
    {
        const float f = (float) i / 12.0f;
        g.setColour (withClampedAlpha (palette::grey(), ((1.0f - base) * f + base) * alpha));
        // Squaring f puts the middle line (i = 6) only a quarter of the way down. With a base of
        // 0.2 its alpha is 0.6 of the full value.
        const float y = horizon + depth * f * f;
        g.fillRect (juce::Rectangle<float> (area.getX(), (float) juce::roundToInt (y), area.getWidth(), 1.0f));
    }

    // Converging lines, brighter toward the sides.
    for (int i = -10; i <= 10; ++i)
    {
        g.setColour (withClampedAlpha (palette::grey(), ((float) std::abs (i) / 10.0f * (1.0f - base) + base) * alpha));
        // The outermost lines end 0.56 of the width from the centre, just past the sides, where
        // the clip cuts them; at the horizon they are only about 0.03 of the width away.
        const float d = (float) i * 0.56f * area.getWidth() / 10.0f;
        g.drawLine (cx + 0.055f * d, horizon, cx + d, bottom, 1.0f);
    }
}
} // namespace vellicor
