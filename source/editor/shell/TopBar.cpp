#include "editor/shell/TopBar.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/EditorGeometry.h"
#include "editor/look/OrloLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/look/VellicorAssets.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
TopBar::TopBar (VellicorAudioProcessor& processor)
{
    logoImage = VellicorAssets::loadLogo();

    logoLabel.setText ({}, juce::dontSendNotification);
    logoLabel.setColour (juce::Label::textColourId, palette::accent());
    logoLabel.setJustificationType (juce::Justification::centredLeft);
    logoLabel.setInterceptsMouseClicks (true, false);
    addAndMakeVisible (logoLabel);

    helpButton.setClickingTogglesState (true);
    addAndMakeVisible (helpButton);

    addAndMakeVisible (mainPageButton);
    addAndMakeVisible (modulationPageButton);
    addAndMakeVisible (orderButton);

    frequencyDisplayBox.addItem ("Hz", 1);
    frequencyDisplayBox.addItem ("Note", 2);
    frequencyDisplayBox.setComponentID (OrloLookAndFeel::frequencyDisplayBoxId);
    addAndMakeVisible (frequencyDisplayBox);
    frequencyDisplayAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        processor.parameters, "frequencyDisplay", frequencyDisplayBox);

    randomiseButton = std::make_unique<DiceButton>();
    randomiseButton->icon = VellicorAssets::createAccentIcon (VellicorAssets::diceIconSvg());
    addAndMakeVisible (*randomiseButton);

    undoRedoButton = std::make_unique<SvgActionButton> ("UndoRedo");
    undoRedoButton->icon = VellicorAssets::createAccentIcon (VellicorAssets::undoIconSvg());
    undoRedoButton->alternateIcon = VellicorAssets::createAccentIcon (VellicorAssets::redoIconSvg());
    addAndMakeVisible (*undoRedoButton);

    addAndMakeVisible (saveButton);
    addAndMakeVisible (loadButton);
    addAndMakeVisible (initButton);

    const auto limiterModes = limiterModeNames();
    for (int i = 0; i < limiterModes.size(); ++i)
        limiterModeBox.addItem (limiterModes[i], i + 1);
    limiterModeBox.setComponentID (OrloLookAndFeel::limiterModeBoxId);
    addAndMakeVisible (limiterModeBox);
    limiterModeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        processor.parameters, "limiterMode", limiterModeBox);
}

void TopBar::resized()
{
    const auto place = [] (juce::Component* component, juce::Rectangle<int> bounds)
    {
        if (component != nullptr)
            component->setBounds (bounds);
    };

    const auto bar = geometry::topBar (getWidth(), getHeight(), randomiseButton != nullptr, undoRedoButton != nullptr);
    logoLabel.setBounds (bar.logo);
    mainPageButton.setBounds (bar.mainPage);
    modulationPageButton.setBounds (bar.modulationPage);
    orderButton.setBounds (bar.order);
    frequencyDisplayBox.setBounds (bar.frequencyDisplay);
    place (randomiseButton.get(), bar.randomise);
    limiterModeBox.setBounds (bar.limiterMode);
    helpButton.setBounds (bar.help);
    place (undoRedoButton.get(), bar.undoRedo);
    saveButton.setBounds (bar.save);
    loadButton.setBounds (bar.load);
    initButton.setBounds (bar.init);
}

void TopBar::paint (juce::Graphics& g)
{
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
    const int cacheWidth = juce::jmax (juce::roundToInt (slot.getWidth() * scale), 1);
    const int cacheHeight = juce::jmax (juce::roundToInt ((slot.getHeight() - 1.0f) * scale), 1);

    if (! logoCache.isValid() || logoCache.getWidth() != cacheWidth || logoCache.getHeight() != cacheHeight)
        logoCache = logoImage.rescaled (cacheWidth, cacheHeight, juce::Graphics::highResamplingQuality);

    g.drawImage (logoCache, target);
}
} // namespace vellicor
