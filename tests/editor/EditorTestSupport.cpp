/*
 * Drives an editor from test code by calling it directly: the fixture ticks its timer by hand
 * while audio plays, and the mouse helpers call a component's handlers themselves, bypassing
 * JUCE's hit testing and mouse listeners.
 */
#include "EditorTestSupport.h"

#include "editor/shell/EditorSizeSettings.h"

namespace vellicor::test
{
juce::File ScopedTemporaryHome::settingsFile() const
{
    // "~" resolves through HOME, which points here while this object lives.
    return editorSize::settingsFileLocation();
}

VellicorAudioProcessorEditor& EditorFixture::openEditor (int width, int height)
{
    // On a second call the new editor is built before the old one is destroyed, and references
    // returned earlier then dangle.
    editor = std::make_unique<VellicorAudioProcessorEditor> (processor);
    editor->setSize (width, height);
    return *editor;
}

void EditorFixture::runWithAudio (double seconds)
{
    preview::playTestSignal (processor, harness.sampleRate, harness.blockSize, seconds, [this]
    {
        if (editor != nullptr)
            editor->timerCallback();
    });
}

void EditorFixture::recordPendingChanges()
{
    // copyState() first flushes changed parameter values into the state tree; only that flush is
    // wanted, so the copy is dropped.
    [[maybe_unused]] const auto flushed = processor.parameters.copyState();
}

juce::MouseEvent mouseEventOn (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                               juce::Point<float> pressedAt, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, pressedAt, now, 1,
             dragged };
}

void clickOn (juce::Component& target, juce::Point<float> at, juce::ModifierKeys buttons,
              std::optional<juce::Point<float>> dragTo)
{
    target.mouseDown (mouseEventOn (target, at, buttons, at));

    if (dragTo.has_value())
        target.mouseDrag (mouseEventOn (target, *dragTo, buttons, at, true));

    // A drag from (10, 10) to (30, 10) releases at (30, 10) but keeps (10, 10) as its press point.
    target.mouseUp (mouseEventOn (target, dragTo.value_or (at), buttons, at, dragTo.has_value()));
}

juce::File testOutputFolder()
{
    return juce::File (VELLICOR_EDITOR_TEST_OUTPUT_DIR);
}
} // namespace vellicor::test
