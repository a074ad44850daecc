#pragma once

#include <juce_graphics/juce_graphics.h>

// The layouts of the two full-window overlays, the preset browser and the About page, as pure
// functions of the overlay's size: each overlay covers the whole editor and centres a panel in it.
namespace vellicor::geometry
{
using Rect = juce::Rectangle<int>;

struct PresetBrowserLayout
{
    Rect panel;
    Rect title, subtitle;
    Rect presetList; // Load mode
    Rect nameField;  // Save mode
    Rect status;
    Rect actionButton, cancelButton;
    Rect refreshButton; // empty in Save mode
};

// Save mode has a short panel with the name field; Load mode a tall one with the preset list.
PresetBrowserLayout presetBrowser (int width, int height, bool loadMode);

struct AboutOverlayLayout
{
    Rect panel, title, body, closeButton;
};

AboutOverlayLayout aboutOverlay (int width, int height);
} // namespace vellicor::geometry
