/*
 * Keeps a short history of one source's values, oldest first, and draws it as a scrolling trace
 * beside a label. The trace moves one step per pushValue, so its speed follows how often the owner
 * calls it. The display is also a drag source that carries its source number, which requires
 * bindTo to have given it an index first.
 */
#include "editor/modulation/SourceWaveDisplay.h"

#include "editor/controls/DragDescriptions.h"
#include "editor/look/DrawingHelpers.h"
#include "editor/look/Palette.h"

namespace vellicor
{
namespace
{
// One pixel less than a card drag: the displays are small targets to grab.
constexpr int dragThreshold = 4;
} // namespace

SourceWaveDisplay::SourceWaveDisplay()
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void SourceWaveDisplay::bindTo (int index, const juce::String& newLabel)
{
    // The modulation page rebinds on every update, so without this early return the trace would be
    // wiped each time.
    if (sourceIndex == index && label == newLabel)
        return;

    sourceIndex = index;
    label = newLabel;
    history.fill (0.0f);
    repaint();
}

void SourceWaveDisplay::pushValue (float value)
{
    // The ranges overlap, which std::copy permits here because the destination starts before the
    // source.
    std::copy (history.begin() + 1, history.end(), history.begin());
    history.back() = juce::jlimit (-1.0f, 1.0f, value);
}

void SourceWaveDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (sourceIndex < 0 || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        return;

    // Four pixels is still a press; the fifth starts the drag.
    if (juce::roundToInt (e.getDistanceFromDragStart()) <= dragThreshold)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Movement continues to arrive while a drag is under way, and this check keeps it from
    // starting another.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // The same numbers as the matrix Source items: 1-4 LFO 1-4, 5-8 Wander 1-4.
    container->startDragging (dragDescription::modSourcePrefix + juce::String (sourceIndex + 1), this, juce::ScaledImage(), false);
}

void SourceWaveDisplay::paint (juce::Graphics& g)
{
    const float w = (float) juce::jmax (getWidth() - 2, 0);
    const float h = (float) juce::jmax (getHeight() - 2, 0);
    const auto body = juce::Rectangle<float> (1.0f, 1.0f, w, h);

    g.setColour (juce::Colour (0xFF111114));
    g.fillRoundedRectangle (body, 4.0f);
    drawFineGrid (g, body, palette::grey(), 0.095f, 14.0f);
    g.setColour (palette::grey (0x73));
    g.drawRoundedRectangle (body, 4.0f, 1.0f);

    // The left strip of up to 30 pixels is the label's; the trace uses the rest.
    const float e = juce::jmax (w - 10.0f, 0.0f);
    // For a display 162 by 50, the label strip takes 30 pixels, the trace starts at x = 36 and is
    // 120 wide, and its centre is at y = 25. At a width of 42 or less the strip uses up the space
    // and no width is left for the trace.
    const float ph = juce::jmax (h - 8.0f, 0.0f);
    const float f = juce::jmin (e, 30.0f);
    const float traceX = 6.0f + f;
    const float traceWidth = e - f;
    const float cy = 5.0f + ph / 2.0f;

    if (traceWidth > 0.0f)
    {
        g.setColour (palette::grey (0x38));
        // Truncating the centre puts the one-pixel zero line on a whole pixel, so it is not
        // blurred over two rows.
        g.fillRect (juce::Rectangle<float> (traceX, (float) (int) cy, traceWidth, 1.0f));
    }

    const auto trace = makeTrace (history.data(), historySize, traceX, traceWidth, cy, ph * 0.42f);
    g.setColour (palette::accent (0xE0));
    g.strokePath (trace, juce::PathStrokeType (1.25f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (palette::text (0xAD));
    g.setFont (juce::Font (9.5f, juce::Font::bold));
    g.drawText (label, juce::Rectangle<float> (1.0f, 1.0f, juce::jmin (w, 34.0f), h).toNearestInt(),
                juce::Justification::centred, true);
}
} // namespace vellicor
