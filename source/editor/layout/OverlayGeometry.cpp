/*
 * Places the preset browser and the About page by cutting strips off a centred panel. Both
 * functions size the panel from the overlay, inset it, then take rows from the top and bottom of
 * what remains, so the order of the removeFrom calls is the layout. Panel sizes have lower limits,
 * so in a very small overlay the panel starts at negative coordinates.
 */
#include "editor/layout/OverlayGeometry.h"

namespace vellicor::geometry
{
namespace
{
// A button fills its slot less a 3-pixel margin on every side.
Rect buttonIn (Rect slot)
{
    // A 7-pixel side still leaves 1 pixel between the margins; a smaller slot gives an empty
    // rectangle.
    return slot.getWidth() < 7 || slot.getHeight() < 7 ? Rect() : slot.reduced (3);
}
} // namespace

PresetBrowserLayout presetBrowser (int width, int height, bool loadMode)
{
    PresetBrowserLayout layout;

    // The branches meet at the limit: 540 - 80 is 460. Growth stops at 720, from a width of 800.
    const int panelWidth = width < 540 ? 460 : juce::jmin (width, 800) - 80;
    const int panelHeight = ! loadMode ? 230 : (height < 440 ? 360 : juce::jmin (height, 690) - 80);
    layout.panel = { width / 2 - panelWidth / 2, height / 2 - panelHeight / 2, panelWidth, panelHeight };

    auto content = Rect (layout.panel.getX() + 22, layout.panel.getY() + 18, juce::jmax (panelWidth - 44, 0),
                         juce::jmax (panelHeight - 36, 0));
    layout.title = content.removeFromTop (30);
    layout.subtitle = content.removeFromTop (38);
    content.removeFromTop (4);
    auto buttonRow = content.removeFromBottom (juce::jmin (content.getHeight(), 38));

    // The list area (what is left) ends in the status line.
    auto listArea = content;
    // Only the copy loses the status line; content still includes its 30 pixels, so the list and
    // the name field subtract them.
    layout.status = listArea.removeFromBottom (30);

    layout.cancelButton = buttonIn (buttonRow.removeFromRight (100));
    layout.actionButton = buttonIn (buttonRow.removeFromRight (105));

    if (loadMode)
    {
        layout.refreshButton = buttonIn (buttonRow.removeFromLeft (105));
        // The 8 pixels are a 4-pixel gap above the list and another between it and the status
        // line.
        layout.presetList = Rect (content.getX(), content.getY() + 4, content.getWidth(),
                                  juce::jmax (content.getHeight() - layout.status.getHeight() - 8, 0));
    }
    else
    {
        layout.nameField = Rect (content.getX(), content.getY(), content.getWidth(),
                                 juce::jmin (content.getHeight() - layout.status.getHeight(), 38));
    }

    return layout;
}

AboutOverlayLayout aboutOverlay (int width, int height)
{
    AboutOverlayLayout layout;

    // Between widths 720 and 1050 the panel grows from 650 to 980 pixels.
    const int panelWidth = width < 720 ? 650 : juce::jmin (width, 1050) - 70;
    const int panelHeight = height < 560 ? 500 : juce::jmin (height, 780) - 60;
    layout.panel = { width / 2 - panelWidth / 2, height / 2 - panelHeight / 2, panelWidth, panelHeight };

    auto inner = layout.panel.reduced (22, 18);
    layout.closeButton = inner.removeFromBottom (38).removeFromRight (92).reduced (2);
    inner.removeFromBottom (8);
    layout.title = inner.removeFromTop (32);
    inner.removeFromTop (4);
    layout.body = inner;
    return layout;
}
} // namespace vellicor::geometry
