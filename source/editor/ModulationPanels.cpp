/*
 * Creates the panels and controls of the editor's LFO and WANDER arrays and connects each panel's
 * callbacks to the processor. The callbacks share one route: they change parameters first, then
 * call refreshAfterStateOperation() so that the editor shows the result. Swap and copy walk the
 * suffix list of a generator family, which lets the same two functions serve both kinds of
 * generator. Controls are tied to their parameters by IDs built from the generator index and a
 * suffix.
 */
#include "editor/PluginEditor.h"

#include "state/BatchEditing.h"

// The LFO and WANDER sub-pages: one panel per generator with its nine controls, and the gestures
// that move whole generator settings around (swap by panel drag, copy by source-display drop,
// randomise by title right-click). Every gesture is one named undo step.

namespace
{
using Processor = VellicorAudioProcessor;

using vellicor::GeneratorFamily;

// Bound once during static initialisation and shared by all editor instances; the callbacks below
// pass them on to say which kind of generator is meant.
const GeneratorFamily& lfoFamily = Processor::lfoFamily();
const GeneratorFamily& wanderFamily = Processor::wanderFamily();

bool isGenerator (const GeneratorFamily& family, int index)
{
    return index >= 0 && index < family.count;
}

// Exchanges every setting of two generators, normalised value for normalised value.
void swapSettings (Processor& processor, const GeneratorFamily& family, int target, int other)
{
    // Rejected before the transaction is opened, so a bad index or a panel dropped on itself
    // starts no undo step.
    if (! isGenerator (family, target) || ! isGenerator (family, other) || target == other)
        return;

    // The transaction has a name so that it lives until the function returns and spans the whole
    // loop; an unnamed temporary would end at the semicolon, before the first parameter changes.
    // Indices count from 0 but the text counts from 1: target 0 and other 1 read as "1 / 2".
    const vellicor::BatchEditTransaction step (processor.parameters,
                                               "Swap " + juce::String (family.undoName) + " " + juce::String (target + 1)
                                                   + " / " + juce::String (other + 1),
                                               false);

    for (const auto* suffix : family.suffixes)
    {
        auto* targetParameter = processor.parameters.getParameter (family.id (target, suffix));
        auto* otherParameter = processor.parameters.getParameter (family.id (other, suffix));

        // If either side is missing, the pair is skipped whole, so no setting is copied in one
        // direction only.
        if (targetParameter == nullptr || otherParameter == nullptr)
            continue;

        // Both values are read before either is written. With 0.2 in the target and 0.7 in the
        // other, the target becomes 0.7 and the other 0.2; reading the target after its write
        // would leave 0.7 in both.
        const float targetValue = targetParameter->getValue();
        const float otherValue = otherParameter->getValue();
        vellicor::setNormalisedWithGesture (*targetParameter, otherValue);
        vellicor::setNormalisedWithGesture (*otherParameter, targetValue);
    }
}

// Makes the target generator a copy of the source generator.
void copySettings (Processor& processor, const GeneratorFamily& family, int source, int target)
{
    // The source comes first here, whereas swapSettings takes the target first. A swap gives the
    // same values either way round, but reversing these two would overwrite the wrong generator.
    if (! isGenerator (family, source) || ! isGenerator (family, target) || source == target)
        return;

    const juce::String name (family.undoName);
    const vellicor::BatchEditTransaction step (processor.parameters,
                                               "Copy " + name + " " + juce::String (source + 1) + " to " + name + " "
                                                   + juce::String (target + 1),
                                               false);

    for (const auto* suffix : family.suffixes)
    {
        auto* sourceParameter = processor.parameters.getParameter (family.id (source, suffix));
        auto* targetParameter = processor.parameters.getParameter (family.id (target, suffix));

        if (sourceParameter != nullptr && targetParameter != nullptr)
            vellicor::setNormalisedWithGesture (*targetParameter, sourceParameter->getValue());
    }
}

// The LFO divisions are stored longest first; the menu lists them shortest first, bars last.
const std::vector<int> lfoDivisionDisplayOrder { 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15 };

// None of the generator knobs is a matrix destination, a frequency or MIDI-learnable.
std::unique_ptr<vellicor::KnobControl> makeGeneratorKnob (Processor& processor, const juce::String& id,
                                                          const juce::String& label, const juce::String& suffix)
{
    // The -1 is the same value destinationIndexOf returns for a parameter outside the modulation
    // targets.
    return std::make_unique<vellicor::KnobControl> (processor, id, label, suffix, -1, false);
}
} // namespace

// Both loops work in the same order: panel, callbacks, controls, then parenting. Adding a
// component as a child does not transfer ownership, so the unique pointers in lfoUis and wanderUis
// keep the objects alive.
void VellicorAudioProcessorEditor::buildGeneratorPanels()
{
    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        auto& ui = lfoUis[(size_t) i];
        // Completes a parameter ID for this generator, so the lines below name only the suffix.
        const auto id = [i] (const char* suffix) { return VellicorAudioProcessor::lfoID (i, suffix); };

        ui.panel = std::make_unique<ModPanel> ("LFO " + juce::String (i + 1), "lfo", i);
        // The index is captured by value because the callback runs long after the loop variable is
        // gone.
        ui.panel->onTitleRightClick = [this, i]
        {
            processor.randomiseLfoShapeAndTiming (i);
            refreshAfterStateOperation();
        };
        // The panel that receives the drop is the target, and the callback's argument is the panel
        // that was dragged.
        ui.panel->onSwapFrom = [this, i] (int other)
        {
            swapSettings (processor, lfoFamily, i, other);
            refreshAfterStateOperation();
        };
        ui.panel->onCopyFrom = [this, i] (int source)
        {
            // The argument is the source and this panel the target: source 0 dropped on panel 1
            // overwrites the second LFO and leaves the first as it was.
            copySettings (processor, lfoFamily, source, i);
            refreshAfterStateOperation();
        };

        ui.shape = std::make_unique<ComboControl> (processor, id ("Wave"), "SHAPE", vellicor::lfoWaveNames());
        // RATE and DIVISION are both created here; updateContextVisibility() later decides which
        // one shows, according to SYNC.
        ui.rate = makeGeneratorKnob (processor, id ("Rate"), "RATE", " Hz");
        ui.sync = std::make_unique<ToggleControl> (processor, id ("Sync"), "SYNC");
        // The order list holds each stored index from 0 to 15 once, so the first menu row stands
        // for division 12 and the last for 15. The parameter keeps the stored index, not the row.
        ui.division = std::make_unique<ComboControl> (processor, id ("Division"), "DIVISION",
                                                      vellicor::lfoDivisionNames(), lfoDivisionDisplayOrder);
        ui.phase = makeGeneratorKnob (processor, id ("Phase"), "PHASE", " deg");
        ui.unipolar = std::make_unique<ToggleControl> (processor, id ("Unipolar"), "UNI");
        ui.retrigger = std::make_unique<ToggleControl> (processor, id ("Retrigger"), "RETRIG");
        ui.fade = makeGeneratorKnob (processor, id ("Fade"), "FADE IN", " s");
        ui.offset = makeGeneratorKnob (processor, id ("Offset"), "OFFSET", " %");

        // The element type is spelled out because the pointers have different classes and no
        // common type could be deduced. A new control must be added to this list too, or it is
        // created without a parent and stays invisible.
        for (auto* control : std::initializer_list<juce::Component*> { ui.shape.get(), ui.rate.get(), ui.sync.get(),
                                                                       ui.division.get(), ui.phase.get(),
                                                                       ui.unipolar.get(), ui.retrigger.get(),
                                                                       ui.fade.get(), ui.offset.get() })
            ui.panel->addAndMakeVisible (control);

        lfoPage.addAndMakeVisible (*ui.panel);
    }

    for (int i = 0; i < vellicor::numWanders; ++i)
    {
        auto& ui = wanderUis[(size_t) i];
        const auto id = [i] (const char* suffix) { return VellicorAudioProcessor::wanderID (i, suffix); };

        ui.panel = std::make_unique<ModPanel> ("WANDER " + juce::String (i + 1), "wander", i);
        // Same wiring as for the LFOs, but with the wander family, so indices count wander
        // generators here.
        ui.panel->onTitleRightClick = [this, i]
        {
            processor.randomiseWanderTimingFor (i);
            refreshAfterStateOperation();
        };
        ui.panel->onSwapFrom = [this, i] (int other)
        {
            swapSettings (processor, wanderFamily, i, other);
            refreshAfterStateOperation();
        };
        ui.panel->onCopyFrom = [this, i] (int source)
        {
            copySettings (processor, wanderFamily, source, i);
            refreshAfterStateOperation();
        };

        ui.rate = makeGeneratorKnob (processor, id ("Rate"), "RATE", " Hz");
        ui.sync = std::make_unique<ToggleControl> (processor, id ("Sync"), "SYNC");
        // Labelled PERIOD, though the parameter suffix is "Division" as on the LFOs. No order list
        // is passed, unlike for the LFO menu.
        ui.division = std::make_unique<ComboControl> (processor, id ("Division"), "PERIOD",
                                                      vellicor::wanderDivisionNames());
        ui.feel = makeGeneratorKnob (processor, id ("Feel"), "FEEL", " %");
        ui.smooth = makeGeneratorKnob (processor, id ("Smooth"), "SMOOTH", " %");
        ui.range = makeGeneratorKnob (processor, id ("Range"), "RANGE", " %");
        ui.unipolar = std::make_unique<ToggleControl> (processor, id ("Unipolar"), "UNI");
        ui.retrigger = std::make_unique<ToggleControl> (processor, id ("Retrigger"), "RETRIG");
        ui.offset = makeGeneratorKnob (processor, id ("Offset"), "OFFSET", " %");

        // WANDER has no shape, phase or fade; FEEL, SMOOTH and RANGE take their place, which again
        // makes nine controls.
        for (auto* control : std::initializer_list<juce::Component*> { ui.rate.get(), ui.sync.get(), ui.division.get(),
                                                                       ui.feel.get(), ui.smooth.get(), ui.range.get(),
                                                                       ui.unipolar.get(), ui.retrigger.get(),
                                                                       ui.offset.get() })
            ui.panel->addAndMakeVisible (control);

        wanderPage.addAndMakeVisible (*ui.panel);
    }
}
