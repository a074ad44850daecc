#include "editor/shell/PluginEditor.h"

// What the editor does when the top bar asks for something. Every randomising and Init action is
// one named undo step of the processor's; the dice acts on the page in view. SAVE and LOAD open
// the preset browser.

void VellicorAudioProcessorEditor::aboutRequested()
{
    aboutOverlay.open();
}

void VellicorAudioProcessorEditor::mainPageRequested()
{
    showMainPage();
}

void VellicorAudioProcessorEditor::modulationPageRequested()
{
    showModulationPage();
}

void VellicorAudioProcessorEditor::orderSwapRequested()
{
    // The order button's text and the cards follow with the next timer tick.
    processor.batchEdits.requestOrderSwap();
}

void VellicorAudioProcessorEditor::frequencyDisplayChanged()
{
    applyNoteDisplay();
}

void VellicorAudioProcessorEditor::randomiseRequested (bool rightClick)
{
    // No refresh here: the timer brings knobs, order and visibility up to date within one tick.
    if (! onModulationPage)
    {
        if (rightClick)
            processor.batchEdits.randomiseAll();
        else
            processor.batchEdits.randomiseEffectParameters();
        return;
    }

    switch (modulationPage.subPage)
    {
        case 0:  processor.batchEdits.randomiseLfoTiming (rightClick); break;
        case 1:  processor.batchEdits.randomiseWanderTiming (rightClick); break;
        default:
            if (rightClick)
                processor.batchEdits.scrambleMatrixRoutes();
            else
                processor.batchEdits.randomiseMatrixAssignments();
            break;
    }
}

void VellicorAudioProcessorEditor::undoRequested()
{
    undoOrRedo (false);
}

void VellicorAudioProcessorEditor::redoRequested()
{
    undoOrRedo (true);
}

void VellicorAudioProcessorEditor::undoOrRedo (bool redo)
{
    auto& history = processor.undoManager;
    const bool done = redo ? (history.canRedo() && history.redo()) : (history.canUndo() && history.undo());

    if (! done)
        return;

    processor.dspResetRequested.store (true);
    processor.midiCc.syncFromState();
    refreshAfterStateOperation();
}

void VellicorAudioProcessorEditor::saveRequested()
{
    presetBrowser.openForSave();
}

void VellicorAudioProcessorEditor::loadRequested()
{
    presetBrowser.openForLoad();
}

void VellicorAudioProcessorEditor::initRequested()
{
    processor.batchEdits.resetToInit();
    refreshAfterStateOperation();
}

void VellicorAudioProcessorEditor::helpToggled (bool enabled)
{
    helpEnabled = enabled;
    applyHelpTooltips();
}
