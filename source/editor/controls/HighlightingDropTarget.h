#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vellicor
{
// A drop target that highlights itself (drawDropHighlight) while a drag it accepts hovers over it.
class HighlightingDropTarget : public juce::DragAndDropTarget
{
public:
    explicit HighlightingDropTarget (juce::Component& highlighted) : target (highlighted) {}

    void itemDragEnter (const SourceDetails&) override { setDragHover (true); }
    void itemDragExit (const SourceDetails&) override { setDragHover (false); }

    bool dragHover = false;

protected:
    void setDragHover (bool hovering)
    {
        dragHover = hovering;
        target.repaint();
    }

private:
    juce::Component& target;
};
} // namespace vellicor
