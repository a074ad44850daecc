#include "editor/modulation/MatrixPage.h"

#include "editor/look/Palette.h"
#include "processor/PluginProcessor.h"
#include "state/tree/BatchEditing.h"

#include <optional>

// The rows of the MATRIX sub-page and their gestures. Row clears, source drops and menu choices are
// each one named undo step.

namespace
{
using Processor = VellicorAudioProcessor;

// "Comb Resonance" was added to the destinations last; the menu lists it beside the comb frequency.
std::vector<int> destinationDisplayOrder()
{
    std::vector<int> order { 0, 1, vellicor::numModDestinations };

    for (int item = 2; item < vellicor::numModDestinations; ++item)
        order.push_back (item);

    return order;
}

void clearRow (Processor& processor, int row)
{
    processor.matrixRoutes.clearRow (row);
}

// A source display dropped on the row's source box: the row takes that source and plays.
void assignSource (Processor& processor, int row, int sourceItem)
{
    processor.matrixRoutes.assignSource (row, sourceItem);
}

// Makes each menu choice of a box one undo step with the given name, and lets any choice but
// "Off" switch the row on.
//
// The box's attachment writes the parameter between the two callbacks and, like every JUCE
// parameter attachment, opens a new unnamed undo step for its gesture. The parameter state records
// the write only when the step ends, so naming the step again after the write is enough for the
// whole choice to land in it under this name.
void makeMenuChoicesNamedSteps (vellicor::MatrixCombo& box, Processor& processor, int row, const juce::String& name)
{
    auto step = std::make_shared<std::optional<vellicor::BatchEditTransaction>>();

    box.onBeforeSelect = [&processor, step, name] { step->emplace (processor.parameters, name, false); };

    box.onAfterSelect = [&box, &processor, step, row, name]
    {
        processor.undoManager.setCurrentTransactionName (name);

        if (box.getSelectedId() > 1)
            processor.matrixRoutes.enableRow (row);

        step->reset();
    };
}
} // namespace

void vellicor::MatrixPage::buildMatrixRows()
{
    using Attachments = juce::AudioProcessorValueTreeState;
    namespace Setting = vellicor::MatrixSetting;
    const auto sources = vellicor::matrixSourceNames();
    const auto destinations = vellicor::matrixDestinationNames();
    const auto destinationOrder = destinationDisplayOrder();

    for (int r = 0; r < vellicor::numMatrixSlots; ++r)
    {
        auto& row = matrixRows[(size_t) r];
        const auto id = [r] (int setting) { return vellicor::modID (r, setting); };

        row.enable = std::make_unique<RightClickToggle> (juce::String (r + 1).paddedLeft ('0', 2));
        row.enable->onRightClick = [this, r] { clearRow (processor, r); };
        row.enableAttachment = std::make_unique<Attachments::ButtonAttachment> (processor.parameters, id (Setting::enabled),
                                                                                *row.enable);

        row.source = std::make_unique<MatrixCombo>();
        row.source->addItemList (sources, 1);
        row.source->setScrollWheelEnabled (false);
        row.sourceAttachment = std::make_unique<Attachments::ComboBoxAttachment> (processor.parameters, id (Setting::source),
                                                                                  *row.source);
        makeMenuChoicesNamedSteps (*row.source, processor, r, "Matrix source");
        row.source->onSourceDropped = [this, r] (int sourceItem) { assignSource (processor, r, sourceItem); };

        row.destination = std::make_unique<MatrixCombo>();
        row.destination->setScrollWheelEnabled (false);
        row.destinationAttachment = std::make_unique<OrderedChoiceAttachment> (
            processor.parameters, id (Setting::destination), *row.destination, destinations, destinationOrder);
        makeMenuChoicesNamedSteps (*row.destination, processor, r, "Matrix destination");

        row.depth = std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::TextBoxRight);
        row.depth->setTextBoxStyle (juce::Slider::TextBoxRight, false, 48, 20);
        row.depth->setTextValueSuffix (" %");
        row.depth->setColour (juce::Slider::trackColourId, juce::Colour (0xB2FF2D96));
        row.depth->setColour (juce::Slider::thumbColourId, vellicor::palette::accent());
        row.depthAttachment = std::make_unique<Attachments::SliderAttachment> (processor.parameters, id (Setting::depth),
                                                                               *row.depth);
        // The row's own readout ("50.0 %"), in place of the host text the attachment installs.
        row.depth->textFromValueFunction = [] (double depth) { return juce::String (depth, 1); };
        row.depth->updateText();

        for (auto* part : std::initializer_list<juce::Component*> { row.enable.get(), row.source.get(),
                                                                    row.destination.get(), row.depth.get() })
            addAndMakeVisible (part);
    }
}
