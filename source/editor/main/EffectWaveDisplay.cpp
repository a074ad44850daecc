/*
 * Draws one stage's recent output as a trace inside a rounded, captioned frame. Each paint copies
 * the processor's ring of atomic samples into a local array, so the trace is built from one fixed
 * set of values. The stage flag picks the ring, its write position and the caption together. The
 * component never asks for a repaint itself, so the picture moves only when something else
 * repaints it.
 */
#include "editor/main/EffectWaveDisplay.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/look/Palette.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
EffectWaveDisplay::EffectWaveDisplay (VellicorAudioProcessor& p, bool comb) : processor (p), isComb (comb)
{
}

void EffectWaveDisplay::paint (juce::Graphics& g)
{
    constexpr int size = VellicorAudioProcessor::scopeSize;
    const auto& ring = isComb ? processor.combScope : processor.resonatorScope;
    const int writePos = (isComb ? processor.combScopeWritePos : processor.resonatorScopeWritePos).load();

    // Oldest first: the write position holds the oldest sample of the ring.
    std::array<float, size> samples;
    // The double modulo keeps the index in range even for a negative write position. With a size
    // of 8 and a position of 6, the reads go 6, 7, 0 and on to 5.
    for (int i = 0; i < size; ++i)
        samples[(size_t) i] = ring[(size_t) (((writePos + i) % size + size) % size)].load (std::memory_order_relaxed);

    const float w = (float) (getWidth() - 2);
    const float h = (float) juce::jmax (getHeight() - 2, 0);
    const auto body = juce::Rectangle<float> (1.0f, 1.0f, w, h);

    g.setColour (juce::Colour (0xF0111114));
    g.fillRoundedRectangle (body, 6.0f);
    drawFineGrid (g, body, palette::grey(), 0.09f, 18.0f);
    g.setColour (palette::grey (0x80));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);

    const float band = juce::jmin (20.0f, h);
    g.setColour (palette::accent (0xE6));
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    g.drawText (isComb ? "COMB STAGE" : "RESONATOR STAGE", juce::Rectangle<float> (1.0f, 1.0f, w, band),
                juce::Justification::centred, true);

    // A component 100 high gives h = 98, a plot starting at 25 with height 70, and a centre line
    // at 60.
    const float plotTop = 1.0f + band + 4.0f;
    const float plotWidth = juce::jmax (w - 14.0f, 0.0f);
    const float plotHeight = juce::jmax (h - band - 8.0f, 0.0f);
    const float cy = plotTop + plotHeight * 0.5f;

    if (plotWidth > 0.0f)
    {
        g.setColour (palette::grey (0x38));
        g.fillRect (juce::Rectangle<float> (8.0f, (float) (int) cy, plotWidth, 1.0f));
    }

    const auto trace = makeTrace (samples.data(), size, 8.0f, plotWidth, cy, plotHeight * 0.43f);
    g.setColour (palette::accent (0xDB));
    g.strokePath (trace, juce::PathStrokeType (1.35f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace vellicor
