/*
 * Checks the editor's tooltips against a table that gives, for each control, the components
 * carrying its text and the words that text opens with. SetUp() opens an editor for each test,
 * which flips the help switch through the "?" button and reads the texts back. The table is built
 * from the live editor by cases(), so its pointers die with that editor. One test asks the parts
 * directly, another asks whatever component lies under the mouse on each page, and the rest cover
 * the preset browser and a few texts word for word.
 */
#include "EditorTestSupport.h"

// The "?" button switches between no tooltips and a help text on every control. Each control is
// recognised by the capitalised name its text begins with, which is what catches a text landing
// on the wrong control; the learn sentence and the "?" button's own text are checked in full.

namespace
{
using namespace vellicor;

// The leading space belongs to the sentence: it follows straight after a help text's full stop,
// and the endsWith() and equality checks below compare it too.
const juce::String learnHint =
    " Right-click: MIDI Learn (right-click again to cancel; right-click a mapped knob to unlearn).";

// The parts are borrowed pointers into the open editor, so a row must not outlive it. The control
// name goes into failure messages and also tells rows apart when one control lies over another, so
// two rows with the same name would count as one control.
struct HelpCase
{
    juce::String control;
    std::vector<juce::SettableTooltipClient*> parts; // every part of the control that shows the text
    juce::String opening;                            // the text's first words
    bool learnable = false;
};

class HelpTooltips : public vellicor::test::EditorFixture
{
protected:
    void SetUp() override { openEditor(); }

    // The synchronous notification makes the button's listeners run before setToggleState()
    // returns, which is why helpEnabled can be read on the next line. Setting the state the button
    // already has notifies nobody. A failed ASSERT_EQ leaves only this helper, so the calling test
    // goes on.
    void switchHelp (bool on)
    {
        editor->topBar.helpButton.setToggleState (on, juce::sendNotificationSync);
        ASSERT_EQ (editor->helpEnabled, on);
    }

    static std::vector<juce::SettableTooltipClient*> partsOf (KnobControl& k) { return { &k.slider, &k.nameLabel, &k.readout }; }
    static std::vector<juce::SettableTooltipClient*> partsOf (ComboControl& c) { return { &c.label, &c.comboBox }; }

    // The caption, the bar and the text box lying over the bar, which is what the mouse finds.
    static std::vector<juce::SettableTooltipClient*> partsOf (HeaderValueControl& c)
    {
        std::vector<juce::SettableTooltipClient*> parts { &c.caption, &c.bar };
        for (auto* child : c.bar.getChildren())
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (child))
                parts.push_back (client);
        return parts;
    }

    // Pointers taken with get() may be null and are caught by the tests' ASSERT_NE, but the
    // controls dereferenced here have to exist already. The looped rows follow the size of the
    // editor's own containers.
    std::vector<HelpCase> cases()
    {
        auto& e = *editor;
        std::vector<HelpCase> rows {
            { "main page", { &e.topBar.mainPageButton }, "MAIN: Show the Comb Filter" },
            { "modulation page", { &e.topBar.modulationPageButton }, "MODULATION: Show LFOs" },
            { "order", { &e.topBar.orderButton }, "PROCESSING ORDER: Left-click" },
            { "frequency display", { &e.topBar.frequencyDisplayBox }, "FREQUENCY DISPLAY: Choose Hz" },
            { "logo", { &e.topBar.logoLabel }, "VELLICOR: Right-click the logo" },
            { "randomise", { &e.topBar.randomiseButton }, "RANDOMISE: MAIN left-click" },
            { "undo/redo", { &e.topBar.undoRedoButton }, "UNDO / REDO: Left-click Undo." },
            { "save", { &e.topBar.saveButton }, "SAVE PRESET: Open the preset browser in Save mode" },
            { "load", { &e.topBar.loadButton }, "LOAD PRESET: Open the modeless preset browser." },
            { "init", { &e.topBar.initButton }, "INIT: Reset every Vellicor parameter" },
            { "limiter mode", { &e.topBar.limiterModeBox }, "OUTPUT LIMITER: Final protection stage" },
            { "comb card", { &e.mainPage.combCard }, "COMB FILTER PANEL: Drag this panel" },
            { "resonator card", { &e.mainPage.resonatorCard }, "RESONATOR PANEL: Drag this panel" },
            { "comb key tracking", { &e.mainPage.combCard.keyButton }, "COMB KEY: Plays the comb's frequency" },
            { "resonator key tracking", { &e.mainPage.resonatorCard.keyButton }, "RESONATOR KEY: Plays the resonator's" },
            { "resonator drive quality", { e.mainPage.resonatorCard.driveQualityButton.get() }, "RESONATOR CLEAN: Runs the resonator's drive" },
            { "resonator chord", { e.mainPage.resonatorCard.chordButton.get() }, "RESONATOR CHORD: While Key is on" },
            { "key priority", partsOf (e.mainPage.keyPriorityControl), "KEY PRIORITY: Which held note" },
            { "key glide", partsOf (e.mainPage.keyGlideControl), "KEY GLIDE: Time" },
            { "key bend range", partsOf (e.mainPage.keyBendRangeControl), "KEY BEND: How far" },
            { "key transpose", partsOf (e.mainPage.keyTransposeControl), "KEY TRANSPOSE: Shifts" },
            { "modes", { &e.mainPage.resModesKnob->slider, &e.mainPage.resModesKnob->nameLabel, &e.mainPage.resModesKnob->readout },
              "RESONATOR MODES: Selects", true },
            { "master mix", partsOf (*e.mainPage.masterMixKnob), "MASTER MIX: Linear wet/dry blend", true },
            { "output", partsOf (*e.mainPage.masterOutputKnob), "OUTPUT: Final plug-in output gain", true },
            { "LFO tab", { &e.modulationPage.lfoTabButton }, "LFOs: Show the four" },
            { "WANDER tab", { &e.modulationPage.wanderTabButton }, "WANDER: Show the four" },
            { "MATRIX tab", { &e.modulationPage.matrixTabButton }, "MATRIX: Show 24 modulation routing slots." },
        };

        // Paired with combKnobs by index, so the order here has to be the order of the knobs. The
        // loop below runs to combKnobs.size(), which means a new knob needs its entry here before
        // the loop reads that index.
        const char* combOpenings[] { "COMB FREQUENCY:", "COMB FEEDBACK:", "COMB RESONANCE:", "COMB DAMPING:",
                                     "COMB LOW CUT:",   "COMB HIGH CUT:", "COMB DRIVE:",     "COMB FINE:",
                                     "COMB SPREAD:",    "COMB WIDTH:",    "COMB MIX:" };
        // The same index rule holds for resonatorKnobs. DAMPING and MIX occur in both lists, and
        // the leading COMB or RESONATOR is what shows up a swapped text. The modes knob is a
        // member of its own and has its row in the table above.
        const char* resonatorOpenings[] { "RESONATOR FREQUENCY:", "RESONATOR DECAY:",      "RESONATOR Q MULT:",
                                          "RESONATOR HARMONICITY:", "RESONATOR DAMPING:",  "RESONATOR BRIGHTNESS:",
                                          "RESONATOR DRIVE:",     "RESONATOR SPREAD:",     "RESONATOR WIDTH:",
                                          "RESONATOR MIX:" };

        for (size_t i = 0; i < e.mainPage.combKnobs.size(); ++i)
            rows.push_back ({ e.mainPage.combKnobs[i]->paramId, partsOf (*e.mainPage.combKnobs[i]), combOpenings[i], true });

        for (size_t i = 0; i < e.mainPage.resonatorKnobs.size(); ++i)
            rows.push_back ({ e.mainPage.resonatorKnobs[i]->paramId, partsOf (*e.mainPage.resonatorKnobs[i]), resonatorOpenings[i], true });

        // The LFOs share the same openings, so the number appears in the row name alone: index 0
        // becomes "LFO 1 rate". It also keeps the names distinct, which the covering check needs
        // to tell one LFO's control from another's.
        for (size_t n = 0; n < e.modulationPage.lfoPage.lfoUis.size(); ++n)
        {
            auto& ui = e.modulationPage.lfoPage.lfoUis[n];
            const auto lfo = "LFO " + juce::String ((int) n + 1) + " ";
            rows.push_back ({ lfo + "panel", { ui.panel.get() }, "LFO PANEL: Right-click the title" });
            rows.push_back ({ lfo + "shape", partsOf (*ui.shape), "LFO SHAPE:" });
            rows.push_back ({ lfo + "rate", partsOf (*ui.rate), "LFO RATE:" });
            rows.push_back ({ lfo + "sync", { &ui.sync->button }, "LFO SYNC:" });
            rows.push_back ({ lfo + "division", partsOf (*ui.division), "LFO DIVISION:" });
            rows.push_back ({ lfo + "phase", partsOf (*ui.phase), "LFO PHASE:" });
            rows.push_back ({ lfo + "unipolar", { &ui.unipolar->button }, "LFO UNI:" });
            rows.push_back ({ lfo + "retrigger", { &ui.retrigger->button }, "LFO RETRIG:" });
            rows.push_back ({ lfo + "fade", partsOf (*ui.fade), "LFO FADE IN:" });
            rows.push_back ({ lfo + "offset", partsOf (*ui.offset), "LFO OFFSET:" });
        }

        for (size_t n = 0; n < e.modulationPage.wanderPage.wanderUis.size(); ++n)
        {
            auto& ui = e.modulationPage.wanderPage.wanderUis[n];
            const auto wander = "Wander " + juce::String ((int) n + 1) + " ";
            rows.push_back ({ wander + "panel", { ui.panel.get() }, "WANDER PANEL: Right-click the title" });
            rows.push_back ({ wander + "rate", partsOf (*ui.rate), "WANDER RATE:" });
            rows.push_back ({ wander + "sync", { &ui.sync->button }, "WANDER SYNC:" });
            // The row is called division like the LFO's, but the text it must show opens with
            // WANDER PERIOD.
            rows.push_back ({ wander + "division", partsOf (*ui.division), "WANDER PERIOD:" });
            rows.push_back ({ wander + "feel", partsOf (*ui.feel), "WANDER FEEL:" });
            rows.push_back ({ wander + "smooth", partsOf (*ui.smooth), "WANDER SMOOTH:" });
            rows.push_back ({ wander + "range", partsOf (*ui.range), "WANDER RANGE:" });
            rows.push_back ({ wander + "unipolar", { &ui.unipolar->button }, "WANDER UNI:" });
            rows.push_back ({ wander + "retrigger", { &ui.retrigger->button }, "WANDER RETRIG:" });
            rows.push_back ({ wander + "offset", partsOf (*ui.offset), "WANDER OFFSET:" });
        }

        for (size_t r = 0; r < e.modulationPage.matrixPage.matrixRows.size(); ++r)
        {
            auto& row = e.modulationPage.matrixPage.matrixRows[r];
            const auto slot = "matrix row " + juce::String ((int) r + 1) + " ";
            rows.push_back ({ slot + "enable", { row.enable.get() }, "MATRIX SLOT ENABLE:" });
            rows.push_back ({ slot + "source", { row.source.get() }, "MATRIX SOURCE:" });
            rows.push_back ({ slot + "destination", { row.destination.get() }, "MATRIX DESTINATION:" });
            rows.push_back ({ slot + "depth", { row.depth.get() }, "MATRIX DEPTH:" });
        }

        return rows;
    }

    // What the tooltip window shows with the mouse at `point` (editor coordinates). It asks only
    // the component the mouse finds there, which may lie over the one a text was set on.
    juce::String tooltipUnderMouseAt (juce::Point<int> point)
    {
        // The cast goes to the read-only base class, so components that work out their text on
        // demand count too. A point outside the editor finds null, the cast of null is null, and
        // the answer is an empty string, the same as for a component without tooltips.
        auto* client = dynamic_cast<juce::TooltipClient*> (editor->getComponentAt (point));
        return client != nullptr ? client->getTooltip() : juce::String();
    }

    // Climbs from the component to the editor and fails at the first hidden ancestor, so a visible
    // knob on a hidden page counts as not shown. Reaching null means the component is not inside
    // this editor. The editor's own visibility is not looked at, and unlike Component::isShowing()
    // no desktop window is needed.
    bool isShownInEditor (const juce::Component& c)
    {
        for (auto* p = &c; p != editor.get(); p = p->getParentComponent())
            if (p == nullptr || ! p->isVisible())
                return false;
        return true;
    }

    const juce::String helpButtonText =
        "HELP: Toggle detailed tooltips for Vellicor controls. When enabled, hover over a control to see what it does.";
};

// The last of the three passes shows that switching help off takes the texts away again.
TEST_F (HelpTooltips, OnlyTheHelpButtonExplainsItselfUntilHelpIsOn)
{
    for (const bool on : { false, true, false })
    {
        switchHelp (on);
        EXPECT_EQ (editor->topBar.helpButton.getTooltip(), helpButtonText) << "help " << on;

        for (const auto& c : cases())
        {
            for (auto* part : c.parts)
            {
                ASSERT_NE (part, nullptr) << c.control;
                const auto tooltip = part->getTooltip();

                if (! on)
                {
                    EXPECT_EQ (tooltip, "") << c.control;
                    continue;
                }

                EXPECT_TRUE (tooltip.startsWith (c.opening)) << c.control << ": " << tooltip;
                // Compares two booleans, so a learn sentence on a control that cannot learn fails
                // just like a missing one on a control that can.
                EXPECT_EQ (tooltip.endsWith (learnHint), c.learnable) << c.control << ": " << tooltip;
                // Cuts one sentence's length off the end and looks for another in what remains,
                // which catches a text that had the sentence appended twice. A text shorter than
                // that is cut down to nothing and passes.
                EXPECT_FALSE (tooltip.dropLastCharacters (learnHint.length()).contains (" Right-click: MIDI"))
                    << c.control;
            }
        }
    }
}

// The mouse finds the component lying under it: a bar's text box, a list's row, a combo box's
// label. Every part of every control, hovered at its centre on each page, shows its text once help
// is switched on with that page in view.
TEST_F (HelpTooltips, EachTextShowsWhereTheMouseFindsItsControl)
{
    editor->setVisible (true); // the mouse finds only what is shown

    // -1 stands for the main page, 0 to 2 for the modulation sub-pages.
    for (int page = -1; page < 3; ++page)
    {
        if (page < 0)
            editor->showMainPage();
        else
        {
            editor->showModulationPage();
            editor->showModSubPage (page);
        }

        // Help is still on from the previous page, and setting it on again would notify nobody.
        // Going through off makes the texts be set afresh while this page is in view.
        switchHelp (false);
        switchHelp (true);

        const auto rows = cases();

        // Whether another control lies over `part` at `found`: a component between the two that
        // is, or holds, a part of another row (a knob lying on its card answers there).
        const auto coveredByAnotherControl = [&rows] (const HelpCase& c, juce::Component* found, juce::Component* part)
        {
            // Climbs from the component hit towards the part being tested. With the comb card as
            // part and a knob's slider as hit, the slider belongs to another row, so the card is
            // skipped at this point. With a header bar as part and its text box as hit, both
            // belong to the same row, so the answer is false and the text box gets tested. A hit
            // on the part itself does not enter the loop.
            for (auto* between = found; between != nullptr && between != part; between = between->getParentComponent())
                for (const auto& other : rows)
                    if (other.control != c.control)
                        for (auto* client : other.parts)
                            if (auto* otherPart = dynamic_cast<juce::Component*> (client);
                                otherPart == between || between->isParentOf (otherPart))
                                return true;
            return false;
        };

        for (const auto& c : rows)
        {
            for (auto* client : c.parts)
            {
                auto* part = dynamic_cast<juce::Component*> (client);
                ASSERT_NE (part, nullptr) << c.control;

                if (! isShownInEditor (*part))
                    continue;

                const auto centre = boundsInEditor (*part).getCentre();
                auto* found = editor->getComponentAt (centre);
                ASSERT_NE (found, nullptr) << c.control;
                if (found != part && ! part->isParentOf (found))
                    continue; // another area lies over this part's centre

                if (coveredByAnotherControl (c, found, part))
                    continue;

                // Asks the component that was hit, not the part. A child in front of the part that
                // was given no text answers with an empty string and fails here, even though the
                // part itself passes the direct test above.
                const auto tooltip = tooltipUnderMouseAt (centre);
                EXPECT_TRUE (tooltip.startsWith (c.opening))
                    << c.control << " (page " << page << "), found " << typeid (*found).name() << ": " << tooltip;
            }
        }
    }
}

// Hovers the first two rows instead of asking the list itself, which is why more than one preset
// file has to be there before going on.
TEST_F (HelpTooltips, ThePresetRowsShowTheListText)
{
    switchHelp (true);
    editor->setVisible (true);
    auto& browser = editor->presetBrowser;
    browser.openForLoad(); // a new preset folder brings the factory bank
    ASSERT_GT (browser.getPresetFiles().size(), 1);

    auto& list = browser.presetList;
    const auto listArea = boundsInEditor (list);
    const auto expected = "PRESET LIST: Single-click a preset to audition it immediately.";

    for (const int row : { 0, 1 })
    {
        // Assumes the list is scrolled to its top with no header above the rows. With a row height
        // of 20, row 1 is hovered 20 + 10 = 30 pixels below the list's top edge.
        const juce::Point<int> centre { listArea.getCentreX(), listArea.getY() + row * list.getRowHeight() + list.getRowHeight() / 2 };
        const auto* found = editor->getComponentAt (centre);
        ASSERT_NE (found, nullptr);
        EXPECT_TRUE (list.isParentOf (found)) << "row " << row << " is a component of its own inside the list";
        EXPECT_TRUE (tooltipUnderMouseAt (centre).startsWith (expected)) << "row " << row;
    }
}

TEST_F (HelpTooltips, TheModesKnobCarriesItsTextAndTheLearnSentenceOnEveryPart)
{
    switchHelp (true);
    const juce::String expected =
        "RESONATOR MODES: Selects how many resonant modes are active: 1, 2, 3, 4, 6 or 8. More modes produce a "
        "richer modal spectrum and increase the influence of Harmonicity, Damping and Brightness."
        + learnHint;

    // The parts differ in type, so the element type is spelt out to convert their addresses to the
    // shared tooltip base.
    for (auto* part : std::initializer_list<juce::SettableTooltipClient*> {
             &editor->mainPage.resModesKnob->slider, &editor->mainPage.resModesKnob->nameLabel, &editor->mainPage.resModesKnob->readout })
        EXPECT_EQ (part->getTooltip(), expected);

    EXPECT_EQ (editor->mainPage.masterOutputKnob->slider.getTooltip(),
               "OUTPUT: Final plug-in output gain in dB, applied after Master Mix." + learnHint);
}

// These controls are not in cases(), so their texts are compared here in full. Nothing in this
// test opens the browser: the texts have to follow the switch without that.
TEST_F (HelpTooltips, ThePresetBrowserControlsFollowTheHelpSwitch)
{
    auto& browser = editor->presetBrowser;

    const std::vector<std::pair<juce::SettableTooltipClient*, juce::String>> expected {
        { &browser.nameEditor, "PRESET NAME: Enter the name used when saving a Vellicor .vlpreset file." },
        { &browser.presetList, "PRESET LIST: Single-click a preset to audition it immediately. Double-click confirms the selected preset." },
        { &browser.actionButton, "PRESET ACTION: SAVE stores the named preset. In Load mode, LOAD confirms the currently auditioned preset." },
        { &browser.cancelButton, "CANCEL: Close the preset browser. During Load auditioning this restores the complete state from before the browser was opened." },
        { &browser.refreshButton, "REFRESH: Re-scan the Vellicor preset folder for .vlpreset files." },
    };

    for (const bool on : { true, false })
    {
        switchHelp (on);

        for (const auto& [part, text] : expected)
            EXPECT_EQ (part->getTooltip(), on ? text : juce::String()) << text;
    }
}
} // namespace
