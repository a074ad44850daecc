/*
 * Shows one processing stage, comb or resonator, as a card with header switches and a set of
 * controls supplied from outside. Dragging a card onto the other one requests a swap of the
 * processing order; right-clicking the header restores the stage's initial settings. The mouse
 * methods share two flags that last for one press, and the drag's description string tells the
 * receiving card which card is coming.
 */
#include "editor/main/EffectCard.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/EditorGeometry.h"
#include "editor/look/OrloLookAndFeel.h"
#include "editor/look/Palette.h"
#include "parameters/ParameterCatalogue.h"
#include "processor/PluginProcessor.h"
#include "state/edits/StageInit.h"

namespace vellicor
{
namespace
{
// Separates card drags from any other drag that passes over a card.
const juce::String dragPrefix = "effectcard:";

const char* keyTrackParameter (bool isComb) { return isComb ? ParameterId::combKeyTrack : ParameterId::resKeyTrack; }

// Presses above this line (the header and its lower edge) belong to the header.
constexpr int headerClickHeight = 45;

// A press must travel this far (rounded) before it becomes a card drag.
constexpr int dragThreshold = 5;

// A header switch lit while its parameter is on. The framework's button attachment turns the
// button on from a plain value of 0.5 up, so a two-item choice is on at its second item.
std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachHeaderSwitch (
    juce::Component& card, juce::AudioProcessorValueTreeState& parameters, const char* paramId, juce::Button& button)
{
    // Must be on for a click to flip the toggle state, which the attachment then writes to the
    // parameter.
    button.setClickingTogglesState (true);
    button.setComponentID (OrloLookAndFeel::headerSwitchId);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    card.addAndMakeVisible (button);
    // The caller has to keep the attachment, as the link ends when it is destroyed, and destroy it
    // before the button.
    return std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, paramId, button);
}
} // namespace

EffectCard::EffectCard (VellicorAudioProcessor& p, const juce::String& cardTitle, bool comb)
    : HighlightingDropTarget (static_cast<juce::Component&> (*this)), processor (p), title (cardTitle), isComb (comb),
      keyButton (labelOf (keyTrackParameter (comb)))
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    keyAttachment = attachHeaderSwitch (*this, processor.parameters, keyTrackParameter (isComb), keyButton);

    // On the comb card these pointers stay null, which resized() checks for.
    if (! isComb)
    {
        driveQualityButton = std::make_unique<LeftClickTextButton> (labelOf (ParameterId::driveQuality));
        driveQualityAttachment = attachHeaderSwitch (*this, processor.parameters, ParameterId::driveQuality,
                                                     *driveQualityButton);
        chordButton = std::make_unique<LeftClickTextButton> (labelOf (ParameterId::resChord));
        chordAttachment = attachHeaderSwitch (*this, processor.parameters, ParameterId::resChord, *chordButton);
    }
}

juce::String EffectCard::dragDescription() const
{
    return dragPrefix + (isComb ? "comb" : "resonator");
}

// The card stores plain pointers and does not own the controls, so they must stay valid as long as
// it can be resized. Their order decides their slots.
void EffectCard::setControls (std::vector<juce::Component*> controlsInSlotOrder)
{
    controls = std::move (controlsInSlotOrder);

    for (auto* control : controls)
        addAndMakeVisible (control);

    // The card may already have its final size, in which case no further resize would place the
    // new controls.
    resized();
}

void EffectCard::resized()
{
    keyButton.setBounds (geometry::cardKeyButton());

    if (driveQualityButton != nullptr)
        driveQualityButton->setBounds (geometry::resonatorDriveQualityButton());

    if (chordButton != nullptr)
        chordButton->setBounds (geometry::resonatorChordButton());

    const auto slots = geometry::cardControlSlots (getWidth(), getHeight());

    // Stops at the shorter list: surplus controls are not placed and surplus slots stay empty.
    // Before setControls() the loop does nothing.
    for (size_t i = 0; i < juce::jmin (controls.size(), slots.size()); ++i)
        controls[i]->setBounds (slots[i]);
}

void EffectCard::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    // A press at y = 44 counts as the header, one at y = 45 does not.
    headerRightClicked = e.y < headerClickHeight && e.mods.isRightButtonDown();

    if (headerRightClicked)
    {
        restoreStageToInit (processor.parameters, isComb ? Stage::comb : Stage::resonator, processor.batchEdits.batchEditActive);
        // Raised after the restore call has returned, so that a reset does not run ahead of it.
        processor.dspResetRequested.store (true);
    }
}

void EffectCard::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events keep coming during a press, so dragStarted prevents a second start. A
    // right-click that restored the stage cannot turn into a drag either.
    if (dragStarted || headerRightClicked || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        return;

    // A distance of 5.4 rounds to 5 and is still a click; 5.6 rounds to 6 and starts the drag.
    if (juce::roundToInt (e.getDistanceFromDragStart()) <= dragThreshold)
        return;

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        dragStarted = true;
        // The empty image makes JUCE use a snapshot of the card, and false keeps the drag within
        // its window.
        container->startDragging (dragDescription(), this, juce::ScaledImage(), false);
    }
}

void EffectCard::mouseUp (const juce::MouseEvent&)
{
    headerRightClicked = false;
    dragStarted = false;
}

// Accepts the other card only: the comb card takes "effectcard:resonator" but refuses
// "effectcard:comb", its own description.
bool EffectCard::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    return description.startsWith (dragPrefix) && description != dragDescription();
}

void EffectCard::itemDropped (const SourceDetails&)
{
    // A drop may come without a drag-exit call, so the highlight has to be cleared here.
    setDragHover (false);
    processor.batchEdits.requestOrderSwap();
}

void EffectCard::paint (juce::Graphics& g)
{
    const float w = (float) juce::jmax (getWidth() - 2, 0);
    const float h = (float) juce::jmax (getHeight() - 2, 0);
    const auto body = juce::Rectangle<float> (1.0f, 1.0f, w, h);

    paintFramedPanel (g, body, body, 9.0f, juce::Colour (palette::textBoxBackground), juce::Colour (0xFF505056), 1.2f,
                      [&]
                      {
                          // The grid stays 3 pixels inside the card's edges, clear of the frame.
                          drawFineGrid (g, { 3.0f, 3.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f) },
                                        juce::Colour (0xFF08080B), 0.52f, 31.0f);
                      });

    const float header = juce::jmin (h, (float) headerHeight);
    const auto headerArea = juce::Rectangle<float> (1.0f, 1.0f, w, header);
    // The tint fades from about a quarter opacity to nothing at the header's lower edge, leaving
    // the grid visible through it.
    g.setGradientFill (juce::ColourGradient (palette::accent (0x40), 0.0f, 1.0f,
                                             palette::accent (0x00), 0.0f, 1.0f + header, false));
    g.fillRoundedRectangle (headerArea, 8.0f);

    g.setColour (palette::accent());
    g.setFont (juce::Font (21.0f, juce::Font::bold));
    g.drawText (title, headerArea.toNearestInt(), juce::Justification::centred, true);
}

// Runs after the children are painted, so the highlight also covers the controls.
void EffectCard::paintOverChildren (juce::Graphics& g)
{
    if (! dragHover)
        return;

    const float w = (float) getWidth();
    const float h = (float) getHeight();
    // Half of the 2.5-pixel outline lies outside the rectangle; the 1.5-pixel inset keeps it
    // within the card.
    const auto r = juce::Rectangle<float> (1.5f, 1.5f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f));

    drawDropHighlight (g, r, 9.0f, 0x1F, 2.5f);
    // Follows the highlight because it takes over its accent colour. The 28 pixels are 14 of
    // padding on each side.
    drawDropCaption (g, "SWAP ORDER",
                     juce::Rectangle<float> (15.5f, 1.5f, juce::jmax (w - 3.0f - 28.0f, 0.0f),
                                             juce::jmin (h - 3.0f, (float) headerHeight)));
}
} // namespace vellicor
