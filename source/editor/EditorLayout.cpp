/*
 * Places the editor's controls for the current size. resized() lays out the top bar, then just the
 * page in view, then the two overlays, and last records the size in the processor's state. The
 * other page keeps its old bounds until its own layout runs. Within a page, a container gets its
 * bounds before its width and height are read to place its contents, so that order must stay.
 */
#include "editor/EditorGeometry.h"
#include "editor/PluginEditor.h"

#include "editor/EditorSizeSettings.h"

// The shell applies the rectangles of EditorGeometry; all arithmetic lives there.

namespace
{
// A null control is skipped, so callers can pass get() from a pointer that may be empty.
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

    for (auto* overlay : std::initializer_list<juce::Component*> { &presetBrowser, &aboutOverlay })
    {
        overlay->setBounds (getLocalBounds());

        // An open overlay is raised again so that it stays above the page; false leaves the
        // keyboard focus where it is.
        if (overlay->isVisible())
            overlay->toFront (false);
    }

    // Held back until sizeRestored is set, so earlier resizes leave the size kept in the project
    // state untouched.
    if (sizeRestored)
        vellicor::editorSize::recordInState (processor.parameters.state, w, h);
}

void VellicorAudioProcessorEditor::layoutMain()
{
    // The code below indexes the knob lists and dereferences the pointers unchecked, so the page
    // waits until these controls exist. Ten resonator knobs are needed because indexes 0 to 9 are
    // used; the eleventh control is the separate MODES knob.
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

    // The slots are worked out from the card's size, which was set just above; read any earlier,
    // it would place the knobs for the previous size.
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

    // Displays that this sub-page does not show keep their last bounds.
    for (size_t d = 0; d < sourceDisplays.size(); ++d)
        if (vellicor::geometry::sourceDisplayShown (modSubPage, (int) d))
            sourceDisplays[d].setBounds (page.sourceDisplays[d]);

    // All three sub-pages get the same area, in view or not, because the panels and matrix rows
    // below are sized from them.
    for (auto* subPage : { &lfoPage, &wanderPage, &matrixPage })
        subPage->setBounds (page.subPage);

    layoutGeneratorPanels();
    layoutMatrixRows();
}

// Treats a generator panel as a grid with columns 0 to 3 and rows 0 to 1. For example, {
// ui.fade.get(), 2, 1 } puts the control in the third column of the second row. Cells are computed
// from the panel's width and height alone, so they are relative to the panel and not to the page.
void VellicorAudioProcessorEditor::layoutGeneratorPanels()
{
    struct Cell
    {
        juce::Component* control;
        int column, row;
    };

    // Rate and Division share a cell: only one of them is visible at a time.
    const auto layoutPanel = [] (juce::Component* panel, juce::Rectangle<int> bounds, std::initializer_list<Cell> cells)
    {
        // Without a panel its controls are left alone too.
        if (panel == nullptr)
            return;

        panel->setBounds (bounds);

        for (const auto& cell : cells)
            place (cell.control, vellicor::geometry::panelCell (bounds.getWidth(), bounds.getHeight(), cell.column, cell.row));
    };

    for (size_t k = 0; k < lfoUis.size(); ++k)
    {
        auto& ui = lfoUis[k];
        layoutPanel (ui.panel.get(), vellicor::geometry::generatorPanel (lfoPage.getWidth(), lfoPage.getHeight(), (int) k),
                     { { ui.shape.get(), 0, 0 }, { ui.rate.get(), 1, 0 }, { ui.division.get(), 1, 0 },
                       { ui.sync.get(), 2, 0 }, { ui.phase.get(), 3, 0 }, { ui.unipolar.get(), 0, 1 },
                       { ui.retrigger.get(), 1, 1 }, { ui.fade.get(), 2, 1 }, { ui.offset.get(), 3, 1 } });
    }

    for (size_t k = 0; k < wanderUis.size(); ++k)
    {
        auto& ui = wanderUis[k];
        layoutPanel (ui.panel.get(), vellicor::geometry::generatorPanel (wanderPage.getWidth(), wanderPage.getHeight(), (int) k),
                     { { ui.rate.get(), 0, 0 }, { ui.division.get(), 0, 0 }, { ui.sync.get(), 1, 0 },
                       { ui.feel.get(), 2, 0 }, { ui.smooth.get(), 3, 0 }, { ui.range.get(), 0, 1 },
                       { ui.unipolar.get(), 1, 1 }, { ui.retrigger.get(), 2, 1 }, { ui.offset.get(), 3, 1 } });
    }
}

// Derives each row from its slot index and the size of matrixPage, so the sub-page bounds must be
// set before this is called.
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
