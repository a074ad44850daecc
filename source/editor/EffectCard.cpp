/*
 * Draws the card behind one effect stage and turns mouse gestures on it into actions on the stage.
 * A right press in the header restores the stage's controls; dragging the card onto the other
 * stage's card requests a swap of the order. mouseDown() and mouseUp() reset the two gesture flags
 * that mouseDrag() checks. The drop-target callbacks set dragHover, which switches on the
 * highlight in paintOverChildren().
 */
#include "editor/EffectCard.h"

#include "editor/DrawingHelpers.h"
#include "editor/Palette.h"
#include "processor/PluginProcessor.h"
#include "state/BatchEditing.h"

namespace vellicor
{
namespace
{
// Both builds and recognises the drag descriptions, so the two sides cannot drift apart.
const juce::String dragPrefix = "effectcard:";

// Values are in the parameter's own units, not scaled to 0..1, such as 18000.0f for combHighCut. A
// choice is given by its index, so 3.0f for resModes is the fourth item.
struct InitValue
{
    const char* id;
    float value;
};

// The catalogue defaults of each stage's own controls, in the order they are restored. The
// master section, the order, the limiter and the modulation are not part of a stage.
constexpr InitValue combInit[] { { "combFrequency", 220.0f }, { "combFeedback", 65.0f }, { "combResonance", 0.0f },
                                 { "combDamping", 25.0f },    { "combLowCut", 20.0f },   { "combHighCut", 18000.0f },
                                 { "combFine", 0.0f },        { "combDrive", 0.0f },     { "combSpread", 0.0f },
                                 { "combWidth", 100.0f },     { "combMix", 100.0f } };

constexpr InitValue resonatorInit[] { { "resFrequency", 220.0f }, { "resDecay", 1.2f },      { "resQ", 1.0f },
                                      { "resHarmonicity", 0.0f }, { "resDamping", 35.0f },   { "resBrightness", 55.0f },
                                      { "resDrive", 0.0f },       { "resSpread", 0.0f },     { "resWidth", 100.0f },
                                      { "resMix", 100.0f },       { "resModes", 3.0f } }; // item "4"

// Presses above this line (the header and its lower edge) belong to the header.
constexpr int headerClickHeight = 45;

// A press must travel this far (rounded) before it becomes a card drag.
constexpr int dragThreshold = 5;
} // namespace

EffectCard::EffectCard (VellicorAudioProcessor& p, const juce::String& cardTitle, bool comb)
    : processor (p), title (cardTitle), isComb (comb)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

juce::String EffectCard::dragDescription() const
{
    return dragPrefix + (isComb ? "comb" : "resonator");
}

void EffectCard::restoreStageToInit()
{
    // Has to be a named local that lives to the end of the method: a temporary would be gone
    // before the first value is written, and the writes would fall outside the step.
    const BatchEditTransaction step (processor.parameters, isComb ? "Init Comb" : "Init Resonator",
                                     processor.batchEditActive);

    if (isComb)
        for (const auto& init : combInit)
            processor.setParameterPlain (init.id, init.value);
    else
        for (const auto& init : resonatorInit)
            processor.setParameterPlain (init.id, init.value);

    // Set after the values are written, so whoever picks up the flag finds the new settings in
    // place.
    processor.dspResetRequested.store (true);
}

void EffectCard::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    // A press at y = 44 counts as the header, one at y = 45 does not. The flag stays set until the
    // button is released, so moving the mouse after a restore does not start a drag.
    headerRightClicked = e.y < headerClickHeight && e.mods.isRightButtonDown();

    if (headerRightClicked)
        restoreStageToInit();
}

void EffectCard::mouseDrag (const juce::MouseEvent& e)
{
    // Ctrl is excluded as well, since a Ctrl-click stands for a right click on macOS.
    if (dragStarted || headerRightClicked || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        return;

    // Measured from the press: 5 pixels is still a click, 6 starts the drag.
    if (juce::roundToInt (e.getDistanceFromDragStart()) <= dragThreshold)
        return;

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        // Set only once a container is found, and keeps further mouse moves of the same press from
        // starting a second drag.
        dragStarted = true;
        // Given an empty image, JUCE drags a snapshot of the card; false keeps the drag inside
        // this window.
        container->startDragging (dragDescription(), this, juce::ScaledImage(), false);
    }
}

void EffectCard::mouseUp (const juce::MouseEvent&)
{
    headerRightClicked = false;
    dragStarted = false;
}

// The comb card accepts "effectcard:resonator" but refuses its own "effectcard:comb", so a card
// cannot be dropped on itself. Drags without the prefix are ignored.
bool EffectCard::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    return description.startsWith (dragPrefix) && description != dragDescription();
}

void EffectCard::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    repaint();
}

void EffectCard::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    repaint();
}

void EffectCard::itemDropped (const SourceDetails&)
{
    // Cleared here as well, so the highlight does not stay on after a drop.
    dragHover = false;
    repaint();
    // With two stages either direction of the drag means the same swap, so the details are not
    // needed.
    processor.requestOrderSwap();
}

void EffectCard::paint (juce::Graphics& g)
{
    const float w = (float) juce::jmax (getWidth() - 2, 0);
    const float h = (float) juce::jmax (getHeight() - 2, 0);
    const auto body = juce::Rectangle<float> (1.0f, 1.0f, w, h);

    g.setColour (juce::Colour (palette::textBoxBackground));
    g.fillRoundedRectangle (body, 9.0f);
    drawFineGrid (g, { 3.0f, 3.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f) },
                  juce::Colour (0xFF08080B), 0.52f, 31.0f);
    g.setColour (juce::Colour (0xFF505056));
    g.drawRoundedRectangle (body, 9.0f, 1.2f);

    // Limits the header to the card's height; the accent fades from about a quarter strength to
    // nothing over that distance.
    const float header = juce::jmin (h, (float) headerHeight);
    const auto headerArea = juce::Rectangle<float> (1.0f, 1.0f, w, header);
    g.setGradientFill (juce::ColourGradient (palette::accent (0x40), 0.0f, 1.0f,
                                             palette::accent (0x00), 0.0f, 1.0f + header, false));
    g.fillRoundedRectangle (headerArea, 8.0f);

    g.setColour (palette::accent());
    g.setFont (juce::Font (21.0f, juce::Font::bold));
    g.drawText (title, headerArea.toNearestInt(), juce::Justification::centred, true);
}

// The highlight is painted here and not in paint(), so the knobs on the card cannot cover it.
void EffectCard::paintOverChildren (juce::Graphics& g)
{
    if (! dragHover)
        return;

    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const auto r = juce::Rectangle<float> (1.5f, 1.5f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f));

    g.setColour (palette::accent (0x1F));
    g.fillRoundedRectangle (r, 9.0f);
    g.setColour (palette::accent());
    g.drawRoundedRectangle (r, 9.0f, 2.5f);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    // The text keeps 14 pixels from the frame on both sides: it starts at 1.5 + 14 = 15.5, and a
    // card 500 wide leaves 500 - 3 - 28 = 469 for it.
    g.drawText ("SWAP ORDER",
                juce::Rectangle<float> (15.5f, 1.5f, juce::jmax (w - 3.0f - 28.0f, 0.0f),
                                        juce::jmin (h - 3.0f, (float) headerHeight)),
                juce::Justification::centredRight, true);
}
} // namespace vellicor
