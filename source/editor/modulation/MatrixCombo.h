#pragma once

#include "editor/controls/HighlightingDropTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// A matrix row's source or destination box. Its menu is its own so that the row can wrap a menu
// choice in a named undo step (onBeforeSelect / onAfterSelect around the attachment's write); a
// dismissed menu calls neither. A source box also takes source displays dropped on it.
class MatrixCombo : public juce::ComboBox,
                    public HighlightingDropTarget
{
public:
    MatrixCombo();

    std::function<void()> onBeforeSelect;
    std::function<void()> onAfterSelect;
    std::function<void (int sourceNumber)> onSourceDropped; // source boxes only

    void showPopup() override;

    // The end of a menu: 0 when it was dismissed, else the chosen item ID.
    void handleMenuResult (int result);

    void paintOverChildren (juce::Graphics&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixCombo)
};
} // namespace vellicor
