/*
 * Builds the page's knobs from catalogue entries and places everything by the current processing
 * order. The page owns the knobs and hands the two cards plain pointers in slot order. The order
 * is read afresh in each layout pass, so a change of order needs another resized call even when
 * the size stays the same. Text refreshes and the switch to note names are passed straight on to
 * the knobs.
 */
#include "editor/main/MainPage.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/EditorGeometry.h"
#include "editor/look/Palette.h"
#include "parameters/ParameterCatalogue.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
using namespace Destination;

// The knobs of each card in creation order (also their layout order, see inSlotOrder).
constexpr int combKnobOrder[] { combFrequency, combFeedback, combResonance, combDamping, combLowCut, combHighCut,
                                combDrive,     combFine,     combSpread,    combWidth,   combMix };

// Two positions matter beyond layout: the frequency must come first, because the constructor wires
// pitch tracking to the front knob, and the mix must come last, because MODES is inserted just
// before the last entry. These ten and MODES fill the card's eleven slots.
constexpr int resonatorKnobOrder[] { resFrequency, resDecay,  resQ,      resHarmonicity, resDamping,
                                     resBrightness, resDrive, resSpread, resWidth,       resMix };

// A knob with its catalogue caption and unit; a frequency knob can show notes.
std::unique_ptr<KnobControl> makeKnob (VellicorAudioProcessor& processor, const juce::String& id)
{
    // The ID has to name a catalogue entry: the assertion checks this in debug builds only, and
    // the entry is dereferenced right after it.
    const auto* entry = findParameter (id);
    jassert (entry != nullptr);
    return std::make_unique<KnobControl> (processor, id, entry->label, unitSuffix (entry->shape.unit), entry->destination,
                                          entry->destination == combFrequency || entry->destination == resFrequency);
}

template <typename Destinations>
std::vector<std::unique_ptr<KnobControl>> makeKnobs (VellicorAudioProcessor& processor, const Destinations& destinations)
{
    std::vector<std::unique_ptr<KnobControl>> knobs;

    // A destination number doubles as the index of its parameter ID, so these arrays may hold only
    // destinations that have an entry in that list.
    for (const int destination : destinations)
        knobs.push_back (makeKnob (processor, destinationIDs()[(size_t) destination]));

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

    // With ten knobs, MODES lands at index 9 and MIX moves to index 10, the last slot of the lower
    // row. Stepping back from the end needs at least one knob in the list.
    if (modesKnob != nullptr)
        controls.insert (controls.end() - 1, modesKnob);

    return controls;
}
} // namespace

// Members are initialised in the order the class declares them, so the processor reference is set
// before the cards and knobs that use it, and all knobs exist by the time the body hands them to
// the cards.
MainPage::MainPage (VellicorAudioProcessor& p)
    : processor (p),
      combCard (processor, "COMB FILTER", true),
      resonatorCard (processor, "RESONATOR", false),
      combKnobs (makeKnobs (processor, combKnobOrder)),
      resonatorKnobs (makeKnobs (processor, resonatorKnobOrder)),
      resModesKnob (std::make_unique<ChoiceKnobControl> (processor, ParameterId::resModes, labelOf (ParameterId::resModes),
                                                         resonatorModeNames())),
      masterMixKnob (makeKnob (processor, destinationIDs()[masterMix])),
      masterOutputKnob (makeKnob (processor, destinationIDs()[masterOutput])),
      keyGlideControl (processor, ParameterId::keyGlide),
      keyBendRangeControl (processor, ParameterId::keyBendRange),
      keyTransposeControl (processor, ParameterId::keyTranspose),
      keyPriorityControl (processor, ParameterId::keyPriority, labelOf (ParameterId::keyPriority), keyPriorityNames()),
      combDisplay (processor, true),
      resonatorDisplay (processor, false)
{
    // The strip's background stays inside the page; see paintFromEditorOrigin.
    setPaintingIsUnclipped (true);

    addAndMakeVisible (combCard);
    addAndMakeVisible (resonatorCard);
    combCard.setControls (inSlotOrder (combKnobs, nullptr));
    resonatorCard.setControls (inSlotOrder (resonatorKnobs, resModesKnob.get()));
    // Index 0 belongs to the comb and 1 to the resonator. The knobs keep pointers into the
    // processor, which therefore has to outlive the page.
    combKnobs.front()->trackedFrequency = &processor.trackedFrequencies[0];
    resonatorKnobs.front()->trackedFrequency = &processor.trackedFrequencies[1];
    resonatorKnobs.front()->namesPlayedChord = true;

    // Added after the cards, so they lie over the header they sit in.
    addAndMakeVisible (keyGlideControl);
    addAndMakeVisible (keyBendRangeControl);
    addAndMakeVisible (keyTransposeControl);
    addAndMakeVisible (keyPriorityControl);

    addAndMakeVisible (*masterMixKnob);
    addAndMakeVisible (*masterOutputKnob);
    addAndMakeVisible (combDisplay);
    addAndMakeVisible (resonatorDisplay);
}

void MainPage::resized()
{
    // An order value of 0 means the comb runs first; any other value puts the resonator on the
    // left.
    const bool combFirst = processor.effectOrder() == 0;
    const auto page = geometry::mainPageArea (getWidth(), getHeight(), combFirst);
    combCard.setBounds (page.combCard);
    resonatorCard.setBounds (page.resonatorCard);
    combDisplay.setBounds (page.combDisplay);
    resonatorDisplay.setBounds (page.resonatorDisplay);
    masterMixKnob->setBounds (page.masterMix);
    masterOutputKnob->setBounds (page.masterOutput);
    keyGlideControl.setBounds (page.keyGlide);
    keyBendRangeControl.setBounds (page.keyBendRange);
    keyTransposeControl.setBounds (page.keyTranspose);
    keyPriorityControl.setBounds (page.keyPriority);
}

void MainPage::paint (juce::Graphics& g)
{
    paintFromEditorOrigin (g, *this, [&] (juce::Point<int> offset)
    {
        // Only the strip's rectangle is used here, with a fixed order argument. A layout whose
        // strip depended on the order would need the real order, as in resized.
        const auto strip = geometry::mainPageArea (getWidth(), getHeight(), true).bottomStrip + offset;
        paintFramedPanel (g, strip.toFloat(), strip.reduced (1).toFloat(), 7.0f, juce::Colour (palette::bottomStrip),
                          palette::grey (0x59), 1.0f, [&] { drawPerspectiveGrid (g, strip.toFloat(), 0.2f, 0.75f); });
    });
}

void MainPage::setNoteDisplay (bool shouldShowNotes)
{
    // All stage knobs are told, though only the two frequency knobs were built with the flag that
    // lets them show notes. The master knobs are left out.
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

    // These three sit outside the two knob lists, so they need calls of their own; MODES is shown
    // on the resonator card but is not one of its listed knobs.
    masterMixKnob->refreshText();
    masterOutputKnob->refreshText();
    resModesKnob->refreshText();
}
} // namespace vellicor
