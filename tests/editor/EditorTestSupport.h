#pragma once

#include "preview/EditorPreview.h"
#include "support/MessageLoop.h"
#include "editor/shell/PluginEditor.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace vellicor::test
{
// A scratch home for the editor's settings file, and where that file lives in it.
class ScopedTemporaryHome : public preview::ScratchHome
{
public:
    juce::File settingsFile() const;
};

// A prepared processor, a scratch home and (once opened) an editor on it.
class EditorFixture : public ::testing::Test
{
protected:
    void TearDown() override { editor.reset(); }

    VellicorAudioProcessorEditor& openEditor (int width = 1200, int height = 620);

    // Plays audio through the processor while ticking the editor's timer, as in a running host.
    void runWithAudio (double seconds);

    // Makes the parameter state record its pending changes into the undo history now, as its
    // timer would shortly.
    void recordPendingChanges();

    // Where a component sits in the editor, whichever area holds it.
    juce::Rectangle<int> boundsInEditor (const juce::Component& component) const
    {
        return editor->getLocalArea (component.getParentComponent(), component.getBounds());
    }

    void setPlain (const juce::String& id, float plainValue) { harness.setPlain (id, plainValue); }
    float plain (const juce::String& id) const { return harness.plain (id); }

    ScopedTemporaryHome home;
    ProcessorHarness harness;
    VellicorAudioProcessor& processor = *harness.processor;
    std::unique_ptr<VellicorAudioProcessorEditor> editor;
};

// A mouse event on `target` at `position` (target coordinates) for a press made at `pressedAt`.
juce::MouseEvent mouseEventOn (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                               juce::Point<float> pressedAt, bool dragged = false);

// Presses, optionally drags to `dragTo`, and releases the given buttons on `target`.
void clickOn (juce::Component& target, juce::Point<float> at, juce::ModifierKeys buttons,
              std::optional<juce::Point<float>> dragTo = std::nullopt);

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

// Where a test writes files for people to look at (the build tree's test output folder).
juce::File testOutputFolder();
} // namespace vellicor::test
