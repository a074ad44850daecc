/*
 * Dims the whole of its parent and shows a titled, scrolling, read-only text in a panel on top. It
 * starts hidden; open() fits it to the parent, rewinds the text, then shows it in front of its
 * siblings. resized() stores the panel rectangle that paint() draws, so the frame and the child
 * bounds come from one layout. Closing just hides the component, so the same instance can be
 * opened again.
 */
#include "editor/AboutOverlay.h"

#include "editor/DrawingHelpers.h"
#include "editor/OverlayGeometry.h"
#include "editor/Palette.h"

namespace vellicor
{
AboutOverlay::AboutOverlay()
{
    setVisible (false);
    setWantsKeyboardFocus (true);

    titleLabel.setColour (juce::Label::textColourId, palette::accent());
    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    bodyText.setMultiLine (true, true);
    bodyText.setReadOnly (true);
    bodyText.setScrollbarsShown (true);
    bodyText.setCaretVisible (false);
    bodyText.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF151518u));
    bodyText.setColour (juce::TextEditor::textColourId, palette::text());
    bodyText.setColour (juce::TextEditor::outlineColourId, palette::grey (0x6B));
    bodyText.setColour (juce::TextEditor::focusedOutlineColourId, palette::accent (0x8C));
    bodyText.setColour (juce::TextEditor::highlightColourId, palette::accent (0x55));
    bodyText.setFont (juce::Font (14.5f, juce::Font::plain));
    // No top indent: the caret at the start then scrolls the view right to the top. The text
    // begins with a blank line, which gives the same breathing space.
    bodyText.setIndents (14, 0);
    bodyText.setText (text(), false);
    addAndMakeVisible (bodyText);

    closeButton.onClick = [this]
    {
        setVisible (false);

        // Runs after the overlay is hidden, so the handler already finds it closed; onClose may be
        // left unset.
        if (onClose != nullptr)
            onClose();
    };
    addAndMakeVisible (closeButton);
}

void AboutOverlay::open()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    // Always from the start of the text, wherever the reader left it last time.
    bodyText.moveCaretToTop (false);
    // Shown before toFront (true), because a hidden component cannot take keyboard focus.
    setVisible (true);
    toFront (true);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xD1000000u));

    const auto panel = panelBounds.toFloat();
    g.setColour (juce::Colour (0xFF171719u));
    g.fillRoundedRectangle (panel, 10.0f);
    drawFineGrid (g, panel.reduced (2.0f), palette::grey(), 0.075f, 26.0f);
    g.setColour (palette::accent (0xEB));
    // Inset by half a pixel on each side: a panel 300 wide gets an outline 299 wide. The jmax
    // stops an empty panel from giving a size of -1.
    g.drawRoundedRectangle (panel.getX() + 0.5f, panel.getY() + 0.5f, juce::jmax (panel.getWidth() - 1.0f, 0.0f),
                            juce::jmax (panel.getHeight() - 1.0f, 0.0f), 10.0f, 1.5f);
}

void AboutOverlay::resized()
{
    const auto layout = geometry::aboutOverlay (getWidth(), getHeight());
    panelBounds = layout.panel;
    titleLabel.setBounds (layout.title);
    bodyText.setBounds (layout.body);
    closeButton.setBounds (layout.closeButton);
}
} // namespace vellicor
