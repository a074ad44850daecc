#pragma once

#include "editor/controls/RightPress.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// A toggle button with a separate right-click action. A right press runs the action instead of
// the button's own handling, and its release never toggles the button.
class RightClickToggle : public juce::ToggleButton
{
public:
    explicit RightClickToggle (const juce::String& buttonText);

    std::function<void()> onRightClick;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    RightPress rightPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RightClickToggle)
};
} // namespace vellicor
