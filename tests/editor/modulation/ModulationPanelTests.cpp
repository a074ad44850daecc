/*
 * Checks the LFO and Wander panels: swapping and copying whole generators by drag and drop,
 * randomising one from its title strip, what the controls display, and the layout. A Family
 * describes each kind by its ID function, its setting suffixes and three sets of values, so the
 * transfer tests run the same code for both. Tests set parameters, clear the history, make a
 * gesture on a panel and then read parameters and undo steps; where nothing may move, they compare
 * snapshots of the modulation parameters. Readouts and the exchange of Rate and Division follow
 * the editor's timer, which the tests call by hand.
 */
#include "ModulationTestSupport.h"

#include "editor/layout/EditorGeometry.h"

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::leftButton;
using vellicor::test::rightButton;
using Rect = juce::Rectangle<int>;
using Settings = std::array<float, numGeneratorSettings>;

// One generator family with three sets of plain values that differ in every setting.
struct Family
{
    const char* name;      // as in undo step names
    const char* kind;      // the panel's drag prefix
    // Source displays count from 1 across both kinds: 1 to 4 are the LFOs and 5 to 8 the Wanders.
    int firstSourceNumber; // the source display number of generator 1
    // Builds a parameter ID from a generator index counted from 0 and a suffix.
    juce::String (*id) (int, const juce::String&);
    // Held by reference, so the suffix table has to outlive the Family.
    const std::array<const char*, numGeneratorSettings>& suffixes;
    // Value s belongs to suffixes[s]. A change in the order of a suffix table has to be made in
    // these sets too, or values land on the wrong settings.
    Settings a, b, c;
};

// LFO: Wave, Rate, Sync, Division, Phase, Unipolar, Retrigger, Fade, Offset.
const Family lfos { "LFO", "lfo", 1, &vellicor::lfoID, lfoSettingSuffixes,
                    { 2.0f, 3.0f, 0.0f, 7.0f, 90.0f, 0.0f, 1.0f, 2.5f, -30.0f },
                    { 5.0f, 0.2f, 1.0f, 12.0f, 270.0f, 1.0f, 0.0f, 0.4f, 45.0f },
                    { 6.0f, 8.0f, 1.0f, 2.0f, 45.0f, 0.0f, 0.0f, 5.0f, 10.0f } };

// Wander: Rate, Sync, Division, Feel, Smooth, Range, Unipolar, Retrigger, Offset.
const Family wanders { "Wander", "wander", 5, &vellicor::wanderID, wanderSettingSuffixes,
                       { 0.5f, 1.0f, 3.0f, 20.0f, 10.0f, 40.0f, 0.0f, 0.0f, -50.0f },
                       { 0.02f, 0.0f, 18.0f, 80.0f, 90.0f, 70.0f, 1.0f, 1.0f, 25.0f },
                       { 1.5f, 1.0f, 9.0f, 60.0f, 30.0f, 55.0f, 0.0f, 1.0f, 5.0f } };

class GeneratorPanels : public vellicor::test::ModulationFixture
{
protected:
    // Tells the families apart by address, so callers must pass lfos or wanders itself; a copy of
    // lfos would be sent to the Wander panels.
    ModPanel& panelOf (const Family& family, int index)
    {
        const auto k = (size_t) index;
        return &family == &lfos ? *editor->modulationPage.lfoPage.lfoUis[k].panel : *editor->modulationPage.wanderPage.wanderUis[k].panel;
    }

    void setGenerator (const Family& family, int index, const Settings& values)
    {
        for (size_t s = 0; s < values.size(); ++s)
            setPlain (family.id (index, family.suffixes[s]), values[s]);
    }

    void expectGenerator (const Family& family, int index, const Settings& values)
    {
        // Goes through all nine settings and names the failing one, so a transfer that misses a
        // single setting can be read off the message.
        for (size_t s = 0; s < values.size(); ++s)
            EXPECT_NEAR (plain (family.id (index, family.suffixes[s])), values[s], 1.0e-3f)
                << family.name << " " << index + 1 << " " << family.suffixes[s];
    }

    // The normalised value of every LFO, Wander and matrix parameter, to show that nothing moved.
    std::vector<float> modulationSnapshot() const
    {
        std::vector<float> values;

        // Values are gathered in the processor's own parameter order, so two snapshots can be
        // compared element by element. Parameters without an ID fail the cast and are skipped.
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                if (ranged->getParameterID().startsWith ("lfo") || ranged->getParameterID().startsWith ("wander")
                    || ranged->getParameterID().startsWith ("mod"))
                    values.push_back (ranged->getValue());

        return values;
    }

    // Generator 1, 2 and 3 hold A, C and B: every setting differs between 1 and 3.
    void prepareGenerators (const Family& family)
    {
        setGenerator (family, 0, family.a);
        // The bystander gets a third set, so a transfer that hits the wrong generator shows up as
        // A or B in its place.
        setGenerator (family, 1, family.c);
        setGenerator (family, 2, family.b);
        setPlain (vellicor::modID (0, "Source"), 3.0f); // a route, which no transfer touches
        // Comes last, so that none of the writes above counts as an undo step.
        clearHistory();
    }
};

// Names the family in test listings.
void PrintTo (const Family* family, std::ostream* os)
{
    *os << family->name;
}

// The parameter is a pointer because panelOf compares addresses; a Family passed by value would be
// a copy and would not be recognised.
class PanelTransfers : public GeneratorPanels, public ::testing::WithParamInterface<const Family*>
{
};

TEST_P (PanelTransfers, PanelDroppedOnAnotherSwapsAllNineSettingsAsOneStep)
{
    const auto& family = *GetParam();
    prepareGenerators (family);
    // Panel drags carry an index from 0, unlike source displays, so ":0" means generator 1.
    const auto drag = dragOf (juce::String (family.kind) + ":0", &panelOf (family, 0));
    auto& target = panelOf (family, 2);

    ASSERT_TRUE (target.isInterestedInDragSource (drag));
    target.itemDragEnter (drag);
    EXPECT_TRUE (target.dragHover);
    // Two panels of one kind swap; hoverIsCopy is set only when the drag comes from a source
    // display, as the next test shows.
    EXPECT_FALSE (target.hoverIsCopy);
    target.itemDropped (drag);
    EXPECT_FALSE (target.dragHover);

    expectGenerator (family, 2, family.a);
    expectGenerator (family, 0, family.b);
    expectGenerator (family, 1, family.c);
    EXPECT_FLOAT_EQ (plain (vellicor::modID (0, "Source")), 3.0f);
    // The step names the drop target first and the dragged generator second, hence "3 / 1".
    expectOneUndoStep ("Swap " + juce::String (family.name) + " 3 / 1");

    ASSERT_TRUE (processor.undoManager.undo());
    expectGenerator (family, 0, family.a);
    expectGenerator (family, 2, family.b);

    // Redo has to put both halves of the swap back, not just the target's.
    ASSERT_TRUE (processor.undoManager.redo());
    expectGenerator (family, 2, family.a);
    expectGenerator (family, 0, family.b);
}

TEST_P (PanelTransfers, SourceDisplayDroppedOnAPanelCopiesItsGenerator)
{
    const auto& family = *GetParam();
    prepareGenerators (family);
    // The number in the description picks the generator, not the component passed along: the
    // Wander run also hands over display 0, yet its number 5 copies Wander 1.
    const auto drag = dragOf ("modsource:" + juce::String (family.firstSourceNumber), &editor->modulationPage.sourceDisplays[0]);
    auto& target = panelOf (family, 2);

    ASSERT_TRUE (target.isInterestedInDragSource (drag));
    target.itemDragEnter (drag);
    EXPECT_TRUE (target.hoverIsCopy);
    target.itemDragExit (drag);
    EXPECT_FALSE (target.dragHover);
    // The drop comes after the hover has ended, so itemDropped must work out from the description
    // that this is a copy, not from the hover flags.
    target.itemDropped (drag);

    expectGenerator (family, 2, family.a);
    // The copied generator keeps its settings, which sets a copy apart from a swap.
    expectGenerator (family, 0, family.a);
    expectGenerator (family, 1, family.c);
    expectOneUndoStep ("Copy " + juce::String (family.name) + " 1 to " + family.name + " 3");

    ASSERT_TRUE (processor.undoManager.undo());
    expectGenerator (family, 2, family.b);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_P (PanelTransfers, CopyOntoAnIdenticalGeneratorRecordsNothing)
{
    const auto& family = *GetParam();
    setGenerator (family, 0, family.a);
    // Generator 4 already equals generator 1, so the copy has nothing to change and must not leave
    // an empty step in the history.
    setGenerator (family, 3, family.a);
    clearHistory();

    panelOf (family, 3).itemDropped (dragOf ("modsource:" + juce::String (family.firstSourceNumber)));
    expectGenerator (family, 3, family.a);
    expectNoUndoStep();
}

// The kind is used as the test name because it is plain letters, which GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P (Families, PanelTransfers, ::testing::Values (&lfos, &wanders),
                          [] (const auto& family) { return std::string (family.param->kind); });

TEST_F (GeneratorPanels, RefusedDropsChangeNothingAndRecordNothing)
{
    prepareGenerators (lfos);
    prepareGenerators (wanders);
    const auto before = modulationSnapshot();

    // Each entry gives the target panel and the description dropped on it. Index 1 is LFO 2, whose
    // own display is number 2; Wander index 2 has display 5 + 2 = 7. Text such as "1x" or "x2"
    // must be refused as a whole, not read up to the first bad character.
    const std::tuple<const Family*, int, const char*> refused[] {
        { &lfos, 1, "lfo:1" },            // itself
        { &lfos, 1, "modsource:2" },      // its own source display
        { &lfos, 1, "modsource:5" },      // W1 onto an LFO
        { &lfos, 0, "wander:1" },         // a Wander panel onto an LFO
        { &lfos, 0, "modsource:9" },      // the mod wheel is no generator
        { &lfos, 0, "effectcard:comb" },
        { &lfos, 0, "lfo:" },
        { &lfos, 0, "lfo:x2" },
        { &lfos, 0, "modsource:1x" },
        { &wanders, 2, "wander:2" },
        { &wanders, 2, "modsource:7" },   // its own display
        { &wanders, 2, "modsource:1" },   // LFO 1 onto a Wander
        { &wanders, 2, "lfo:0" },
        { &wanders, 0, "modsource:13" },
    };

    for (const auto& [family, index, description] : refused)
    {
        SCOPED_TRACE (juce::String (family->kind) + " " + juce::String (index) + " <- " + description);
        auto& panel = panelOf (*family, index);
        const auto drag = dragOf (description);
        // Interest and drop are checked separately, so neither check can hide a gap in the other.
        EXPECT_FALSE (panel.isInterestedInDragSource (drag));

        // Even a drop that slipped through leaves every setting alone.
        panel.itemDropped (drag);
        EXPECT_EQ (modulationSnapshot(), before);
        expectNoUndoStep();
    }

    // A generator number that does not exist is no swap partner either.
    panelOf (lfos, 0).itemDropped (dragOf ("lfo:7"));
    // Valid indices end at 3, so 7 names no LFO, although its prefix fits the panel.
    EXPECT_EQ (modulationSnapshot(), before);
    expectNoUndoStep();
}

TEST_F (GeneratorPanels, TitleRightClickRandomisesOnlyThatGenerator)
{
    const std::tuple<const Family*, int, const char*> cases[] {
        { &lfos, 1, "Randomise LFO 2" },
        { &wanders, 2, "Randomise Wander 3" },
    };

    for (const auto& [family, index, name] : cases)
    {
        SCOPED_TRACE (name);
        setPlain (family->id (index, "Sync"), 0.0f); // so the rate is drawn
        clearHistory();
        auto& panel = panelOf (*family, index);
        // Taken after Sync is forced off, since the undo below returns to this state and not to
        // the one before it.
        const auto before = modulationSnapshot();

        // Below the title strip, a right-click does nothing.
        clickOn (panel, { 40.0f, 28.0f }, rightButton);
        EXPECT_EQ (modulationSnapshot(), before);
        expectNoUndoStep();

        const float rateBefore = plain (family->id (index, "Rate"));
        // One pixel above the refused click: the title strip reaches down to y = 27, and 28 is
        // already outside it.
        clickOn (panel, { 40.0f, 27.0f }, rightButton);
        expectOneUndoStep (name);
        EXPECT_NE (plain (family->id (index, "Rate")), rateBefore);

        // Nothing of the other generators moved: undo brings back the whole snapshot.
        ASSERT_TRUE (processor.undoManager.undo());
        EXPECT_EQ (modulationSnapshot(), before);
    }

    // Ctrl with the left button is the same gesture.
    clearHistory();
    // Adds Ctrl to the left button's flags, so the press carries both; the point is elsewhere in
    // the strip, which counts over more than one spot.
    clickOn (panelOf (lfos, 3), { 60.0f, 5.0f }, juce::ModifierKeys (leftButton.getRawFlags() | juce::ModifierKeys::ctrlModifier));
    expectOneUndoStep ("Randomise LFO 4");
}

TEST_F (GeneratorPanels, PanelDragStartsAfterSixPixelsWithTheLeftButtonOnly)
{
    auto& panel = panelOf (lfos, 2);

    // Five pixels of travel, one short of the limit.
    clickOn (panel, { 100.0f, 100.0f }, leftButton, juce::Point<float> { 105.0f, 100.0f });
    EXPECT_FALSE (panel.dragStarted);

    // Twenty pixels is well past the limit, so the button alone must keep this drag from starting.
    clickOn (panel, { 100.0f, 100.0f }, rightButton, juce::Point<float> { 120.0f, 100.0f });
    EXPECT_FALSE (panel.dragStarted);

    // Exactly six pixels is enough: the limit itself counts.
    clickOn (panel, { 100.0f, 100.0f }, leftButton, juce::Point<float> { 106.0f, 100.0f });
    EXPECT_TRUE (panel.dragStarted);

    // The next press starts afresh.
    clickOn (panel, { 100.0f, 100.0f }, leftButton);
    // The flag was still set after the previous gesture, so it is the new press that resets it.
    EXPECT_FALSE (panel.dragStarted);
}

TEST_F (GeneratorPanels, SyncShowsDivisionOrRateWithinOneTick)
{
    for (int i = 0; i < 4; ++i)
    {
        auto& lfo = editor->modulationPage.lfoPage.lfoUis[(size_t) i];
        auto& wander = editor->modulationPage.wanderPage.wanderUis[(size_t) i];

        // Starts and ends synced, so the controls are seen changing in both directions whatever
        // state they began in.
        for (const bool synced : { true, false, true })
        {
            setPlain (vellicor::lfoID (i, "Sync"), synced ? 1.0f : 0.0f);
            // The Wander gets the opposite of the LFO, so a panel that followed the other kind's
            // Sync would show the wrong control.
            setPlain (vellicor::wanderID (i, "Sync"), synced ? 0.0f : 1.0f);
            // Visibility is updated by the timer; one direct call stands for one tick and spares
            // the test a wait.
            editor->timerCallback();

            EXPECT_EQ (lfo.division->isVisible(), synced) << i;
            EXPECT_EQ (lfo.rate->isVisible(), ! synced) << i;
            EXPECT_EQ (wander.division->isVisible(), ! synced) << i;
            EXPECT_EQ (wander.rate->isVisible(), synced) << i;
            // Both controls occupy the same place, so exactly one of them may be visible at a
            // time.
            EXPECT_EQ (lfo.division->getBounds(), lfo.rate->getBounds());
        }
    }
}

TEST_F (GeneratorPanels, ControlsShowTheirOwnGeneratorsSettings)
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        const auto& lfo = editor->modulationPage.lfoPage.lfoUis[(size_t) i];
        const auto& wander = editor->modulationPage.wanderPage.wanderUis[(size_t) i];
        EXPECT_EQ (lfo.panel->title, "LFO " + juce::String (i + 1));
        EXPECT_EQ (wander.panel->title, "WANDER " + juce::String (i + 1));

        // Distinct values per generator show up in that generator's controls only.
        setPlain (vellicor::lfoID (i, "Wave"), (float) i + 1.0f);
        setPlain (vellicor::lfoID (i, "Unipolar"), i % 2 == 0 ? 0.0f : 1.0f);
        // Retrigger is the opposite of Unipolar for each generator, so two buttons wired the wrong
        // way round cannot pass.
        setPlain (vellicor::lfoID (i, "Retrigger"), i % 2 == 0 ? 1.0f : 0.0f);
        setPlain (vellicor::wanderID (i, "Division"), (float) i + 2.0f);
        setPlain (vellicor::wanderID (i, "Sync"), i % 2 == 0 ? 1.0f : 0.0f);
        // IDs run one ahead of the value: for i = 0, Wave 1.0 selects ID 2. No timer call is
        // needed here, as boxes and buttons follow their parameters at once.
        EXPECT_EQ (lfo.shape->comboBox.getSelectedId(), i + 2);
        EXPECT_EQ (lfo.unipolar->button.getToggleState(), i % 2 != 0);
        EXPECT_EQ (lfo.retrigger->button.getToggleState(), i % 2 == 0);
        EXPECT_EQ (wander.division->comboBox.getSelectedId(), i + 3);
        EXPECT_EQ (wander.sync->button.getToggleState(), i % 2 == 0);

        // Pairs each knob with the parameter, label and unit it must carry; Rate and Offset occur
        // in both kinds, so the ID is what shows a knob bound to the wrong one.
        const std::tuple<const KnobControl*, juce::String, const char*, const char*> knobs[] {
            { lfo.rate.get(), vellicor::lfoID (i, "Rate"), "RATE", " Hz" },
            { lfo.phase.get(), vellicor::lfoID (i, "Phase"), "PHASE", " deg" },
            { lfo.fade.get(), vellicor::lfoID (i, "Fade"), "FADE IN", " s" },
            { lfo.offset.get(), vellicor::lfoID (i, "Offset"), "OFFSET", " %" },
            { wander.rate.get(), vellicor::wanderID (i, "Rate"), "RATE", " Hz" },
            { wander.feel.get(), vellicor::wanderID (i, "Feel"), "FEEL", " %" },
            { wander.smooth.get(), vellicor::wanderID (i, "Smooth"), "SMOOTH", " %" },
            { wander.range.get(), vellicor::wanderID (i, "Range"), "RANGE", " %" },
            { wander.offset.get(), vellicor::wanderID (i, "Offset"), "OFFSET", " %" },
        };

        for (const auto& [knob, id, label, suffix] : knobs)
        {
            EXPECT_EQ (knob->paramId, id);
            EXPECT_EQ (knob->nameLabel.getText(), label);
            EXPECT_EQ (knob->suffix, suffix);
            EXPECT_EQ (knob->modTargetIndex, -1);
            EXPECT_FALSE (knob->isFrequency);
        }

        EXPECT_EQ (lfo.shape->label.getText(), "SHAPE");
        EXPECT_EQ (lfo.division->label.getText(), "DIVISION");
        EXPECT_EQ (wander.division->label.getText(), "PERIOD");
        EXPECT_EQ (lfo.sync->text, "SYNC");
        EXPECT_EQ (wander.sync->text, "SYNC");
        EXPECT_EQ (lfo.unipolar->text, "UNI");
        EXPECT_EQ (wander.retrigger->text, "RETRIG");
    }

    // The readouts follow the parameters at the next tick.
    setPlain (vellicor::lfoID (2, "Phase"), 180.0f);
    setPlain (vellicor::wanderID (1, "Feel"), 12.5f);
    // Unlike the boxes and buttons above, the knob readouts change only when the timer runs.
    editor->timerCallback();
    EXPECT_EQ (editor->modulationPage.lfoPage.lfoUis[2].phase->readout.getText(), "180.0 deg");
    EXPECT_EQ (editor->modulationPage.wanderPage.wanderUis[1].feel->readout.getText(), "12.5 %");
}

TEST_F (GeneratorPanels, LfoDivisionMenuListsShortestFirstAndKeepsItemIds)
{
    auto& box = editor->modulationPage.lfoPage.lfoUis[1].division->comboBox;
    const juce::StringArray expectedTexts { "1/64", "1/64T", "1/32", "1/32T", "1/16", "1/16T", "1/8", "1/8T",
                                            "1/4",  "1/4T",  "1/2",  "1/2T",  "1/1",  "1/1T",  "2 bars", "4 bars" };
    // IDs follow the parameter's order, which begins with "1/1" as ID 1 and "1/1T" as ID 2. The
    // menu takes those pairs backwards, from 13 and 14 down to 1 and 2, and leaves the bar lengths
    // 15 and 16 at the end.
    const int expectedIds[] { 13, 14, 11, 12, 9, 10, 7, 8, 5, 6, 3, 4, 1, 2, 15, 16 };

    ASSERT_EQ (box.getNumItems(), expectedTexts.size());
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), expectedTexts[i]) << i;
        EXPECT_EQ (box.getItemId (i), expectedIds[i]) << i;
    }

    // Choosing the first entry stores the parameter's item 12.
    box.setSelectedItemIndex (0, juce::sendNotificationSync);
    // The synchronous notification above has already written the parameter. Position 0 holds ID
    // 13, and 13 - 1 gives 12.
    EXPECT_FLOAT_EQ (plain (vellicor::lfoID (1, "Division")), 12.0f);

    // The Wander periods keep the parameter's order.
    auto& periods = editor->modulationPage.wanderPage.wanderUis[0].division->comboBox;
    const auto names = wanderDivisionNames();
    ASSERT_EQ (periods.getNumItems(), 21);
    for (int i = 0; i < periods.getNumItems(); ++i)
        EXPECT_EQ (periods.getItemText (i), names[i]);
}

//==================================================================================================
// Where the panels and their controls sit, at the smallest and the largest editor.
struct PanelLayoutCase
{
    int width, height;
    // The sub-page is relative to the modulation page, lastPanel to the sub-page, and both cells
    // to the fourth panel.
    Rect subPage, lastPanel, firstCell, lastCell;
};

// Gives failures a readable size; it has to share the namespace of PanelLayoutCase for GoogleTest
// to find it.
void PrintTo (const PanelLayoutCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class PanelLayout : public vellicor::test::EditorFixture, public ::testing::WithParamInterface<PanelLayoutCase>
{
};

TEST_P (PanelLayout, PanelsAndCellsFollowTheEditorSize)
{
    const auto& c = GetParam();
    openEditor (c.width, c.height);
    editor->showModulationPage();

    for (const int subPage : { 0, 1 })
    {
        editor->showModSubPage (subPage);
        // The cast gives the first arm the base type, so the second converts to it; the two page
        // types alone would have no common type.
        juce::Component& page = subPage == 0 ? static_cast<juce::Component&> (editor->modulationPage.lfoPage) : editor->modulationPage.wanderPage;
        ASSERT_TRUE (page.isVisible() && editor->modulationPage.isVisible());
        EXPECT_EQ (page.getBounds(), c.subPage);
        // The page's corner stays the same at both sizes; only its width and height grow.
        EXPECT_EQ (editor->modulationPage.getPosition(), juce::Point<int> (12, 86));

        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE (juce::String (subPage) + "/" + juce::String (k));
            const auto& lfo = editor->modulationPage.lfoPage.lfoUis[(size_t) k];
            const auto& wander = editor->modulationPage.wanderPage.wanderUis[(size_t) k];
            auto& panel = subPage == 0 ? *lfo.panel : *wander.panel;
            EXPECT_EQ (panel.getBounds(), geometry::generatorPanel (c.subPage.getWidth(), c.subPage.getHeight(), k));
            EXPECT_TRUE (page.getLocalBounds().contains (panel.getBounds()));

            // Cells in reading order: four on top, four below; Rate and Division share one.
            const std::vector<std::vector<const juce::Component*>> cells = subPage == 0
                ? std::vector<std::vector<const juce::Component*>> {
                      { lfo.shape.get() }, { lfo.rate.get(), lfo.division.get() }, { lfo.sync.get() }, { lfo.phase.get() },
                      { lfo.unipolar.get() }, { lfo.retrigger.get() }, { lfo.fade.get() }, { lfo.offset.get() } }
                : std::vector<std::vector<const juce::Component*>> {
                      { wander.rate.get(), wander.division.get() }, { wander.sync.get() }, { wander.feel.get() },
                      { wander.smooth.get() }, { wander.range.get() }, { wander.unipolar.get() },
                      { wander.retrigger.get() }, { wander.offset.get() } };

            // A cell's number gives its place: cell 6 is column 6 % 4 = 2, row 6 / 4 = 1. Controls
            // that share a cell must have identical bounds.
            for (size_t cell = 0; cell < cells.size(); ++cell)
                for (const auto* control : cells[cell])
                    EXPECT_EQ (control->getBounds(), geometry::panelCell (panel.getWidth(), panel.getHeight(),
                                                                          (int) cell % 4, (int) cell / 4))
                        << cell;
        }

        const auto& lastPanel = subPage == 0 ? *editor->modulationPage.lfoPage.lfoUis[3].panel : *editor->modulationPage.wanderPage.wanderUis[3].panel;
        EXPECT_EQ (lastPanel.getBounds(), c.lastPanel);
        // The first cell holds the shape box on an LFO but the rate knob on a Wander, so the two
        // arms are brought to a common pointer type. The last cell is Offset on both.
        const auto* firstControl = subPage == 0 ? (const juce::Component*) editor->modulationPage.lfoPage.lfoUis[3].shape.get()
                                                : editor->modulationPage.wanderPage.wanderUis[3].rate.get();
        EXPECT_EQ (firstControl->getBounds(), c.firstCell);
        const auto* lastControl = subPage == 0 ? editor->modulationPage.lfoPage.lfoUis[3].offset.get() : editor->modulationPage.wanderPage.wanderUis[3].offset.get();
        EXPECT_EQ (lastControl->getBounds(), c.lastCell);
    }
}

// The fourth panel is the bottom right one, starting at half the page width: 1176 / 2 = 588 and
// 1776 / 2 = 888. Its right edge, 588 + 581 = 1169, stays inside the 1176 available. The first
// cell begins at y = 35 at both sizes, clear of the title strip that ends at 27, while cells grow
// from 136 x 73 to 211 x 208.
INSTANTIATE_TEST_SUITE_P (EditorSizes, PanelLayout,
                          ::testing::Values (PanelLayoutCase { 1200, 560, { 0, 59, 1176, 403 }, { 588, 202, 581, 195 },
                                                               { 8, 35, 136, 73 }, { 434, 114, 139, 74 } },
                                             PanelLayoutCase { 1800, 1100, { 0, 59, 1776, 943 }, { 888, 472, 881, 465 },
                                                               { 8, 35, 211, 208 }, { 659, 249, 214, 209 } }),
                          [] (const auto& size) { return std::to_string (size.param.width) + "x" + std::to_string (size.param.height); });
} // namespace
