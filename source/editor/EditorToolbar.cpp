#include "editor/PluginEditor.h"

// The toolbar buttons with their left- and right-click actions. Every randomising and Init
// action is one named undo step of the processor's; the dice acts on the page in view. SAVE and
// LOAD open the preset browser; a right-click on LOAD is Init.

void VellicorAudioProcessorEditor::setUpToolbarButtons()
{
    randomiseButton->onClick = [this] { randomiseForCurrentPage (false); };
    randomiseButton->onRightClick = [this] { randomiseForCurrentPage (true); };

    undoRedoButton->onClick = [this] { undoOrRedo (false); };
    undoRedoButton->onRightClick = [this] { undoOrRedo (true); };

    saveButton.onClick = [this] { presetBrowser.openForSave(); };

    loadButton.onClick = [this] { presetBrowser.openForLoad(); };
    loadButton.onRightClick = [this] { initialiseAll(); };

    initButton.onClick = [this] { initialiseAll(); };
}

void VellicorAudioProcessorEditor::randomiseForCurrentPage (bool rightClick)
{
    // No refresh here: the timer brings knobs, order and visibility up to date within one tick.
    if (! onModulationPage)
    {
        if (rightClick)
            processor.randomiseAll();
        else
            processor.randomiseEffectParameters();
        return;
    }

    switch (modSubPage)
    {
        case 0:  processor.randomiseLfoTiming (rightClick); break;
        case 1:  processor.randomiseWanderTiming (rightClick); break;
        default:
            if (rightClick)
                processor.scrambleMatrixRoutes();
            else
                processor.randomiseMatrixAssignments();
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
    processor.syncMidiCcMappingsFromState();
    refreshAfterStateOperation();
}

void VellicorAudioProcessorEditor::initialiseAll()
{
    processor.resetToInit();
    refreshAfterStateOperation();
}
