/*
 * Builds the matrix rows once in the constructor, then draws the framed grid behind them and
 * places each row's four controls. The page stores no layout of its own: a row's bounds are
 * derived from the page size and slot number.
 */
#include "editor/modulation/MatrixPage.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/EditorGeometry.h"
#include "editor/look/Palette.h"

namespace vellicor
{
MatrixPage::MatrixPage (VellicorAudioProcessor& p) : processor (p)
{
    // The background stays inside the page; see paintFromEditorOrigin.
    setPaintingIsUnclipped (true);
    buildMatrixRows();
}

void MatrixPage::paint (juce::Graphics& g)
{
    paintFromEditorOrigin (g, *this, [&] (juce::Point<int> offset)
    {
        const auto body = getLocalBounds() + offset;
        paintFramedPanel (g, body.toFloat(), body.reduced (1).toFloat(), 7.0f, juce::Colour (palette::modulationSurface),
                          palette::grey (0x70), 1.0f,
                          [&] { drawPerspectiveGrid (g, body.reduced (2).toFloat(), 0.245f, 0.16f); });
    });
}

void MatrixPage::resized()
{
    // The row pointers are followed without a null check, so buildMatrixRows must have filled each
    // slot before the first resize.
    for (size_t slot = 0; slot < matrixRows.size(); ++slot)
    {
        auto& row = matrixRows[slot];
        const auto bounds = geometry::matrixRow (getWidth(), getHeight(), (int) slot);
        row.enable->setBounds (bounds.enable);
        row.source->setBounds (bounds.source);
        row.destination->setBounds (bounds.destination);
        row.depth->setBounds (bounds.depth);
    }
}
} // namespace vellicor
