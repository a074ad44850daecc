#include "editor/EditorGeometry.h"
#include "editor/PluginEditor.h"

#include "editor/EditorSizeSettings.h"

// The shell applies the rectangles of EditorGeometry; all arithmetic lives there.

namespace
{
void place (juce::Component* component, juce::Rectangle<int> bounds)
{
    if (component != nullptr)
        component->setBounds (bounds);
}
} // namespace

void VellicorAudioProcessorEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto bar = vellicor::geometry::topBar (w, h, randomiseButton != nullptr, undoRedoButton != nullptr);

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

    if (onModulationPage)
        layoutModulationPage();
    else
        layoutMain();

    for (auto* overlay : { &presetBrowser, &aboutOverlay })
    {
        overlay->setBounds (getLocalBounds());

        if (overlay->isVisible())
            overlay->toFront (false);
    }

    if (sizeRestored)
        vellicor::editorSize::recordInState (processor.parameters.state, w, h);
}

void VellicorAudioProcessorEditor::layoutMain()
{
    if (combKnobs.size() < (size_t) vellicor::geometry::numCardControls || resonatorKnobs.size() < 10
        || resModesKnob == nullptr || masterMixKnob == nullptr || masterOutputKnob == nullptr)
        return;

    const auto page = vellicor::geometry::mainPage (getWidth(), getHeight(), currentEffectOrder() == 0);
    combCard.setBounds (page.combCard);
    resonatorCard.setBounds (page.resonatorCard);
    combDisplay.setBounds (page.combDisplay);
    resonatorDisplay.setBounds (page.resonatorDisplay);
    masterMixKnob->setBounds (page.masterMix);
    masterOutputKnob->setBounds (page.masterOutput);

    const auto combSlots = vellicor::geometry::cardControlSlots (combCard.getWidth(), combCard.getHeight());
    for (size_t i = 0; i < combSlots.size(); ++i)
        combKnobs[i]->setBounds (combSlots[i]);

    // The resonator's lower row keeps MIX at the right end, with MODES just before it.
    const auto resonatorSlots = vellicor::geometry::cardControlSlots (resonatorCard.getWidth(), resonatorCard.getHeight());
    for (size_t i = 0; i < 9; ++i)
        resonatorKnobs[i]->setBounds (resonatorSlots[i]);
    resModesKnob->setBounds (resonatorSlots[9]);
    resonatorKnobs[9]->setBounds (resonatorSlots[10]);
}

void VellicorAudioProcessorEditor::layoutModulationPage()
{
    modulationPage.setBounds (vellicor::geometry::contentArea (getWidth(), getHeight()));
    const auto page = vellicor::geometry::modulationPage (modulationPage.getWidth(), modulationPage.getHeight(),
                                                          modSubPage);

    lfoTabButton.setBounds (page.lfoTab);
    wanderTabButton.setBounds (page.wanderTab);
    matrixTabButton.setBounds (page.matrixTab);

    for (size_t d = 0; d < sourceDisplays.size(); ++d)
        if (vellicor::geometry::sourceDisplayShown (modSubPage, (int) d))
            sourceDisplays[d].setBounds (page.sourceDisplays[d]);

    for (auto* subPage : { &lfoPage, &wanderPage, &matrixPage })
        subPage->setBounds (page.subPage);

    layoutGeneratorPanels();
    layoutMatrixRows();
}

void VellicorAudioProcessorEditor::layoutGeneratorPanels()
{
    using vellicor::geometry::panelCell;

    for (size_t k = 0; k < lfoUis.size(); ++k)
    {
        auto& ui = lfoUis[k];

        if (ui.panel == nullptr)
            continue;

        ui.panel->setBounds (vellicor::geometry::generatorPanel (lfoPage.getWidth(), lfoPage.getHeight(), (int) k));
        const int w = ui.panel->getWidth();
        const int h = ui.panel->getHeight();
        place (ui.shape.get(), panelCell (w, h, 0, 0));
        place (ui.rate.get(), panelCell (w, h, 1, 0));
        place (ui.division.get(), panelCell (w, h, 1, 0));
        place (ui.sync.get(), panelCell (w, h, 2, 0));
        place (ui.phase.get(), panelCell (w, h, 3, 0));
        place (ui.unipolar.get(), panelCell (w, h, 0, 1));
        place (ui.retrigger.get(), panelCell (w, h, 1, 1));
        place (ui.fade.get(), panelCell (w, h, 2, 1));
        place (ui.offset.get(), panelCell (w, h, 3, 1));
    }

    for (size_t k = 0; k < wanderUis.size(); ++k)
    {
        auto& ui = wanderUis[k];

        if (ui.panel == nullptr)
            continue;

        ui.panel->setBounds (vellicor::geometry::generatorPanel (wanderPage.getWidth(), wanderPage.getHeight(), (int) k));
        const int w = ui.panel->getWidth();
        const int h = ui.panel->getHeight();
        place (ui.rate.get(), panelCell (w, h, 0, 0));
        place (ui.division.get(), panelCell (w, h, 0, 0));
        place (ui.sync.get(), panelCell (w, h, 1, 0));
        place (ui.feel.get(), panelCell (w, h, 2, 0));
        place (ui.smooth.get(), panelCell (w, h, 3, 0));
        place (ui.range.get(), panelCell (w, h, 0, 1));
        place (ui.unipolar.get(), panelCell (w, h, 1, 1));
        place (ui.retrigger.get(), panelCell (w, h, 2, 1));
        place (ui.offset.get(), panelCell (w, h, 3, 1));
    }
}

void VellicorAudioProcessorEditor::layoutMatrixRows()
{
    for (size_t slot = 0; slot < matrixRows.size(); ++slot)
    {
        auto& row = matrixRows[slot];
        const auto bounds = vellicor::geometry::matrixRow (matrixPage.getWidth(), matrixPage.getHeight(), (int) slot);
        place (row.enable.get(), bounds.enable);
        place (row.source.get(), bounds.source);
        place (row.destination.get(), bounds.destination);
        place (row.depth.get(), bounds.depth);
    }
}
