/*
 * Paints the editor's background: the top bar, the logo and the panels of the page in view.
 * paint() chooses the panels by onModulationPage and modSubPage, so a change to either needs a
 * repaint as well as a new layout. paintLogo() takes its place from logoLabel, which resized()
 * positions, and keeps the scaled image in logoCache between paints.
 */
#include "editor/PluginEditor.h"

#include "editor/DrawingHelpers.h"
#include "editor/EditorGeometry.h"
#include "editor/Palette.h"

namespace
{
namespace palette = vellicor::palette;

// A background panel of the editor: a rounded fill, its grid, and a one-pixel outline inset by one.
template <typename GridDrawer>
void paintPanel (juce::Graphics& g, juce::Rectangle<int> area, float corner, juce::uint32 fill,
                 juce::uint8 outlineAlpha, GridDrawer&& drawGrid)
{
    g.setColour (juce::Colour (fill));
    g.fillRoundedRectangle (area.toFloat(), corner);
    // Drawn between the fill and the outline, so the grid covers the fill and the outline stays on
    // top.
    drawGrid();
    g.setColour (palette::grey (outlineAlpha));
    g.drawRoundedRectangle (area.reduced (1).toFloat(), corner, 1.0f);
}
} // namespace

void VellicorAudioProcessorEditor::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (juce::Colour (palette::editorBackground));

    // Cut to the editor's height, so the accent line below still lands on the last two rows when
    // the editor is shorter than the bar.
    const int barHeight = juce::jmin (h, vellicor::geometry::topBarHeight);
    const auto bar = juce::Rectangle<int> (0, 0, w, barHeight);
    g.setColour (juce::Colour (palette::topBar));
    g.fillRect (bar);
    vellicor::drawPerspectiveGrid (g, bar.toFloat(), 0.2f, 0.75f);
    g.setColour (palette::accent (0x8C));
    g.fillRect (0, barHeight - 2, w, 2);

    paintLogo (g);

    if (onModulationPage)
    {
        const auto header = vellicor::geometry::modulationHeaderBackground (w, h);
        paintPanel (g, header, 6.0f, palette::modulationSurface, 0x66,
                    [&] { vellicor::drawFineGrid (g, header.toFloat(), palette::grey(), 0.125f, 20.0f); });

        // Sub-page 2 is the matrix, the one sub-page that gets a body panel here besides the
        // header.
        if (modSubPage == 2)
        {
            const auto body = vellicor::geometry::matrixBodyBackground (w, h);
            paintPanel (g, body, 7.0f, palette::modulationSurface, 0x70,
                        [&] { vellicor::drawPerspectiveGrid (g, body.reduced (2).toFloat(), 0.245f, 0.16f); });
        }
    }
    else
    {
        // Only the bottom strip is read from this layout. The order argument is fixed here, while
        // layoutMain() passes the current order.
        const auto strip = vellicor::geometry::mainPage (w, h, true).bottomStrip;
        paintPanel (g, strip, 7.0f, palette::bottomStrip, 0x59,
                    [&] { vellicor::drawPerspectiveGrid (g, strip.toFloat(), 0.2f, 0.75f); });
    }
}

void VellicorAudioProcessorEditor::paintLogo (juce::Graphics& g)
{
    if (! logoImage.isValid())
        return;

    const auto slot = logoLabel.getBounds().toFloat();
    g.setColour (juce::Colour (palette::logoBackplate));
    g.fillRoundedRectangle (slot.getX() + 1.0f, slot.getY() + 1.5f, juce::jmax (slot.getWidth() - 2.0f, 0.0f),
                            juce::jmax (slot.getHeight() - 3.0f, 0.0f), 4.0f);

    const auto target = juce::Rectangle<float> (slot.getX(), slot.getY() + 0.5f, slot.getWidth(),
                                                juce::jmax (slot.getHeight() - 1.0f, 0.0f));

    // Resampling the large source image is costly, so the scaled logo is cached per physical size.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // A slot of 120 by 41 at a scale of 2 gives a cache of 240 by 80, matching the target, which
    // is one unit shorter than the slot. At least one pixel is kept each way, so an empty slot
    // does not ask for an empty image.
    const int cacheWidth = juce::jmax (juce::roundToInt (slot.getWidth() * scale), 1);
    const int cacheHeight = juce::jmax (juce::roundToInt ((slot.getHeight() - 1.0f) * scale), 1);

    // Rebuilt when the slot's size or the display scale changes, for example after a move to a
    // screen with another scaling.
    if (! logoCache.isValid() || logoCache.getWidth() != cacheWidth || logoCache.getHeight() != cacheHeight)
        logoCache = logoImage.rescaled (cacheWidth, cacheHeight, juce::Graphics::highResamplingQuality);

    g.drawImage (logoCache, target);
}
