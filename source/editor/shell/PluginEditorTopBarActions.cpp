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
    audioProcessor.batchEdits.requestOrderSwap();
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
            audioProcessor.batchEdits.randomiseAll();
        else
            audioProcessor.batchEdits.randomiseEffectParameters();
        return;
    }

    switch (modulationPage.subPage)
    {
        case 0:  audioProcessor.batchEdits.randomiseLfoTiming (rightClick); break;
        case 1:  audioProcessor.batchEdits.randomiseWanderTiming (rightClick); break;
        default:
            if (rightClick)
                audioProcessor.batchEdits.scrambleMatrixRoutes();
            else
                audioProcessor.batchEdits.randomiseMatrixAssignments();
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
    auto& history = audioProcessor.undoManager;
    const bool done = redo ? (history.canRedo() && history.redo()) : (history.canUndo() && history.undo());

    if (! done)
        return;

    audioProcessor.dspResetRequested.store (true);
    audioProcessor.midiCc.syncFromState();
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
    audioProcessor.batchEdits.resetToInit();
    refreshAfterStateOperation();
}

void VellicorAudioProcessorEditor::helpToggled (bool enabled)
{
    helpEnabled = enabled;
    applyHelpTooltips();
}
