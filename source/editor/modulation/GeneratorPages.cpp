/*
 * Builds one panel per LFO or wander generator and wires its gestures to edits of the generator's
 * settings. The two pages differ in their control sets and in the family record they pass to the
 * shared base, which does the panel wiring and layout. Each page creates a generator's controls
 * first, then passes them to makePanel as grid cells, and keeps both the controls and the returned
 * panel. After that, updateContextVisibility has to run whenever a Sync setting may have changed,
 * since building a panel makes Rate and Division both visible.
 */
#include "editor/modulation/GeneratorPages.h"

#include "editor/layout/EditorGeometry.h"
#include "parameters/ParameterCatalogue.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
using Processor = VellicorAudioProcessor;

// The page stores a reference to its family record, so the record has to live as long as the page;
// at namespace scope it does. The randomise entry is a plain function pointer, so its lambda
// cannot capture anything and gets the processor as an argument.
const GeneratorPage::Family lfoPageFamily {
    "LFO ", "lfo", firstLfoSource, vellicor::lfoFamily(),
    [] (Processor& processor, int index) { processor.batchEdits.randomiseLfoShapeAndTiming (index); }
};

const GeneratorPage::Family wanderPageFamily {
    "WANDER ", "wander", firstWanderSource, vellicor::wanderFamily(),
    [] (Processor& processor, int index) { processor.batchEdits.randomiseWanderTimingFor (index); }
};

// The LFO divisions are stored longest first; the menu lists them shortest first, bars last.
const std::vector<int> lfoDivisionDisplayOrder { 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15 };

// None of the generator knobs is a matrix destination, a frequency or MIDI-learnable.
std::unique_ptr<KnobControl> makeGeneratorKnob (Processor& processor, const juce::String& id)
{
    return std::make_unique<KnobControl> (processor, id, labelOf (id), unitSuffixOf (id), -1, false);
}

std::unique_ptr<ToggleControl> makeToggle (Processor& processor, const juce::String& id)
{
    return std::make_unique<ToggleControl> (processor, id, labelOf (id));
}

template <typename Knob>
void refresh (const std::unique_ptr<Knob>& knob)
{
    // An empty pointer is skipped, so a page can be refreshed even if one of its knobs was not
    // created.
    if (knob != nullptr)
        knob->refreshText();
}
} // namespace

//==================================================================================================
GeneratorPage::GeneratorPage (VellicorAudioProcessor& p, const Family& generatorFamily)
    : processor (p), family (generatorFamily)
{
}

// Ownership goes to the caller, while the page keeps a plain pointer for layout, so the caller has
// to hold the panel for as long as the page can be resized. Calls must come in generator order,
// because resized takes the grid position from the order of the calls and not from the index.
std::unique_ptr<ModPanel> GeneratorPage::makePanel (int index, std::initializer_list<Cell> cells)
{
    // A source's matrix Source item is its index + 1 (item 0 is "Off").
    const auto sourceItems = juce::Range<int>::withStartAndLength (family.firstSource + 1, family.settings.count);
    // Numbering shown to the user starts at 1, so index 0 of the LFO family is titled LFO 1.
    auto panel = std::make_unique<ModPanel> (family.title + juce::String (index + 1), family.kind, sourceItems, index);

    // The callback is looked up when a gesture happens, not now, so the owner can set it after the
    // page is built or leave it empty. Each gesture below holds its own copy of this lambda and
    // runs it after its edit, so listeners see the new settings.
    const auto changed = [this]
    {
        if (onStateChanged != nullptr)
            onStateChanged();
    };

    panel->onTitleRightClick = [this, index, changed]
    {
        family.randomise (processor, index);
        changed();
    };
    panel->onSwapFrom = [this, index, changed] (int other)
    {
        swapGeneratorSettings (processor.parameters, family.settings, index, other);
        changed();
    };
    panel->onCopyFrom = [this, index, changed] (int source)
    {
        // Unlike in a swap, the order of the generators matters: the one copied from goes first
        // and this panel's own index second.
        copyGeneratorSettings (processor.parameters, family.settings, source, index);
        changed();
    };

    // The panel becomes the controls' parent but not their owner; they stay with the page that
    // made them.
    for (const auto& cell : cells)
        panel->addAndMakeVisible (cell.control);

    addAndMakeVisible (*panel);
    // The cells are copied into a vector here because an initializer list's storage does not
    // outlast the call.
    panels.push_back ({ panel.get(), cells });
    return panel;
}

void GeneratorPage::resized()
{
    for (size_t k = 0; k < panels.size(); ++k)
    {
        auto& [panel, cells] = panels[k];
        const auto bounds = geometry::generatorPanel (getWidth(), getHeight(), (int) k);
        panel->setBounds (bounds);

        // Controls are children of the panel, so their cells are computed from the panel's size
        // alone, without its position on the page.
        for (const auto& cell : cells)
            cell.control->setBounds (geometry::panelCell (bounds.getWidth(), bounds.getHeight(), cell.column, cell.row));
    }
}

void GeneratorPage::showRateOrDivision (const std::atomic<float>* sync, juce::Component* rate, juce::Component* division)
{
    // The switch is stored as a float, so 1.0 shows the division and 0.0 the rate. A missing
    // setting counts as unsynced, and exactly one of the two controls is left visible.
    const bool synced = sync != nullptr && sync->load() > 0.5f;
    rate->setVisible (! synced);
    division->setVisible (synced);
}

//==================================================================================================
LfoPage::LfoPage (VellicorAudioProcessor& p) : GeneratorPage (p, lfoPageFamily)
{
    for (int i = 0; i < numLfos; ++i)
    {
        auto& ui = lfoUis[(size_t) i];
        const auto id = [i] (int setting) { return vellicor::lfoID (i, setting); };

        ui.shape = std::make_unique<ComboControl> (processor, id (LfoSetting::wave), labelOf (id (LfoSetting::wave)), lfoWaveNames());
        ui.rate = makeGeneratorKnob (processor, id (LfoSetting::rate));
        ui.sync = makeToggle (processor, id (LfoSetting::sync));
        ui.division = std::make_unique<ComboControl> (processor, id (LfoSetting::division), labelOf (id (LfoSetting::division)),
                                                      lfoDivisionNames(), lfoDivisionDisplayOrder);
        ui.phase = makeGeneratorKnob (processor, id (LfoSetting::phase));
        ui.unipolar = makeToggle (processor, id (LfoSetting::unipolar));
        ui.retrigger = makeToggle (processor, id (LfoSetting::retrigger));
        ui.fade = makeGeneratorKnob (processor, id (LfoSetting::fade));
        ui.offset = makeGeneratorKnob (processor, id (LfoSetting::offset));

        // Nine controls share eight cells: Rate and Division both take column 1 of the upper row.
        ui.panel = makePanel (i, { { ui.shape.get(), 0, 0 }, { ui.rate.get(), 1, 0 }, { ui.sync.get(), 2, 0 },
                                   { ui.division.get(), 1, 0 }, { ui.phase.get(), 3, 0 }, { ui.unipolar.get(), 0, 1 },
                                   { ui.retrigger.get(), 1, 1 }, { ui.fade.get(), 2, 1 }, { ui.offset.get(), 3, 1 } });
    }
}

void LfoPage::updateContextVisibility()
{
    // One index serves both arrays, so the n-th set of controls must belong to the n-th generator,
    // as the constructor arranges.
    for (size_t n = 0; n < lfoUis.size(); ++n)
        showRateOrDivision (processor.modulation.parameters.lfos[n][LfoSetting::sync], lfoUis[n].rate.get(), lfoUis[n].division.get());
}

void LfoPage::refreshKnobTexts()
{
    for (auto& ui : lfoUis)
    {
        refresh (ui.rate);
        refresh (ui.phase);
        refresh (ui.fade);
        refresh (ui.offset);
    }
}

//==================================================================================================
WanderPage::WanderPage (VellicorAudioProcessor& p) : GeneratorPage (p, wanderPageFamily)
{
    for (int i = 0; i < numWanders; ++i)
    {
        auto& ui = wanderUis[(size_t) i];
        const auto id = [i] (int setting) { return vellicor::wanderID (i, setting); };

        ui.rate = makeGeneratorKnob (processor, id (WanderSetting::rate));
        ui.sync = makeToggle (processor, id (WanderSetting::sync));
        ui.division = std::make_unique<ComboControl> (processor, id (WanderSetting::division),
                                                      labelOf (id (WanderSetting::division)), wanderDivisionNames());
        ui.feel = makeGeneratorKnob (processor, id (WanderSetting::feel));
        ui.smooth = makeGeneratorKnob (processor, id (WanderSetting::smooth));
        ui.range = makeGeneratorKnob (processor, id (WanderSetting::range));
        ui.unipolar = makeToggle (processor, id (WanderSetting::unipolar));
        ui.retrigger = makeToggle (processor, id (WanderSetting::retrigger));
        ui.offset = makeGeneratorKnob (processor, id (WanderSetting::offset));

        // Here the shared cell is column 0 of the upper row, since this panel has no shape menu
        // ahead of Rate.
        ui.panel = makePanel (i, { { ui.rate.get(), 0, 0 }, { ui.sync.get(), 1, 0 }, { ui.division.get(), 0, 0 },
                                   { ui.feel.get(), 2, 0 }, { ui.smooth.get(), 3, 0 }, { ui.range.get(), 0, 1 },
                                   { ui.unipolar.get(), 1, 1 }, { ui.retrigger.get(), 2, 1 }, { ui.offset.get(), 3, 1 } });
    }
}

void WanderPage::updateContextVisibility()
{
    for (size_t n = 0; n < wanderUis.size(); ++n)
        showRateOrDivision (processor.modulation.parameters.wanders[n][WanderSetting::sync], wanderUis[n].rate.get(),
                            wanderUis[n].division.get());
}

void WanderPage::refreshKnobTexts()
{
    // Only knobs are refreshed; the toggles and the division menu are left alone.
    for (auto& ui : wanderUis)
    {
        refresh (ui.rate);
        refresh (ui.feel);
        refresh (ui.smooth);
        refresh (ui.range);
        refresh (ui.offset);
    }
}
} // namespace vellicor
