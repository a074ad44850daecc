/*
 * Checks the look-and-feel class and the drawing helpers without opening a window, either from the
 * fonts, sizes and colours they return or by drawing into an in-memory image and reading single
 * pixels back. The images start out transparent, so a pixel's alpha tells whether anything was
 * drawn there.
 */
#include "editor/look/DrawingHelpers.h"
#include "editor/look/OrloLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using vellicor::OrloLookAndFeel;

juce::Image blankImage (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

TEST (OrloLookAndFeel, FontsFollowTheControl)
{
    OrloLookAndFeel lookAndFeel;

    juce::ComboBox topBarBox, plainBox;
    // The component ID chooses the font: these two IDs get a height of 15, a box without an ID
    // gets 11.5.
    topBarBox.setComponentID ("LimiterMode");
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (topBarBox).getHeight(), 15.0f);
    topBarBox.setComponentID ("FrequencyDisplayMode");
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (topBarBox).getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (plainBox).getHeight(), 11.5f);

    juce::TextButton help ("?"), save ("SAVE");
    // The help font is 0.58 of the button height, 23.2 at 40, and stops at 25 where 60 would give
    // 34.8. The SAVE font uses 0.34, 10.2 at 30, and stops at 15 where 50 would give 17.
    const auto helpFont = lookAndFeel.getTextButtonFont (help, 40);
    EXPECT_NEAR (helpFont.getHeight(), 23.2f, 1.0e-4f);
    EXPECT_TRUE (helpFont.isBold());
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (help, 60).getHeight(), 25.0f);

    const auto saveFont = lookAndFeel.getTextButtonFont (save, 30);
    EXPECT_NEAR (saveFont.getHeight(), 10.2f, 1.0e-4f);
    EXPECT_FALSE (saveFont.isBold());
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (save, 50).getHeight(), 15.0f);
}

TEST (OrloLookAndFeel, PopupItemsStayCompact)
{
    OrloLookAndFeel lookAndFeel;

    for (const auto& [text, standardHeight] : { std::pair { "Off", 0 }, { "LFO 1", 40 }, { "A", 10 },
                                                { "A very long destination name that would make a wide menu", 0 } })
    {
        int width = 0, height = 0;
        // Suggested heights of 0, 10 and 40 must all end up within 18 to 22. The separator
        // measured after the loop is exempt and gets 7.
        lookAndFeel.getIdealPopupMenuItemSize (text, false, standardHeight, width, height);
        EXPECT_GE (height, 18) << text;
        EXPECT_LE (height, 22) << text;
        EXPECT_LE (width, 220) << text;
    }

    int width = 0, height = 0;
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 30, width, height);
    EXPECT_EQ (height, 7);
}

// Samples the button fill away from the text and the rounded corners.
juce::Colour buttonFill (OrloLookAndFeel& lookAndFeel, bool toggled, bool highlighted, bool down)
{
    juce::TextButton button;
    button.setSize (80, 30);
    button.setToggleState (toggled, juce::dontSendNotification);
    auto image = blankImage (80, 30);
    juce::Graphics g (image);
    // Red is passed as the background colour, yet the expected fills are pink or dark: the toggle
    // and mouse states decide the colour, not this argument.
    lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    return image.getPixelAt (8, 15);
}

TEST (OrloLookAndFeel, ToggledButtonsArePinkAndReactToTheMouse)
{
    OrloLookAndFeel lookAndFeel;
    const auto pink = juce::Colour (0xBDFF2D96);
    const auto dark = juce::Colour (0xFF202024);

    const auto close = [] (juce::Colour a, juce::Colour b)
    {
        // ARGB images store premultiplied colours, so a translucent pixel can come back slightly
        // rounded; hence the tolerance of 2 per channel.
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
            && std::abs (a.getBlue() - b.getBlue()) <= 2 && std::abs (a.getAlpha() - b.getAlpha()) <= 2;
    };

    EXPECT_TRUE (close (buttonFill (lookAndFeel, true, false, false), pink));
    EXPECT_TRUE (close (buttonFill (lookAndFeel, false, false, false), dark));
    EXPECT_TRUE (close (buttonFill (lookAndFeel, true, true, false), pink.brighter (0.08f)));
    // When both states apply, the highlight brightens first and the press then darkens the result.
    EXPECT_TRUE (close (buttonFill (lookAndFeel, true, true, true), pink.brighter (0.08f).darker (0.12f)));
    EXPECT_TRUE (close (buttonFill (lookAndFeel, false, false, true), dark.darker (0.12f)));
}

TEST (DrawingHelpers, FineGridStartsOnTheCornerAndClipsTheFarEdges)
{
    auto image = blankImage (200, 100);
    {
        juce::Graphics g (image);
        vellicor::drawFineGrid (g, { 10.0f, 10.0f, 100.0f, 40.0f }, juce::Colours::white, 1.0f, 20.0f);
    }

    const auto lit = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 0; };

    // Row 25 lies between the horizontal lines at 10 and 30, so only the vertical ones at 10, 30,
    // 50, 70 and 90 can light it.
    for (int x = 10; x < 110; ++x)
        EXPECT_EQ (lit (x, 25), (x - 10) % 20 == 0) << x;

    EXPECT_FALSE (lit (110, 25)); // the sixth line falls on the right edge and is clipped away
    EXPECT_TRUE (lit (15, 10));
    EXPECT_TRUE (lit (15, 30));
    EXPECT_FALSE (lit (15, 50));
    EXPECT_FALSE (lit (5, 25));
}

TEST (DrawingHelpers, GridAlphaIsClampedAndTinyFloorsAreSkipped)
{
    auto image = blankImage (60, 60);
    {
        juce::Graphics g (image);
        vellicor::drawFineGrid (g, { 0.0f, 0.0f, 60.0f, 60.0f }, juce::Colours::white, 3.0f, 30.0f);
        // This floor is only 3 pixels wide. The pixel read at (41, 50) lies inside it and off the
        // lines of the 30-pixel grid, so zero alpha there means the floor was skipped.
        vellicor::drawPerspectiveGrid (g, { 40.0f, 40.0f, 3.0f, 20.0f }, 1.0f, 1.0f);
    }

    EXPECT_EQ (image.getPixelAt (0, 5).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (41, 50).getAlpha(), 0);
    EXPECT_EQ (vellicor::withClampedAlpha (juce::Colours::white, -1.0f).getAlpha(), 0);
    EXPECT_EQ (vellicor::withClampedAlpha (juce::Colours::white, 0.5f).getAlpha(), 128);
}
} // namespace
