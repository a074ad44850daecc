#include "editor/shell/PluginEditor.h"

// The toolbar buttons with their left- and right-click actions. Every randomising and Init
// action is one named undo step of the processor's; the dice acts on the page in view. SAVE and
// LOAD open the preset browser; a right-click on LOAD is Init.

void VellicorAudioProcessorEditor::setUpToolbarButtons()
{
    topBar.randomiseButton->onClick = [this] { randomiseForCurrentPage (false); };
    topBar.randomiseButton->onRightClick = [this] { randomiseForCurrentPage (true); };

    topBar.undoRedoButton->onClick = [this] { undoOrRedo (false); };
    topBar.undoRedoButton->onRightClick = [this] { undoOrRedo (true); };

    topBar.saveButton.onClick = [this] { presetBrowser.openForSave(); };

    topBar.loadButton.onClick = [this] { presetBrowser.openForLoad(); };
    topBar.loadButton.onRightClick = [this] { initialiseAll(); };

    topBar.initButton.onClick = [this] { initialiseAll(); };
}

void VellicorAudioProcessorEditor::randomiseForCurrentPage (bool rightClick)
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

void VellicorAudioProcessorEditor::initialiseAll()
{
    processor.batchEdits.resetToInit();
    refreshAfterStateOperation();
}
