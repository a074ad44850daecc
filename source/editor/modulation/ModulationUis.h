#pragma once

#include "editor/controls/ComboControl.h"
#include "editor/controls/KnobControl.h"
#include "editor/modulation/MatrixCombo.h"
#include "editor/modulation/ModPanel.h"
#include "editor/controls/OrderedChoiceAttachment.h"
#include "editor/controls/RightClickToggle.h"
#include "editor/controls/ToggleControl.h"

// The per-generator and per-slot component groups of the MODULATION page. The LFO, WANDER and
// MATRIX sub-pages own one group per generator or slot and lay them out.
namespace vellicor
{
// One LFO panel and its controls, in layout order.
struct LfoUi
{
    std::unique_ptr<ModPanel> panel;
    std::unique_ptr<ComboControl> shape;
    std::unique_ptr<KnobControl> rate;
    std::unique_ptr<ToggleControl> sync;
    std::unique_ptr<ComboControl> division;
    std::unique_ptr<KnobControl> phase;
    std::unique_ptr<ToggleControl> unipolar;
    std::unique_ptr<ToggleControl> retrigger;
    std::unique_ptr<KnobControl> fade;
    std::unique_ptr<KnobControl> offset;
};

// One Wander panel and its controls, in layout order.
struct WanderUi
{
    std::unique_ptr<ModPanel> panel;
    std::unique_ptr<KnobControl> rate;
    std::unique_ptr<ToggleControl> sync;
    std::unique_ptr<ComboControl> division;
    std::unique_ptr<KnobControl> feel;
    std::unique_ptr<KnobControl> smooth;
    std::unique_ptr<KnobControl> range;
    std::unique_ptr<ToggleControl> unipolar;
    std::unique_ptr<ToggleControl> retrigger;
    std::unique_ptr<KnobControl> offset;
};

// One matrix slot: enable button, source and destination boxes, depth bar and their bindings
// (the attachments are declared last so they are destroyed before the components they bind).
struct MatrixRow
{
    std::unique_ptr<RightClickToggle> enable;
    std::unique_ptr<MatrixCombo> source;
    std::unique_ptr<MatrixCombo> destination;
    std::unique_ptr<juce::Slider> depth;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enableAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> sourceAttachment;
    std::unique_ptr<OrderedChoiceAttachment> destinationAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> depthAttachment;
};
} // namespace vellicor
