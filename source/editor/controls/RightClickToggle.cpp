#include "editor/controls/RightClickToggle.h"

namespace vellicor
{
RightClickToggle::RightClickToggle (const juce::String& buttonText) : juce::ToggleButton (buttonText)
{
    setClickingTogglesState (true);
}

void RightClickToggle::mouseDown (const juce::MouseEvent& e)
{
    // A right press never reaches the button, even without an action: its release is swallowed
    // below, so a press handed on would leave the button drawn as held down.
    if (! rightPress.takesPress (e, onRightClick, true))
        ToggleButton::mouseDown (e);
}

void RightClickToggle::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightPress.takesDrag())
        ToggleButton::mouseDrag (e);
}

void RightClickToggle::mouseUp (const juce::MouseEvent& e)
{
    if (! rightPress.takesRelease (e, true))
        ToggleButton::mouseUp (e);
}
} // namespace vellicor
