#pragma once

#include "editor/controls/RightPress.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// A label that only reports right-clicks (the logo area opens the About page with one).
class RightClickLabel : public juce::Label
{
public:
    std::function<void()> onRightClick;

    void mouseDown (const juce::MouseEvent& e) override;

private:
    RightPress rightPress;
};
} // namespace vellicor
