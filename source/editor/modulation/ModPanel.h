#pragma once

#include "editor/controls/HighlightingDropTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// The framed panel of one LFO or Wander generator, holding its nine controls. It is a drag source
// ("lfo:2", "wander:0") and a drop target: another panel of the same kind dropped on it swaps the
// two generators' settings, and a source display of another generator of its kind copies that
// generator's settings into it. A right-click on its title randomises the generator.
class ModPanel : public juce::Component,
                 public HighlightingDropTarget,
                 public juce::SettableTooltipClient
{
public:
    // `sourceItems` are the matrix Source items of this kind's generators, which number the source
    // displays that can be dropped on the panel.
    ModPanel (juce::String title, juce::String kind, juce::Range<int> sourceItems, int index);

    std::function<void()> onTitleRightClick;
    std::function<void (int otherIndex)> onSwapFrom;
    std::function<void (int sourceIndex)> onCopyFrom;

    const juce::String title;
    const juce::String kind; // "lfo" or "wander"
    const juce::Range<int> sourceItems;
    const int index; // the generator, 0..3
    bool dragStarted = false;
    bool hoverIsCopy = false;

    // The generator index of a panel of this kind being dragged, else -1.
    int sourceIndexFrom (const SourceDetails&) const;

    // The generator index of a source display of this kind being dragged, else -1.
    int displayIndexFrom (const SourceDetails&) const;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // The title strip at the top that takes the right-click.
    static constexpr int titleStripHeight = 27;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModPanel)
};
} // namespace vellicor
