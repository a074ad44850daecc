#pragma once

#include "editor/modulation/GeneratorPages.h"
#include "editor/modulation/MatrixPage.h"
#include "editor/modulation/SourceWaveDisplay.h"
#include "editor/controls/ToolbarButtons.h"

#include <array>
#include <functional>

class VellicorAudioProcessor;

namespace vellicor
{
// The MODULATION page: a header with the LFO, WANDER and MATRIX tabs and the traces of the
// modulation sources, above the sub-page chosen. A right-click on a tab randomises what that
// sub-page shows, as one undo step.
class ModulationPage : public juce::Component
{
public:
    explicit ModulationPage (VellicorAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shows the sub-page LFO (0), WANDER (1) or MATRIX (2) with the source traces it lists.
    void showSubPage (int page);

    // Rate or Division of each generator, whichever its Sync setting uses.
    void updateContextVisibility();

    // Pushes the current value of every modulation source into its trace.
    void updateSourceDisplays();

    void refreshKnobTexts();

    // Called after a gesture on the page changed many parameters at once.
    std::function<void()> onStateChanged;

    VellicorAudioProcessor& processor;
    DualActionTextButton lfoTabButton { "LFOs" };
    DualActionTextButton wanderTabButton { "WANDER" };
    DualActionTextButton matrixTabButton { "MATRIX" };
    LfoPage lfoPage;
    WanderPage wanderPage;
    MatrixPage matrixPage;
    std::array<SourceWaveDisplay, numLfos + numWanders> sourceDisplays;
    int subPage = 0;

private:
    void stateChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationPage)
};
} // namespace vellicor
