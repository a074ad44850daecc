#pragma once

#include "editor/layout/EditorGeometry.h"
#include "editor/controls/HighlightingDropTarget.h"
#include "editor/controls/ToolbarButtons.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class VellicorAudioProcessor;

namespace vellicor
{
// The framed panel holding one stage's knobs, which it lays out in its two rows. Dragging it onto
// the other card swaps the processing order; a right-click on its header restores that stage's
// controls to Init as one undo step. The KEY switch at the header's left end lets MIDI notes play
// the stage's pitch; on the resonator card the CLEAN switch beside it chooses the drive quality,
// and the CHORD switch lets every held note ring in the resonator at once.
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

    // The header's switches answer the left button only, so a right-click meant for the header's
    // Init never flips one. The drive-quality switch is lit for Clean; the comb card has neither
    // it nor the chord switch.
    LeftClickTextButton keyButton;
    std::unique_ptr<LeftClickTextButton> driveQualityButton;
    std::unique_ptr<LeftClickTextButton> chordButton;

    static constexpr int headerHeight = geometry::cardHeaderHeight;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> keyAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> driveQualityAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> chordAttachment;
    std::vector<juce::Component*> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectCard)
};
} // namespace vellicor
