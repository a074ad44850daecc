#pragma once

#include "editor/HighlightingDropTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class VellicorAudioProcessor;

namespace vellicor
{
// The framed panel holding one stage's knobs, which it lays out in its two rows. Dragging it onto
// the other card swaps the processing order; a right-click on its header restores that stage's
// controls to Init as one undo step.
class EffectCard : public juce::Component,
                   public HighlightingDropTarget,
                   public juce::SettableTooltipClient
{
public:
    EffectCard (VellicorAudioProcessor& processor, const juce::String& title, bool isComb);

    // The controls the card shows, in slot order: six in the upper row, five below.
    void setControls (std::vector<juce::Component*> controlsInSlotOrder);

    // The drag description this card starts ("effectcard:comb" or "effectcard:resonator").
    juce::String dragDescription() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    VellicorAudioProcessor& processor;
    const juce::String title;
    const bool isComb;
    bool headerRightClicked = false;
    bool dragStarted = false;

    static constexpr int headerHeight = 44;

private:
    std::vector<juce::Component*> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectCard)
};
} // namespace vellicor
