#pragma once

#include "editor/controls/RightClickLabel.h"
#include "editor/controls/ToolbarButtons.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor
{
// The bar across the top of the window: the logo, the page buttons, the processing order, the
// frequency display mode, the dice, the limiter mode, help, undo/redo and the preset buttons. It
// lays them out, paints the bar and the logo and wires its own controls; what a control asks for
// goes to its listener, the editor, which owns the pages, overlays and history they act on. The
// two boxes are bound straight to their parameters.
class TopBar : public juce::Component
{
public:
    // What the musician asks for in the bar, one call per request.
    struct Listener
    {
        virtual ~Listener() = default;

        virtual void aboutRequested() = 0;
        virtual void mainPageRequested() = 0;
        virtual void modulationPageRequested() = 0;
        virtual void orderSwapRequested() = 0;
        virtual void frequencyDisplayChanged() = 0;

        // The dice acts on the page in view; the right button asks for its bolder variant.
        virtual void randomiseRequested (bool rightClick) = 0;

        virtual void undoRequested() = 0;
        virtual void redoRequested() = 0;
        virtual void saveRequested() = 0;
        virtual void loadRequested() = 0;
        virtual void initRequested() = 0;
        virtual void helpToggled (bool enabled) = 0;
    };

    TopBar (juce::AudioProcessorValueTreeState& parameters, Listener& listener);

    // Lights the page button of the page in view.
    void showPageInView (bool modulation);

    // Names the processing order on the order button.
    void showProcessingOrder (bool combFirst);

    // The frequency display mode chosen in the bar: note names instead of hertz.
    bool showsNoteNames() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    RightClickLabel logoLabel;
    LeftClickTextButton mainPageButton { "MAIN" };
    LeftClickTextButton modulationPageButton { "MODULATION" };
    LeftClickTextButton orderButton;
    LeftClickTextButton helpButton { "?" };
    juce::ComboBox frequencyDisplayBox;
    DiceButton randomiseButton;
    SvgActionButton undoRedoButton { "UndoRedo" };
    LeftClickTextButton saveButton { "SAVE" };
    DualActionTextButton loadButton { "LOAD" };
    LeftClickTextButton initButton { "INIT" };
    juce::ComboBox limiterModeBox;

private:
    void paintLogo (juce::Graphics&);

    // Declared after the boxes, so each box has its items before its attachment selects one.
    juce::AudioProcessorValueTreeState::ComboBoxAttachment frequencyDisplayAttachment;
    juce::AudioProcessorValueTreeState::ComboBoxAttachment limiterModeAttachment;

    juce::Image logoImage;
    juce::Image logoCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBar)
};
} // namespace vellicor
