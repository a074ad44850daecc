/*
 * Lays out and paints the top bar, and turns clicks on its controls into calls on the listener.
 * The constructor fills both choice boxes, attaches them to their parameters and then wires the
 * buttons. State comes back the other way: showPageInView and showProcessingOrder set what the
 * buttons show without raising new requests. The logo label has no text of its own; its bounds,
 * set in resized, are the slot into which paintLogo draws the image.
 */
#include "editor/shell/TopBar.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/EditorGeometry.h"
#include "editor/look/OrloLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/look/VellicorAssets.h"
#include "parameters/ParameterIds.h"

namespace vellicor
{
namespace
{
// The item of the frequency display choice that shows note names (the first shows hertz).
constexpr int noteNamesItem = 1;

// A box offering a choice parameter's items, with item IDs counting from 1 as the attachment
// expects.
juce::ComboBox& withChoices (juce::ComboBox& box, const juce::StringArray& names)
{
    // JUCE keeps ID 0 for "nothing selected", so index 0 gets ID 1 and index 1, the note names,
    // gets ID 2.
    for (int i = 0; i < names.size(); ++i)
        box.addItem (names[i], i + 1);

    // Handing the box back lets the initialiser list fill it while the attachment's arguments are
    // evaluated, before the attachment itself is built.
    return box;
}
} // namespace

// The callbacks hold the listener by reference, so it has to outlive every click the bar can still
// deliver.
TopBar::TopBar (juce::AudioProcessorValueTreeState& parameters, Listener& listener)
    : frequencyDisplayAttachment (parameters, ParameterId::frequencyDisplay,
                                  withChoices (frequencyDisplayBox, frequencyDisplayNames())),
      limiterModeAttachment (parameters, ParameterId::limiterMode, withChoices (limiterModeBox, limiterModeNames()))
{
    logoImage = VellicorAssets::loadLogo();

    // The empty label only marks the slot and takes the mouse; the logo is painted by the bar,
    // beneath its child components.
    logoLabel.setText ({}, juce::dontSendNotification);
    logoLabel.setColour (juce::Label::textColourId, palette::accent());
    logoLabel.setJustificationType (juce::Justification::centredLeft);
    logoLabel.setInterceptsMouseClicks (true, false);
    logoLabel.onRightClick = [&listener] { listener.aboutRequested(); };
    addAndMakeVisible (logoLabel);

    helpButton.setClickingTogglesState (true);
    // JUCE flips the toggle before it calls onClick, so the state read here is already the new
    // one.
    helpButton.onClick = [this, &listener] { listener.helpToggled (helpButton.getToggleState()); };
    addAndMakeVisible (helpButton);

    mainPageButton.onClick = [&listener] { listener.mainPageRequested(); };
    modulationPageButton.onClick = [&listener] { listener.modulationPageRequested(); };
    orderButton.onClick = [&listener] { listener.orderSwapRequested(); };
    addAndMakeVisible (mainPageButton);
    addAndMakeVisible (modulationPageButton);
    addAndMakeVisible (orderButton);

    frequencyDisplayBox.setComponentID (OrloLookAndFeel::frequencyDisplayBoxId);
    // Set after the attachment has made its initial selection, so building the bar does not call
    // the listener.
    frequencyDisplayBox.onChange = [&listener] { listener.frequencyDisplayChanged(); };
    addAndMakeVisible (frequencyDisplayBox);

    randomiseButton.icon = VellicorAssets::createAccentIcon (VellicorAssets::diceIconSvg());
    // Both dice callbacks end in one request; the flag says which mouse button it was. On the main
    // page the editor randomises the effect parameters for false and everything for true.
    randomiseButton.onClick = [&listener] { listener.randomiseRequested (false); };
    randomiseButton.onRightClick = [&listener] { listener.randomiseRequested (true); };
    addAndMakeVisible (randomiseButton);

    undoRedoButton.icon = VellicorAssets::createAccentIcon (VellicorAssets::undoIconSvg());
    // One button carries both directions of the history: a left-click undoes, a right-click
    // redoes.
    undoRedoButton.alternateIcon = VellicorAssets::createAccentIcon (VellicorAssets::redoIconSvg());
    undoRedoButton.onClick = [&listener] { listener.undoRequested(); };
    undoRedoButton.onRightClick = [&listener] { listener.redoRequested(); };
    addAndMakeVisible (undoRedoButton);

    // A right-click on LOAD is Init, for starting from scratch without the browser.
    saveButton.onClick = [&listener] { listener.saveRequested(); };
    loadButton.onClick = [&listener] { listener.loadRequested(); };
    loadButton.onRightClick = [&listener] { listener.initRequested(); };
    initButton.onClick = [&listener] { listener.initRequested(); };
    addAndMakeVisible (saveButton);
    addAndMakeVisible (loadButton);
    addAndMakeVisible (initButton);

    // This box needs no onChange: its attachment alone carries the choice to the parameter.
    limiterModeBox.setComponentID (OrloLookAndFeel::limiterModeBoxId);
    addAndMakeVisible (limiterModeBox);
}

// One flag sets both buttons, so exactly one is lit. With a notification, setToggleState would run
// onClick and request the page again.
void TopBar::showPageInView (bool modulation)
{
    mainPageButton.setToggleState (! modulation, juce::dontSendNotification);
    modulationPageButton.setToggleState (modulation, juce::dontSendNotification);
}

void TopBar::showProcessingOrder (bool combFirst)
{
    orderButton.setButtonText (combFirst ? "COMB  >  RESONATOR" : "RESONATOR  >  COMB");
}

// With nothing selected the index is -1, which counts as hertz.
bool TopBar::showsNoteNames() const
{
    return frequencyDisplayBox.getSelectedItemIndex() == noteNamesItem;
}

void TopBar::resized()
{
    const auto bar = geometry::topBar (getWidth(), getHeight());
    logoLabel.setBounds (bar.logo);
    mainPageButton.setBounds (bar.mainPage);
    modulationPageButton.setBounds (bar.modulationPage);
    orderButton.setBounds (bar.order);
    frequencyDisplayBox.setBounds (bar.frequencyDisplay);
    randomiseButton.setBounds (bar.randomise);
    limiterModeBox.setBounds (bar.limiterMode);
    helpButton.setBounds (bar.help);
    undoRedoButton.setBounds (bar.undoRedo);
    saveButton.setBounds (bar.save);
    loadButton.setBounds (bar.load);
    initButton.setBounds (bar.init);
}

void TopBar::paint (juce::Graphics& g)
{
    // The order matters: the fill covers the whole bar, the grid goes over it, and the accent line
    // takes the bottom two pixel rows, 58 and 59 in a bar 60 high. The logo comes last, so its
    // plate hides the grid behind it.
    const auto bar = getLocalBounds();
    g.setColour (juce::Colour (palette::topBar));
    g.fillRect (bar);
    drawPerspectiveGrid (g, bar.toFloat(), 0.2f, 0.75f);
    g.setColour (palette::accent (0x8C));
    g.fillRect (0, bar.getHeight() - 2, bar.getWidth(), 2);

    paintLogo (g);
}

void TopBar::paintLogo (juce::Graphics& g)
{
    // Without an image the backplate is left out too.
    if (! logoImage.isValid())
        return;

    const auto slot = logoLabel.getBounds().toFloat();
    g.setColour (juce::Colour (palette::logoBackplate));
    // The plate sits inside the slot: 120 by 40 gives 118 by 37. The lower limits keep a slot that
    // has no size yet from producing negative sizes.
    g.fillRoundedRectangle (slot.getX() + 1.0f, slot.getY() + 1.5f, juce::jmax (slot.getWidth() - 2.0f, 0.0f),
                            juce::jmax (slot.getHeight() - 3.0f, 0.0f), 4.0f);

    const auto target = juce::Rectangle<float> (slot.getX(), slot.getY() + 0.5f, slot.getWidth(),
                                                juce::jmax (slot.getHeight() - 1.0f, 0.0f));

    // Resampling the large source image is costly, so the scaled logo is cached per physical size.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Physical pixels of the target: a 120 by 40 slot at scale 2 gives 240 by 78, since the target
    // is one unit lower than the slot. The minimum of 1 avoids asking for an empty image.
    const int cacheWidth = juce::jmax (juce::roundToInt (slot.getWidth() * scale), 1);
    const int cacheHeight = juce::jmax (juce::roundToInt ((slot.getHeight() - 1.0f) * scale), 1);

    // The source image is loaded once in the constructor, so the size alone tells whether the
    // cache still fits, for instance after a resize or a move to a display with another scale.
    if (! logoCache.isValid() || logoCache.getWidth() != cacheWidth || logoCache.getHeight() != cacheHeight)
        logoCache = logoImage.rescaled (cacheWidth, cacheHeight, juce::Graphics::highResamplingQuality);

    g.drawImage (logoCache, target);
}
} // namespace vellicor
