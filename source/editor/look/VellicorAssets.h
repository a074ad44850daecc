#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The artwork embedded in the plug-in: the logo and the toolbar icons.
namespace VellicorAssets
{
struct EmbeddedFile
{
    const void* data = nullptr;
    int size = 0;
};

EmbeddedFile VellicorLogo_png();
EmbeddedFile diceIconSvg();
EmbeddedFile undoIconSvg();
EmbeddedFile redoIconSvg();

// The decoded logo (null if it cannot be decoded).
juce::Image loadLogo();

// An icon parsed and recoloured to the accent pink; the artwork draws in black or 0xFF1C274C, so
// both are replaced. Null if the SVG cannot be parsed.
std::unique_ptr<juce::Drawable> createAccentIcon (EmbeddedFile svg);
} // namespace VellicorAssets
