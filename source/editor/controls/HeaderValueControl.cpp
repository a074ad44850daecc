#include "editor/controls/HeaderValueControl.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/look/Palette.h"
#include "parameters/ParameterCatalogue.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
constexpr int captionHeight = 12;

// These parameters move in whole steps, so the bar shows whole numbers, signed where the range is.
juce::String wholeValueText (double value, const juce::String& suffix, bool signedRange)
{
    const int whole = juce::roundToInt (value);
    return (signedRange && whole > 0 ? "+" : "") + juce::String (whole) + suffix;
}
} // namespace

HeaderValueControl::HeaderValueControl (VellicorAudioProcessor& processor, const juce::String& id) : paramId (id)
{
    styleLabel (caption, 10.5f, juce::Justification::centred);
    caption.setText (labelOf (paramId), juce::dontSendNotification);
    addAndMakeVisible (caption);

    // A bar's text box covers the whole bar; read-only, so a press always drags.
    bar.setTextBoxStyle (juce::Slider::TextBoxRight, true, 80, 24);
    bar.setColour (juce::Slider::trackColourId, palette::accent (0x73));
    bar.setColour (juce::Slider::backgroundColourId, juce::Colour (palette::readoutBackground));
    bar.setColour (juce::Slider::textBoxTextColourId, palette::text());
    bar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (palette::textBoxOutline));
    bar.setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    addAndMakeVisible (bar);

    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters, paramId, bar);

    // The attachment installs the host's text; the bar shows the value with the catalogue's unit.
    const auto suffix = unitSuffixOf (paramId);
    const bool signedRange = bar.getMinimum() < 0.0;
    bar.textFromValueFunction = [suffix, signedRange] (double value) { return wholeValueText (value, suffix, signedRange); };
    bar.updateText();

    if (const auto* parameter = processor.parameters.getParameter (paramId))
        bar.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
}

void HeaderValueControl::resized()
{
    auto area = getLocalBounds();
    caption.setBounds (area.removeFromTop (captionHeight));
    bar.setBounds (area);
}

void HeaderValueControl::setHelpText (const juce::String& text)
{
    caption.setTooltip (text);
    bar.setTooltip (text);

    // The bar's text box lies over the whole bar and keeps the tooltip it was created with.
    for (auto* child : bar.getChildren())
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (child))
            client->setTooltip (text);
}
} // namespace vellicor
