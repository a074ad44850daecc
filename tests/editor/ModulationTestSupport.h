#pragma once

#include "EditorTestSupport.h"


namespace vellicor::test
{
// Lets the tests open real popup windows under Xvfb. Without a window manager the atoms that JUCE
// sets on a new window (WM_PROTOCOLS and others) do not exist, and Xlib's default error handler
// ends the process on the resulting BadAtom (JUCE installs no handler of its own outside a
// standalone app). This handler ignores exactly that error and hands every other one on.
void tolerateMissingWindowManagerAtoms();

// An editor on the MODULATION page with an empty undo history, for gestures that must be exactly
// one named undo step.
class ModulationFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        openEditor();
        editor->showModulationPage();
        clearHistory();
    }

    void clearHistory()
    {
        recordPendingChanges();
        processor.undoManager.clearUndoHistory();
    }

    // Exactly one undo step, named `name`, since the history was cleared.
    void expectOneUndoStep (const juce::String& name)
    {
        recordPendingChanges();
        EXPECT_EQ (processor.undoManager.getUndoDescriptions().joinIntoString (" | "), name);
    }

    void expectNoUndoStep()
    {
        recordPendingChanges();
        EXPECT_FALSE (processor.undoManager.canUndo()) << processor.undoManager.getUndoDescription();
    }

    static juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description,
                                                          juce::Component* source = nullptr)
    {
        return { description, source, { 20, 20 } };
    }
};
} // namespace vellicor::test
