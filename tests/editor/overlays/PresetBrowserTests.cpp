/*
 * Drives a live editor with simulated clicks, then compares snapshots taken before and after. A
 * snapshot is the map of normalised parameter values or the text of the MIDI mappings, and the
 * browser's mode and status line are read next to it. Most cases write presets from a second
 * processor, open the browser from the top bar, select a row to audition it, then commit or
 * cancel. Presets must be on disk before Load mode opens or REFRESH is clicked, because the list
 * is filled then. The last part checks the overlay rectangles as plain arithmetic, without an
 * editor.
 */
#include "EditorTestSupport.h"

#include "editor/layout/OverlayGeometry.h"
#include "state/persistence/FactoryPresets.h"
#include "state/persistence/PresetStorage.h"
#include "state/tree/BatchEditing.h"

#include <map>

#include <sys/stat.h>

// The preset browser in a running editor: saving, listing, auditioning with the MIDI mappings
// kept, LOAD, double click and CANCEL, and what it says about files it cannot use. HOME points at
// a scratch folder, so the presets live in its Documents folder, never in the user's.

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::leftButton;
using Mode = vellicor::PresetBrowser::Mode;
namespace Storage = PresetStorage;

using ParameterValues = std::map<juce::String, float>;

// Takes the normalised 0 to 1 values rather than plain ones, so one tolerance fits all ranges.
// Keying by parameter ID lets snapshots of two different processors be compared; parameters that
// are not ranged are left out by the cast.
ParameterValues parameterValues (VellicorAudioProcessor& processor)
{
    ParameterValues values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID()] = ranged->getValue();
    return values;
}

// The parameters whose values differ (state text round trips may move the last float bit).
juce::String changedParameters (const ParameterValues& expected, const ParameterValues& actual)
{
    // An empty result means equal, and otherwise the IDs show up in the failure message. Only IDs
    // in the expected map are walked: one missing from the actual map counts as changed, one found
    // only there is not reported.
    juce::StringArray changed;
    for (const auto& [id, value] : expected)
        if (const auto found = actual.find (id); found == actual.end() || std::abs (found->second - value) > 1.0e-6f)
            changed.add (id);
    return changed.joinIntoString (", ");
}

// The mappings as the state tree holds them and as the audio thread reads them.
juce::String mappingsOf (VellicorAudioProcessor& processor)
{
    // Slot words are written in slot order, so a mapping that moves to another slot changes the
    // text just as a lost one does.
    juce::String words;
    for (const auto& word : processor.midiCc.slots)
        words << juce::String::toHexString ((juce::int64) word.load()) << " ";
    // Without a mappings child the XML part is empty text, so the comparison also works before
    // anything is mapped.
    return processor.parameters.state.getChildWithName (OrloMidiCc::mappingsType).toXmlString() + words;
}

// Starts each case with an empty preset folder and an open editor. The helpers name presets by
// display name, so the cases do not depend on row numbers.
class PresetBrowserTest : public vellicor::test::EditorFixture
{
protected:
    void SetUp() override
    {
        // A new folder arrives with the factory bank; these cases start without it so that the list
        // holds exactly the presets each one writes.
        folder = processor.pluginState.userPresetFolder();
        // This has to come before a case writes its own presets, since it deletes whatever the
        // folder lists.
        for (const auto& factoryPreset : Storage::listPresets (folder))
            ASSERT_TRUE (factoryPreset.deleteFile());

        openEditor (1200, 620);
    }

    vellicor::PresetBrowser& browser() { return editor->presetBrowser; }

    // A preset written by another processor with the given plain values (the rest at defaults).
    ParameterValues writePreset (const juce::String& name, std::initializer_list<std::pair<const char*, float>> plains)
    {
        // A processor of its own leaves the parameters, mappings and undo history under test
        // untouched by the writing.
        VellicorAudioProcessor source;
        for (const auto& [id, value] : plains)
            vellicor::setPlainWithGesture (source.parameters, id, value);

        EXPECT_TRUE (Storage::savePreset (folder, name, source.pluginState.savePreset()).saved);
        // The snapshot comes from the processor that wrote the file, so it is what an audition of
        // that file has to reproduce, defaults included.
        return parameterValues (source);
    }

    void mapControllers()
    {
        // Two slots with differing contents and a gap between them: a mapping that is dropped,
        // swapped or shifted changes what mappingsOf returns.
        processor.midiCc.setSlot (0, { 74, 0, 0, false, true });
        processor.midiCc.setSlot (3, { OrloMidiCc::pitchBendController, 2, 5, true, false });
    }

    // The index in getPresetFiles is also the row in the list box, so Load mode must have filled
    // the list first. A name that is not found records a failure without stopping the test and
    // gives -1.
    int rowOf (const juce::String& name)
    {
        const auto& files = browser().getPresetFiles();
        for (int row = 0; row < files.size(); ++row)
            if (Storage::displayNameOf (files[row]) == name)
                return row;
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }

    // Selecting the row is the audition. The cases read parameters and status straight afterwards,
    // so the preset has to be applied within this call.
    void audition (const juce::String& name) { browser().presetList.selectRow (rowOf (name)); }

    // Joins the names in list order, so comparing the text checks the sorting as well as the
    // contents.
    juce::String listed()
    {
        juce::StringArray names;
        for (const auto& file : browser().getPresetFiles())
            names.add (Storage::displayNameOf (file));
        return names.joinIntoString (", ");
    }

    juce::File folder;
};

// A new user's first LOAD lists the factory bank, and a factory preset plays like any other.
class FirstPresetBrowserTest : public vellicor::test::EditorFixture
{
};

// The fixture here leaves the folder alone, so the factory bank that comes with a new one is still
// in it.
TEST_F (FirstPresetBrowserTest, TheFirstLoadListsTheFactoryBank)
{
    openEditor (1200, 620);
    auto& browser = editor->presetBrowser;
    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    ASSERT_EQ (browser.getMode(), Mode::load);

    juce::StringArray listed;
    for (const auto& file : browser.getPresetFiles())
        listed.add (Storage::displayNameOf (file));

    // Equal counts together with the lookup of each design by name show that nothing is missing
    // and nothing extra is listed.
    ASSERT_EQ (listed.size(), (int) factoryPresetDesigns().size());
    for (const auto& design : factoryPresetDesigns())
        EXPECT_TRUE (listed.contains (design.name)) << design.name;

    // The names were collected in file order, so the index in this array is the row to select.
    browser.presetList.selectRow (listed.indexOf ("Vowel - Open A"));
    EXPECT_EQ (browser.getStatusText(), "AUDITIONING:  Vowel - Open A");
    // Two plain values that belong to this design show that the sound was really applied, beyond
    // the status text.
    EXPECT_FLOAT_EQ (plain ("resFrequency"), 700.0f);
    EXPECT_FLOAT_EQ (plain ("combMix"), 0.0f);

    // The host's program list names what the editor loaded; an audition alone does not change it.
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    clickOn (browser.actionButton, { 20.0f, 10.0f }, leftButton);
    EXPECT_EQ (processor.getProgramName (processor.getCurrentProgram()), "Vowel - Open A");
}

TEST_F (PresetBrowserTest, SaveWritesTheSoundAndLoadListsIt)
{
    setPlain ("combFeedback", 71.0f);
    // Taken before the browser opens, this is the sound that auditioning the saved file must bring
    // back further down.
    const auto saved = parameterValues (processor);

    clickOn (editor->topBar.saveButton, { 20.0f, 15.0f }, leftButton);
    ASSERT_EQ (browser().getMode(), Mode::save);
    EXPECT_TRUE (browser().nameEditor.isVisible());
    EXPECT_FALSE (browser().presetList.isVisible());
    EXPECT_EQ (browser().nameEditor.getText(), "Vellicor Preset");
    // While the typed name would replace nothing, the status line shows the target folder.
    EXPECT_EQ (browser().getStatusText(), folder.getFullPathName());

    // Return saves, and the browser closes.
    browser().nameEditor.setText ("Glass Bells", true);
    // The text field passes changes on through the message queue, so messages are run before the
    // outcome is checked.
    browser().nameEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    vellicor::test::runPendingMessages();
    EXPECT_EQ (browser().getMode(), Mode::closed);
    EXPECT_FALSE (browser().isVisible());
    ASSERT_TRUE (folder.getChildFile ("Glass Bells.vlpreset").existsAsFile());

    // These names test the sorting: with case ignored but digits compared one by one, "pad 10"
    // would come before "Pad 2", as 1 is less than 2. The expected order compares the numbers as 2
    // and 10.
    writePreset ("pad 10", {});
    writePreset ("Pad 2", {});
    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    ASSERT_EQ (browser().getMode(), Mode::load);
    EXPECT_FALSE (browser().nameEditor.isVisible());
    EXPECT_EQ (listed(), "Glass Bells, Pad 2, pad 10");
    EXPECT_EQ (browser().getStatusText(), "3 user presets in  " + folder.getFullPathName());

    // Moves the sound away from the saved 71, otherwise the audition could do nothing and still
    // pass.
    setPlain ("combFeedback", 10.0f);
    audition ("Glass Bells");
    EXPECT_EQ (changedParameters (saved, parameterValues (processor)), "");
    EXPECT_EQ (browser().getStatusText(), "AUDITIONING:  Glass Bells");

    // REFRESH picks up what appeared meanwhile and says how many there are.
    for (const auto& file : Storage::listPresets (folder))
    {
        if (Storage::displayNameOf (file) != "Pad 2")
        {
            ASSERT_TRUE (file.deleteFile());
        }
    }
    // Two of the three files are gone by now. One remaining file also covers the singular wording
    // of the count.
    clickOn (browser().refreshButton, { 20.0f, 10.0f }, leftButton);
    EXPECT_EQ (listed(), "Pad 2");
    EXPECT_EQ (browser().getStatusText(), "1 user preset in  " + folder.getFullPathName());
}

TEST_F (PresetBrowserTest, AuditionAppliesEachPresetAndKeepsTheMappings)
{
    // The mappings are set before the presets are auditioned and belong to this processor only;
    // the presets come from processors without them.
    mapControllers();
    const auto mappings = mappingsOf (processor);

    // Each preset sets a different group of parameters, so leftovers show. Were "Wide" applied on
    // top of "Bright" without resetting the rest, combFrequency would stay at 880 and be reported
    // as changed.
    const std::pair<juce::String, ParameterValues> presets[] {
        { "Bright", writePreset ("Bright", { { "combFrequency", 880.0f }, { "resBrightness", 90.0f } }) },
        { "Wide", writePreset ("Wide", { { "combWidth", 180.0f }, { "resModes", 5.0f } }) },
        { "Dark", writePreset ("Dark", { { "combFrequency", 110.0f }, { "effectOrder", 1.0f } }) },
    };

    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);

    for (const auto& [name, values] : presets)
    {
        // Cleared on each pass, so that the flag seen below was raised by this audition and not by
        // the one before.
        processor.dspResetRequested.store (false);
        audition (name);
        EXPECT_EQ (changedParameters (values, parameterValues (processor)), "") << name;
        EXPECT_EQ (mappingsOf (processor), mappings) << name;
        EXPECT_TRUE (processor.dspResetRequested.load()) << name;
        EXPECT_EQ (browser().getStatusText(), "AUDITIONING:  " + name);

        // Called before the undo check, so that a change still waiting to be recorded would appear
        // as an undo step here.
        recordPendingChanges();
        EXPECT_FALSE (processor.undoManager.canUndo()) << name << ": an audition is no edit";
    }

    // The editor follows the last one: its order button and the card sides.
    editor->timerCallback();
    // The last preset, "Dark", has effectOrder at 1, which puts the resonator before the comb.
    EXPECT_EQ (editor->topBar.orderButton.getButtonText(), "RESONATOR  >  COMB");
    // Being first in the order, the resonator card takes the left side, 12 pixels from the
    // editor's edge.
    EXPECT_EQ (boundsInEditor (editor->mainPage.resonatorCard).getX(), 12);
}

TEST_F (PresetBrowserTest, CancelRestoresEveryParameterAndMapping)
{
    mapControllers();
    setPlain ("combFeedback", -40.0f);
    setPlain (vellicor::lfoID (2, "Rate"), 3.3f);
    recordPendingChanges();
    // The reference is taken after the edits and before any audition; CANCEL has to return to
    // exactly this point.
    const auto before = parameterValues (processor);
    const auto mappings = mappingsOf (processor);

    writePreset ("One", { { "combFeedback", 90.0f } });
    writePreset ("Two", { { "effectOrder", 1.0f }, { "masterMix", 10.0f } });

    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    // Two auditions in a row: CANCEL must go back past both of them to the sound before the first,
    // not to "One".
    audition ("One");
    audition ("Two");
    // Makes sure the auditions changed something, as the comparison after CANCEL would otherwise
    // prove nothing.
    ASSERT_NE (changedParameters (before, parameterValues (processor)), "");

    // Mappings edited while browsing belong to the browsing; CANCEL puts back the old ones too.
    processor.midiCc.setSlot (7, { 20, 1, 9, false, true });

    clickOn (browser().cancelButton, { 20.0f, 10.0f }, leftButton);
    EXPECT_EQ (browser().getMode(), Mode::closed);
    EXPECT_FALSE (browser().isVisible());
    EXPECT_EQ (changedParameters (before, parameterValues (processor)), "");
    EXPECT_EQ (mappingsOf (processor), mappings);
    // No undo step is left after a cancelled audition, not even for the edits recorded before
    // browsing. Cancelling without an audition keeps the history, as the next case shows.
    EXPECT_FALSE (processor.undoManager.canUndo());
}

// With nothing auditioned there is nothing to put back: CANCEL keeps the sound, its undo history
// and the stages' state.
TEST_F (PresetBrowserTest, CancelWithNothingAuditionedChangesNothing)
{
    writePreset ("Unheard", { { "combFeedback", 90.0f } });
    // Naming the transaction makes it recognisable later: the same description on top of the
    // history means that nothing was added above it and nothing was cleared.
    processor.undoManager.beginNewTransaction ("An edit");
    setPlain ("combFeedback", -40.0f);
    recordPendingChanges();
    const auto before = parameterValues (processor);

    // Both ways into the browser are tried, since CANCEL is shared by Load and Save mode.
    for (auto* opener : std::initializer_list<juce::Button*> { &editor->topBar.loadButton, &editor->topBar.saveButton })
    {
        processor.dspResetRequested.store (false);
        clickOn (*opener, { 20.0f, 15.0f }, leftButton);
        // Without this check an opener that did nothing would let the remaining expectations pass
        // unnoticed.
        ASSERT_NE (browser().getMode(), Mode::closed);

        clickOn (browser().cancelButton, { 20.0f, 10.0f }, leftButton);
        recordPendingChanges();
        EXPECT_EQ (browser().getMode(), Mode::closed);
        EXPECT_EQ (changedParameters (before, parameterValues (processor)), "");
        EXPECT_EQ (processor.undoManager.getUndoDescription(), "An edit");
        // A reset request here would mean that CANCEL had applied a state again although none was
        // replaced.
        EXPECT_FALSE (processor.dspResetRequested.load());
    }
}

TEST_F (PresetBrowserTest, LoadAndDoubleClickKeepTheAuditionedPreset)
{
    const auto kept = writePreset ("Keeper", { { "resDecay", 7.5f } });
    writePreset ("Other", { { "resDecay", 0.5f } });

    // Two ways to commit the same row. The first auditions and then presses the button; the second
    // leaves the selecting to the click that precedes the double click. Both receive the list and
    // the row, though LOAD needs neither.
    const std::pair<const char*, std::function<void (juce::ListBox&, int)>> commits[] {
        { "LOAD", [this] (juce::ListBox&, int)
          {
              audition ("Keeper");
              clickOn (browser().actionButton, { 20.0f, 10.0f }, leftButton);
          } },
        { "double click", [] (juce::ListBox& list, int row)
          {
              // The list paints its rows itself; the row components sit in its viewport.
              auto* rows = list.getViewport()->getViewedComponent();
              // The point is in the coordinates of the scrolled content: with "Keeper" in row 0 it
              // is (30, 10), ten pixels into the row.
              auto* rowComponent = rows->getComponentAt (juce::Point<int> (30, row * list.getRowHeight() + 10));
              ASSERT_NE (rowComponent, nullptr);
              // getComponentAt gives back the component itself when no child lies under the point,
              // so this rules out having hit the empty background. A failed assertion leaves only
              // the lambda, and the checks in the loop still run.
              ASSERT_NE (rowComponent, rows);
              const juce::Point<float> at { 30.0f, 10.0f };
              // A real double click starts with an ordinary click, so that one is sent first and
              // selects the row.
              clickOn (*rowComponent, at, leftButton);
              rowComponent->mouseDoubleClick (vellicor::test::mouseEventOn (*rowComponent, at, leftButton, at));
          } },
    };

    for (const auto& [how, commit] : commits)
    {
        // Moves resDecay off the preset's 7.5 on each pass, so the second way cannot profit from
        // what the first one loaded.
        setPlain ("resDecay", 2.0f);
        clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
        commit (browser().presetList, rowOf ("Keeper"));

        EXPECT_EQ (browser().getMode(), Mode::closed) << how;
        EXPECT_FALSE (browser().isVisible()) << how;
        EXPECT_EQ (changedParameters (kept, parameterValues (processor)), "") << how;
        EXPECT_EQ (processor.getCurrentProgram(), 0) << how << ": a user preset is no program";

        // Nothing is left to cancel.
        browser().cancel();
        // Had the browser kept its restore point after committing, this cancel would have put
        // resDecay back to 2.
        EXPECT_EQ (changedParameters (kept, parameterValues (processor)), "") << how;
    }
}

TEST_F (PresetBrowserTest, LoadWithoutASelectionAsksForOne)
{
    writePreset ("Only", {});
    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);

    // With no row selected the button must leave the browser open, so the user can still choose.
    clickOn (browser().actionButton, { 20.0f, 10.0f }, leftButton);
    EXPECT_EQ (browser().getMode(), Mode::load);
    EXPECT_EQ (browser().getStatusText(), "Select a preset first.");

    // The name field and its Return key belong to Save mode only.
    EXPECT_FALSE (browser().nameEditor.isVisible());
    // Called directly, as the hidden field cannot be used for it. In Load mode it must return
    // without writing, which leaves "Only" as the single file.
    browser().saveNamedPreset();
    EXPECT_EQ (Storage::listPresets (folder).size(), 1);
}

TEST_F (PresetBrowserTest, FilesThatAreNoPresetsLeaveTheSoundAloneAndSaySo)
{
    // A good preset is auditioned first, so the sound that has to survive the bad files is a known
    // one and differs from the starting sound.
    const auto auditioned = writePreset ("Real", { { "combDamping", 80.0f } });

    // This block has the binary wrapping of a plug-in state but a root tag from elsewhere, so it
    // can be refused only after it has been unpacked.
    juce::MemoryBlock foreign;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OtherPlugin"), foreign);

    // Name, contents and expected reason. The garbage is the 18 characters of its text without the
    // terminator; the truncated file keeps the first 40 bytes of a real preset, so it begins
    // correctly and then breaks off.
    const std::tuple<const char*, juce::MemoryBlock, const char*> files[] {
        { "Empty", {}, "(the file is empty, unreadable or too large)" },
        { "Garbage", juce::MemoryBlock ("not a state at all", 18), "(not a Vellicor preset)" },
        { "Truncated", juce::MemoryBlock (processor.pluginState.savePreset().getData(), 40), "(not a Vellicor preset)" },
        { "Foreign", foreign, "(not a Vellicor preset)" },
    };

    for (const auto& file : files)
    {
        const auto& bytes = std::get<1> (file);
        const auto target = folder.getChildFile (juce::String (std::get<0> (file)) + ".vlpreset");
        ASSERT_TRUE (target.create());
        // replaceWithData deletes the file when given zero bytes, so the empty case relies on
        // create() alone and skips the write.
        ASSERT_TRUE (bytes.isEmpty() || target.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    mapControllers();
    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    audition ("Real");
    // Taken after the good audition, so the loop compares against the state each bad file meets.
    const auto mappings = mappingsOf (processor);

    // Every failure is followed by the next bad file without reloading "Real", so a partial change
    // from one would still show at the next.
    for (const auto& [name, bytes, reason] : files)
    {
        audition (name);
        EXPECT_EQ (changedParameters (auditioned, parameterValues (processor)), "") << name;
        EXPECT_EQ (mappingsOf (processor), mappings) << name;
        EXPECT_EQ (browser().getStatusText(), "COULD NOT LOAD:  " + juce::String (name) + "  " + reason);
    }
}

TEST_F (PresetBrowserTest, PipesAndEndlessDevicesInTheFolderAreNotListed)
{
    writePreset ("Good", {});
    // Opening a pipe for reading can block until something writes to it, and reading /dev/zero
    // never reaches an end. Both names carry the preset extension, so the extension alone cannot
    // keep them out of the list.
    ASSERT_EQ (mkfifo (folder.getChildFile ("Pipe.vlpreset").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (folder.getChildFile ("Zero.vlpreset"), true));

    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    EXPECT_EQ (listed(), "Good");
    EXPECT_EQ (browser().getStatusText(), "1 user preset in  " + folder.getFullPathName());
}

TEST_F (PresetBrowserTest, SavingOverAnExistingPresetIsAnnouncedByName)
{
    // The file holds 300 and the current sound 500, so the value read back at the end tells
    // whether the file was replaced.
    writePreset ("Lead 1_2", { { "combFrequency", 300.0f } });
    setPlain ("combFrequency", 500.0f);

    clickOn (editor->topBar.saveButton, { 20.0f, 15.0f }, leftButton);

    // A slash becomes an underscore, so "Lead 1/2" meets the existing "Lead 1_2". A hyphen is kept
    // and names a new file, hence the plain folder text. A typed extension does not count as part
    // of the name.
    const std::pair<const char*, juce::String> typed[] {
        { "Lead 1/2", "SAVE REPLACES:  Lead 1_2" },
        { "Lead 1-2", folder.getFullPathName() },
        { "Lead 1_2.vlpreset", "SAVE REPLACES:  Lead 1_2" },
    };

    for (const auto& [name, status] : typed)
    {
        browser().nameEditor.setText (name, true);
        // The change notice of the text field is posted as a message; until it has run, the status
        // still describes the previous name.
        vellicor::test::runPendingMessages();
        EXPECT_EQ (browser().getStatusText(), status) << name;
    }

    browser().nameEditor.setText ("Lead 1/2", true);
    clickOn (browser().actionButton, { 20.0f, 10.0f }, leftButton);
    EXPECT_EQ (browser().getMode(), Mode::closed);
    // The status text outlives the closing, and it gives the name on disk, not the one typed.
    EXPECT_EQ (browser().getStatusText(), "REPLACED:  Lead 1_2");

    // The file now holds the current sound.
    VellicorAudioProcessor check;
    const auto bytes = Storage::readPreset (folder.getChildFile ("Lead 1_2.vlpreset"));
    ASSERT_TRUE (bytes.has_value());
    // Reading the bytes through a fresh processor keeps the check independent of the one that
    // saved them.
    check.setStateInformation (bytes->getData(), (int) bytes->getSize());
    EXPECT_FLOAT_EQ (check.parameters.getParameter ("combFrequency")->convertFrom0to1 (
                         check.parameters.getParameter ("combFrequency")->getValue()),
                     500.0f);
}

TEST_F (PresetBrowserTest, ALongNameOfMultiByteCharactersSaves)
{
    // The character takes three bytes in UTF-8, so 96 of them make 288 bytes, beyond the 255 that
    // many file systems allow for a name. Counting characters instead of bytes would let it
    // through and the save would fail.
    const auto name = juce::String::repeatedString (juce::String::fromUTF8 ("\xe6\xb3\xa2"), 96);

    clickOn (editor->topBar.saveButton, { 20.0f, 15.0f }, leftButton);
    browser().nameEditor.setText (name, true);
    clickOn (browser().actionButton, { 20.0f, 10.0f }, leftButton);

    EXPECT_EQ (browser().getMode(), Mode::closed) << browser().getStatusText();
    ASSERT_EQ (Storage::listPresets (folder).size(), 1);
    // The name on disk may be shorter than the typed one, so it is compared as a prefix. A cut
    // through the middle of a character would not match.
    EXPECT_TRUE (name.startsWith (Storage::displayNameOf (Storage::listPresets (folder)[0])));
}

//==================================================================================================
// Layout.

TEST (OverlayGeometry, PanelsCentreInTheEditorAtEverySize)
{
    using Rect = juce::Rectangle<int>;

    // One editor size and mode with the expected panel. The last number is the height of the
    // preset list in Load mode and of the name field in Save mode.
    struct Case
    {
        int width, height;
        bool load;
        Rect panel;
        int listOrFieldHeight;
    };

    // The panel is 720 wide and 610 high for loading, 230 for saving, and centred: at 1000 x 700,
    // x is (1000 - 720) / 2 = 140 and y is 45 or 235. At 500 x 400 it shrinks to leave 20 pixels
    // on each side. The list is 184 lower than the panel, so 426 or 176.
    const Case cases[] {
        { 500, 400, true, { 20, 20, 460, 360 }, 176 },
        { 900, 800, true, { 90, 95, 720, 610 }, 426 },
        { 1000, 700, true, { 140, 45, 720, 610 }, 426 },
        { 1000, 700, false, { 140, 235, 720, 230 }, 38 },
        { 1800, 1100, true, { 540, 245, 720, 610 }, 426 },
    };

    for (const auto& c : cases)
    {
        const auto layout = geometry::presetBrowser (c.width, c.height, c.load);
        const auto& p = c.panel;
        EXPECT_EQ (layout.panel, p) << c.width << "x" << c.height;
        EXPECT_EQ ((c.load ? layout.presetList : layout.nameField).getHeight(), c.listOrFieldHeight) << c.width;
        // The buttons hang on the panel's right edge: CANCEL ends 25 pixels inside it, and the
        // action button ends 6 pixels before CANCEL starts.
        EXPECT_EQ (layout.cancelButton, Rect (p.getRight() - 119, layout.cancelButton.getY(), 94, 32)) << c.width;
        EXPECT_EQ (layout.actionButton, Rect (p.getRight() - 224, layout.cancelButton.getY(), 99, 32)) << c.width;
        // REFRESH mirrors that 25 pixel inset on the left, and has an empty rectangle in Save
        // mode.
        EXPECT_EQ (layout.refreshButton, c.load ? Rect (p.getX() + 25, layout.cancelButton.getY(), 99, 32) : Rect()) << c.width;
        // The button row's y was taken from the layout itself above; this line ties it to the
        // bottom of the panel.
        EXPECT_EQ (layout.cancelButton.getBottom(), p.getBottom() - 21) << c.width;
        EXPECT_EQ (layout.status.getBottom(), layout.cancelButton.getY() - 3) << c.width;
    }

    // Widths stop at 980 and heights at 720. An editor 560 high gives 560 - 60 = 500, centred at y
    // 30. At 700 x 500 the width is 700 - 50 = 650, while the height stays at 500 and fills the
    // editor.
    const std::pair<juce::Point<int>, Rect> aboutPanels[] {
        { { 1200, 560 }, { 110, 30, 980, 500 } },
        { { 1800, 1100 }, { 410, 190, 980, 720 } },
        { { 700, 500 }, { 25, 0, 650, 500 } },
    };

    for (const auto& [size, panel] : aboutPanels)
    {
        const auto layout = geometry::aboutOverlay (size.x, size.y);
        EXPECT_EQ (layout.panel, panel) << size.x;
        EXPECT_EQ (layout.body.getHeight(), panel.getHeight() - 118) << size.x;
        // The button is two pixels smaller each way than the 90 x 36 space it is placed in, so it
        // ends 24 pixels from the right edge and 20 from the bottom.
        EXPECT_EQ (layout.closeButton, Rect (panel.getRight() - 22 - 90, panel.getBottom() - 18 - 36, 88, 34)) << size.x;
    }
}

TEST_F (PresetBrowserTest, OverlaysFollowTheEditorSizeAndStayInFront)
{
    clickOn (editor->topBar.loadButton, { 20.0f, 15.0f }, leftButton);
    editor->setSize (1500, 900);
    EXPECT_EQ (browser().getBounds(), editor->getLocalBounds());
    // The browser covers the editor from its top left corner, so the geometry worked out for the
    // editor also holds inside the browser.
    EXPECT_EQ (browser().presetList.getBounds(), geometry::presetBrowser (1500, 900, true).presetList);
    // Closes the browser so that it does not cover the logo, which has to receive the next click.
    browser().cancel();

    clickOn (editor->topBar.logoLabel, { 30.0f, 20.0f }, vellicor::test::rightButton);
    editor->setSize (1300, 700);
    EXPECT_EQ (editor->aboutOverlay.getBounds(), editor->getLocalBounds());
    ASSERT_TRUE (editor->aboutOverlay.isVisible());
    // A higher child index is drawn further in front, so each page and the top bar must have a
    // lower one than the overlay.
    const int aboutIndex = editor->getIndexOfChildComponent (&editor->aboutOverlay);
    for (auto* below : std::initializer_list<juce::Component*> { &editor->topBar, &editor->mainPage,
                                                                 &editor->modulationPage })
        EXPECT_LT (editor->getIndexOfChildComponent (below), aboutIndex) << below->getName();
}
} // namespace
