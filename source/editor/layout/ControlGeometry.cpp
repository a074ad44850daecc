/*
 * Works out the bounds of a control's parts from its size in whole pixels, with limits that keep
 * the parts usable in small controls and stop them growing in large ones.
 */
#include "editor/layout/ControlGeometry.h"

namespace vellicor::geometry
{
KnobParts knobParts (int w, int h, bool roomForOverlay)
{
    const int gap = roomForOverlay ? knobOverlayReach : 0;
    // At 100 x 140 with the overlay gap, s = min(88, 92) = 88. Name, gap, knob and readout then
    // take 88 + 39 + 10 = 137 pixels, starting at y0 = 2.
    const int s = juce::jlimit (20, 118, juce::jmin (h - 42 - gap, w - 8));
    const int y0 = h / 2 - (s + 39 + gap) / 2;
    const int readoutWidth = juce::jmin (w - 8, 92);

    return { { 0, y0, w, 17 },
             { w / 2 - s / 2, y0 + 17 + gap, s, s },
             { w / 2 - readoutWidth / 2, y0 + gap + s + 19, readoutWidth, 20 } };
}

ComboParts comboParts (int w, int h)
{
    const int labelHeight = juce::jmin (h, 16);
    const int comboWidth = w < 53 ? 40 : w - 12;
    const int d = h - labelHeight;
    const int comboHeight = d < 27 ? 20 : juce::jmin (d - 6, 25);

    return { { 0, 0, w, labelHeight },
             { w / 2 - comboWidth / 2, labelHeight + d / 2 - comboHeight / 2, comboWidth, comboHeight } };
}

juce::Rectangle<int> toggleButtonBounds (int w, int h, int textLength)
{
    int bw = textLength < 3 ? 58 : (textLength <= 8 ? textLength * 8 + 35 : 104);
    bw = juce::jmin (bw, w - 8);
    const int bh = h < 32 ? 22 : juce::jmin (h, 38) - 10;
    return { w / 2 - bw / 2, h / 2 - bh / 2, bw, bh };
}
} // namespace vellicor::geometry
