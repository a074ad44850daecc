#include "editor/overlays/AboutOverlay.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/OverlayGeometry.h"
#include "editor/look/Palette.h"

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
    // No top indent: the caret at the start then scrolls the view right to the top. The text
    // begins with a blank line, which gives the same breathing space.
    bodyText.setIndents (14, 0);
    fillBodyText();
    addAndMakeVisible (bodyText);

    closeButton.onClick = [this]
    {
        setVisible (false);

        if (onClose != nullptr)
            onClose();
    };
    addAndMakeVisible (closeButton);
}

void AboutOverlay::fillBodyText()
{
    // Section headings (the lines in capitals) stand out in the accent colour, so a reader can
    // skim for the part they want.
    const auto bodyFont = juce::Font (14.5f, juce::Font::plain);
    const auto headingFont = juce::Font (14.5f, juce::Font::bold);

    auto lines = juce::StringArray::fromLines (text());

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        const bool heading = line.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZ") && line == line.toUpperCase();

        bodyText.setFont (heading ? headingFont : bodyFont);
        bodyText.setColour (juce::TextEditor::textColourId, heading ? palette::accent() : palette::text());
        bodyText.insertTextAtCaret (i + 1 < lines.size() ? line + "\n" : line);
    }

    bodyText.setColour (juce::TextEditor::textColourId, palette::text());
    bodyText.setFont (bodyFont);
}

void AboutOverlay::open()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    // Always from the start of the text, wherever the reader left it last time. Scrolling with the
    // wheel or the scroll bar leaves the caret at the top, where moving it there scrolls nothing,
    // so the text's own view is put back at its start as well.
    bodyText.moveCaretToTop (false);
    for (auto* child : bodyText.getChildren())
        if (auto* view = dynamic_cast<juce::Viewport*> (child))
            view->setViewPosition (0, 0);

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
