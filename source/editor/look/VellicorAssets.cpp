/*
 * Hands out pointer and size pairs for the embedded artwork and decodes them into a JUCE image or
 * drawable. The pairs only refer to the embedded bytes, which nobody has to free, and each load or
 * create call decodes them again.
 */
#include "editor/look/VellicorAssets.h"

#include "editor/look/Palette.h"

#include "VellicorBinaryData.h"

namespace VellicorAssets
{
EmbeddedFile VellicorLogo_png() { return { VellicorBinaryData::VellicorLogo_png, VellicorBinaryData::VellicorLogo_pngSize }; }
EmbeddedFile diceIconSvg() { return { VellicorBinaryData::dice_svg, VellicorBinaryData::dice_svgSize }; }
EmbeddedFile undoIconSvg() { return { VellicorBinaryData::undo_svg, VellicorBinaryData::undo_svgSize }; }
EmbeddedFile redoIconSvg() { return { VellicorBinaryData::redo_svg, VellicorBinaryData::redo_svgSize }; }

juce::Image loadLogo()
{
    const auto file = VellicorLogo_png();
    return juce::ImageFileFormat::loadFrom (file.data, (size_t) file.size);
}

std::unique_ptr<juce::Drawable> createAccentIcon (EmbeddedFile svg)
{
    auto icon = juce::Drawable::createFromImageData (svg.data, (size_t) svg.size);

    if (icon != nullptr)
    {
        // Only fills and strokes of exactly this colour change, so artwork in another shade would
        // keep it.
        icon->replaceColour (juce::Colour (0xFF000000), vellicor::palette::accent());
        icon->replaceColour (juce::Colour (0xFF1C274C), vellicor::palette::accent());
    }

    return icon;
}
} // namespace VellicorAssets
