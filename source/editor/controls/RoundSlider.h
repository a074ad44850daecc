#pragma once

#include "editor/controls/RightPress.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// The rotary slider inside every knob: dragged up/down or sideways over 170 pixels for the full
// range, without a text box (the knob has its own readout). Only the round knob face takes
// clicks, it repaints its hover halo, and a right-button press can be handed to `onRightClick`
// (MIDI learn) instead of moving the knob.
class RoundSlider : public juce::Slider
{
public:
    RoundSlider();

    std::function<void()> onRightClick;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;

private:
    // A right press that went to onRightClick: the press, its drag and its release never reach
    // the slider.
    RightPress rightPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundSlider)
};
} // namespace vellicor
