#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// The part of a control's mouse handling that hands a right press to the control's right-click
// action. A press taken this way stays away from the control's own handling until its release,
// so one right-click never also drags, toggles or clicks the control.
class RightPress
{
public:
    // A right press with an action (or, with `evenWithoutAction`, any right press) runs the action
    // and is taken: the control must not see it. Any other press ends an earlier taken one.
    bool takesPress (const juce::MouseEvent& e, const std::function<void()>& action, bool evenWithoutAction = false)
    {
        taken = e.mods.isRightButtonDown() && (action != nullptr || evenWithoutAction);

        if (taken && action != nullptr)
            action();

        return taken;
    }

    // The drag of a taken press must not reach the control.
    bool takesDrag() const { return taken; }

    // The release of a taken press (and, with `anyRightRelease`, of any right press, even one the
    // control saw) must not reach the control as a click.
    bool takesRelease (const juce::MouseEvent& e, bool anyRightRelease)
    {
        const bool takes = taken || (anyRightRelease && e.mods.isRightButtonDown());

        if (takes)
            taken = false;

        return takes;
    }

private:
    bool taken = false;
};
} // namespace vellicor
