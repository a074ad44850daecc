/*
 * Builds the page with the two effect cards, their wave displays and the two master knobs, and
 * places them. Two constant tables drive the constructor: each row becomes a knob the page owns,
 * and raw pointers to those knobs are then put in slot order and handed to the matching card. All
 * positions come from one geometry call that takes the page size and the current processing order,
 * so resized() has to run again when that order changes. Note display and text refreshes are
 * pushed in by the caller.
 */
#include "editor/MainPage.h"

#include "editor/DrawingHelpers.h"
#include "editor/EditorGeometry.h"
#include "editor/Palette.h"
#include "editor/ParameterText.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
struct KnobDefinition
{
    const char* id;
    const char* label;
};

// The knobs of each card in creation order (also their layout order, see inSlotOrder).
constexpr KnobDefinition combKnobDefinitions[] {
    { "combFrequency", "FREQUENCY" }, { "combFeedback", "FEEDBACK" }, { "combResonance", "RESONANCE" },
    { "combDamping", "DAMPING" },     { "combLowCut", "LOW CUT" },    { "combHighCut", "HIGH CUT" },
    { "combDrive", "DRIVE" },         { "combFine", "FINE" },         { "combSpread", "SPREAD" },
    { "combWidth", "WIDTH" },         { "combMix", "MIX" },
};

// Ten rows against the comb's eleven: MODES is a different control type and joins in inSlotOrder.
// MIX has to stay the last row, because MODES is inserted before whatever comes last.
constexpr KnobDefinition resonatorKnobDefinitions[] {
    { "resFrequency", "FREQUENCY" }, { "resDecay", "DECAY" },     { "resQ", "Q MULT" },
    { "resHarmonicity", "HARMONICITY" }, { "resDamping", "DAMPING" }, { "resBrightness", "BRIGHTNESS" },
    { "resDrive", "DRIVE" },         { "resSpread", "SPREAD" },   { "resWidth", "WIDTH" },
    { "resMix", "MIX" },
};

// The modulation destination index of a parameter, or -1 when the matrix cannot reach it.
int destinationIndexOf (const juce::String& id)
{
    // The position in targetIDs is the destination index, so reordering that array changes the
    // index each knob is given.
    const auto& ids = VellicorAudioProcessor::targetIDs;

    for (size_t i = 0; i < ids.size(); ++i)
        if (id == ids[i])
            return (int) i;

    return -1;
}

std::unique_ptr<vellicor::KnobControl> makeKnob (VellicorAudioProcessor& processor, const juce::String& id,
                                                 const juce::String& label, const juce::String& suffix)
{
    // The last argument marks a frequency knob by the ending of its ID: "combFrequency" and
    // "resFrequency" give true, "combFine" gives false. The test is case-sensitive, so a new
    // frequency parameter needs the same ending.
    return std::make_unique<vellicor::KnobControl> (processor, id, label, suffix, destinationIndexOf (id),
                                                    id.endsWith ("Frequency"));
}

// A template because the two tables are arrays of different lengths and therefore different types;
// passing by reference keeps the length for the range loop.
template <typename Definitions>
std::vector<std::unique_ptr<KnobControl>> makeKnobs (VellicorAudioProcessor& processor, const Definitions& definitions)
{
    std::vector<std::unique_ptr<KnobControl>> knobs;

    for (const auto& knob : definitions)
        knobs.push_back (makeKnob (processor, knob.id, knob.label, suffixForParam (knob.id)));

    return knobs;
}

// The slot order of a card's controls; the resonator's lower row keeps MIX at the right end, with
// MODES just before it.
std::vector<juce::Component*> inSlotOrder (const std::vector<std::unique_ptr<KnobControl>>& knobs,
                                           ChoiceKnobControl* modesKnob)
{
    std::vector<juce::Component*> controls;

    for (auto& knob : knobs)
        controls.push_back (knob.get());

    // With the ten resonator knobs, end() - 1 points at MIX in slot 9; MODES takes slot 9 and MIX
    // moves to slot 10. The knob list must not be empty here, or the position would lie before the
    // start.
    if (modesKnob != nullptr)
        controls.insert (controls.end() - 1, modesKnob);

    return controls;
}
} // namespace

MainPage::MainPage (VellicorAudioProcessor& p)
    : processor (p),
      combCard (processor, "COMB FILTER", true),
      resonatorCard (processor, "RESONATOR", false),
      combKnobs (makeKnobs (processor, combKnobDefinitions)),
      resonatorKnobs (makeKnobs (processor, resonatorKnobDefinitions)),
      resModesKnob (std::make_unique<ChoiceKnobControl> (processor, "resModes", "MODES", resonatorModeNames())),
      masterMixKnob (makeKnob (processor, "masterMix", "MASTER MIX", " %")),
      masterOutputKnob (makeKnob (processor, "masterOutput", "OUTPUT", " dB")),
      combDisplay (processor, true),
      resonatorDisplay (processor, false)
{
    // The strip's background stays inside the page; see paintFromEditorOrigin.
    setPaintingIsUnclipped (true);

    addAndMakeVisible (combCard);
    addAndMakeVisible (resonatorCard);
    // The cards receive plain pointers, so a knob that is ever replaced must be handed over again
    // through setControls().
    combCard.setControls (inSlotOrder (combKnobs, nullptr));
    resonatorCard.setControls (inSlotOrder (resonatorKnobs, resModesKnob.get()));

    addAndMakeVisible (*masterMixKnob);
    addAndMakeVisible (*masterOutputKnob);
    addAndMakeVisible (combDisplay);
    addAndMakeVisible (resonatorDisplay);
}

void MainPage::resized()
{
    // A missing order value counts as 0, which puts the comb first; any other whole number puts
    // the resonator first.
    const bool combFirst = processor.effectOrderValue == nullptr || (int) processor.effectOrderValue->load() == 0;
    const auto page = geometry::mainPageArea (getWidth(), getHeight(), combFirst);
    combCard.setBounds (page.combCard);
    resonatorCard.setBounds (page.resonatorCard);
    combDisplay.setBounds (page.combDisplay);
    resonatorDisplay.setBounds (page.resonatorDisplay);
    masterMixKnob->setBounds (page.masterMix);
    masterOutputKnob->setBounds (page.masterOutput);
}

void MainPage::paint (juce::Graphics& g)
{
    paintFromEditorOrigin (g, *this, [&] (juce::Point<int> offset)
    {
        // Only the strip is taken from this layout, and it is requested with the comb first
        // whatever the current order is. The offset moves it from page coordinates to those used
        // for this painting.
        const auto strip = geometry::mainPageArea (getWidth(), getHeight(), true).bottomStrip + offset;
        paintFramedPanel (g, strip.toFloat(), strip.reduced (1).toFloat(), 7.0f, juce::Colour (palette::bottomStrip),
                          palette::grey (0x59), 1.0f, [&] { drawPerspectiveGrid (g, strip.toFloat(), 0.2f, 0.75f); });
    });
}

void MainPage::setNoteDisplay (bool shouldShowNotes)
{
    for (auto& knob : combKnobs)
        knob->setNoteDisplay (shouldShowNotes);

    for (auto& knob : resonatorKnobs)
        knob->setNoteDisplay (shouldShowNotes);
}

void MainPage::refreshKnobTexts()
{
    for (auto& knob : combKnobs)
        knob->refreshText();

    for (auto& knob : resonatorKnobs)
        knob->refreshText();

    // These three knobs are separate members outside both vectors, so each needs its own call.
    masterMixKnob->refreshText();
    masterOutputKnob->refreshText();
    resModesKnob->refreshText();
}
} // namespace vellicor
