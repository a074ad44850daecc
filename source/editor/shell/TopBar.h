#pragma once

#include "editor/controls/RightClickLabel.h"
#include "editor/controls/ToolbarButtons.h"

#include <juce_audio_processors/juce_audio_processors.h>

class VellicorAudioProcessor;

namespace vellicor
{
// The bar across the top of the window: the logo, the page buttons, the processing order, the
// frequency display mode, the dice, the limiter mode, help, undo/redo and the preset buttons. It
// lays them out and paints the bar and the logo; what the buttons do is wired by the editor, which
// owns the pages and overlays they act on.
class TopBar : public juce::Component
{
public:
    explicit TopBar (VellicorAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    RightClickLabel logoLabel;
    LeftClickTextButton mainPageButton { "MAIN" };
    LeftClickTextButton modulationPageButton { "MODULATION" };
    LeftClickTextButton orderButton;
    LeftClickTextButton helpButton { "?" };
    juce::ComboBox frequencyDisplayBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> frequencyDisplayAttachment;
    std::unique_ptr<DiceButton> randomiseButton;
    std::unique_ptr<SvgActionButton> undoRedoButton;
    LeftClickTextButton saveButton { "SAVE" };
    DualActionTextButton loadButton { "LOAD" };
    LeftClickTextButton initButton { "INIT" };
    juce::ComboBox limiterModeBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> limiterModeAttachment;

private:
    void paintLogo (juce::Graphics&);

    juce::Image logoImage;
    juce::Image logoCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBar)
};
} // namespace vellicor
