#include "editor/controls/RightClickLabel.h"

namespace vellicor
{
void RightClickLabel::mouseDown (const juce::MouseEvent& e)
{
    // No base handling: the label is never edited and a left press does nothing.
    rightPress.takesPress (e, onRightClick);
}
} // namespace vellicor
