#pragma once

#include "editor/controls/ChoiceKnobControl.h"
#include "editor/controls/ComboControl.h"
#include "editor/main/EffectCard.h"
#include "editor/main/EffectWaveDisplay.h"
#include "editor/controls/HeaderValueControl.h"
#include "editor/controls/KnobControl.h"

#include <memory>
#include <vector>

class VellicorAudioProcessor;

namespace vellicor
{
// The MAIN page: the two effect cards with their knobs, and below them the strip with each
// stage's scope and the master knobs. The stage that runs first has its card and its scope on
// the left. Glide, bend range and transpose of the key tracking serve both stages and sit at the
// right end of the right-hand card's header; key priority, shared too, at the right end of the
// left-hand one.
class MainPage : public juce::Component
{
public:
    explicit MainPage (VellicorAudioProcessor& processor);

    void paint (juce::Graphics&) override;

    // Places the cards and the strip by the current processing order, which can change without
    // the page changing size.
    void resized() override;

    // Switches the frequency knobs between hertz and note names.
    void setNoteDisplay (bool shouldShowNotes);

    // Re-reads every knob's value into its readout; a tracking stage's frequency readout shows
    // the pitch it plays.
    void refreshKnobTexts();

    VellicorAudioProcessor& processor;
    EffectCard combCard;
    EffectCard resonatorCard;
    std::vector<std::unique_ptr<KnobControl>> combKnobs;
    std::vector<std::unique_ptr<KnobControl>> resonatorKnobs;
    std::unique_ptr<ChoiceKnobControl> resModesKnob;
    std::unique_ptr<KnobControl> masterMixKnob;
    std::unique_ptr<KnobControl> masterOutputKnob;
    HeaderValueControl keyGlideControl;
    HeaderValueControl keyBendRangeControl;
    HeaderValueControl keyTransposeControl;
    ComboControl keyPriorityControl;
    EffectWaveDisplay combDisplay;
    EffectWaveDisplay resonatorDisplay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPage)
};
} // namespace vellicor
