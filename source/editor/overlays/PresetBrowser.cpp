/*
 * Runs the preset overlay as a small state machine: an open method sets the mode, fills the
 * controls and shows the overlay, and closing resets it. The mode steers the layout, the row count
 * and which callbacks do anything, so it has to be set before any of them run. In Load mode a
 * selected row goes from the list callback through reading the file to the processor, while a
 * snapshot taken at opening waits for a cancel. In Save mode the typed name is turned into a
 * target file, checked for an existing preset on each edit, and written on request.
 */
#include "editor/overlays/PresetBrowser.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/OverlayGeometry.h"
#include "editor/look/Palette.h"
#include "processor/PluginProcessor.h"
#include "state/persistence/PresetStorage.h"

namespace vellicor
{
namespace
{
namespace Storage = PresetStorage;

// Both colours are ARGB with a leading FF, so the fields and the panel are opaque and the dimmed
// editor does not show through them.
constexpr juce::uint32 fieldBackground = 0xFF111114;
constexpr juce::uint32 panelFill = 0xFF171719;

// The font and colour are set after styleLabel so that the bold face and the given colour win over
// whatever it chose.
void styleTextLabel (juce::Label& label, float fontHeight, bool bold, juce::Colour colour)
{
    styleLabel (label, fontHeight, juce::Justification::centredLeft);
    label.setFont (juce::Font (fontHeight, bold ? juce::Font::bold : juce::Font::plain));
    label.setColour (juce::Label::textColourId, colour);
}
} // namespace

PresetBrowser::PresetBrowser (VellicorAudioProcessor& p) : processor (p)
{
    // Starts hidden, in step with the initial closed mode; an open method makes it visible.
    setVisible (false);
    setAlwaysOnTop (true);

    styleTextLabel (titleLabel, 19.0f, true, palette::accent());
    styleTextLabel (subtitleLabel, 11.5f, false, palette::text (0xB8));
    styleTextLabel (statusLabel, 11.0f, false, palette::text (0xC2));
    // A scale of 1.0 forbids squeezing the subtitle's letters, while 0.8 lets the status line
    // narrow to 80 % of its width, which helps long folder paths fit.
    subtitleLabel.setMinimumHorizontalScale (1.0f);
    statusLabel.setMinimumHorizontalScale (0.8f);

    nameEditor.setSelectAllWhenFocused (true);
    nameEditor.setTextToShowWhenEmpty ("Preset name", palette::text (0x4C));
    nameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (fieldBackground));
    nameEditor.setColour (juce::TextEditor::outlineColourId, palette::accent (0x7A));
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, palette::accent());
    nameEditor.setColour (juce::TextEditor::textColourId, palette::text());
    nameEditor.setColour (juce::TextEditor::highlightColourId, palette::accent (0x66));
    nameEditor.setColour (juce::CaretComponent::caretColourId, palette::accent());
    nameEditor.setFont (juce::Font (15.0f));
    nameEditor.setJustification (juce::Justification::centredLeft);
    nameEditor.setIndents (10, 0);
    // Return in the name field does the same as the SAVE button.
    nameEditor.onReturnKey = [this]
    {
        if (mode == Mode::save)
            saveNamedPreset();
    };
    // Each edit can lead to a different file, so the replace warning is worked out again every
    // time.
    nameEditor.onTextChange = [this] { showSaveTarget(); };

    presetList.setColour (juce::ListBox::backgroundColourId, juce::Colour (fieldBackground));
    presetList.setColour (juce::ListBox::outlineColourId, palette::grey (0x7A));
    presetList.setOutlineThickness (1);
    presetList.setRowHeight (30);

    // One button serves both modes and the open methods give it its caption. In closed mode the
    // click falls to the save branch, which returns at its own mode check.
    actionButton.onClick = [this]
    {
        if (mode == Mode::load)
            commitSelectedPreset();
        else
            saveNamedPreset();
    };
    cancelButton.onClick = [this] { cancel(); };
    refreshButton.onClick = [this] { refreshPresetList(); };

    // All children are made visible here; the open methods then hide the ones their mode does not
    // use.
    for (auto* child : std::initializer_list<juce::Component*> { &titleLabel, &subtitleLabel, &statusLabel, &nameEditor,
                                                                 &presetList, &actionButton, &cancelButton, &refreshButton })
        addAndMakeVisible (child);
}

//==================================================================================================
void PresetBrowser::openForSave()
{
    // The folder and the mode come first, because showSaveTarget needs both: it builds the target
    // file in this folder and returns at once unless the mode is save.
    presetFolder = processor.pluginState.userPresetFolder();
    presetFolder.createDirectory();
    mode = Mode::save;

    titleLabel.setText ("SAVE VELLICOR PRESET", juce::dontSendNotification);
    subtitleLabel.setText ("Save the complete Vellicor sound, order and modulation state.", juce::dontSendNotification);
    actionButton.setButtonText ("SAVE");
    nameEditor.setText ("Vellicor Preset", juce::dontSendNotification);
    // The name was set without a notification, so onTextChange did not run and the status line has
    // to be brought up to date by hand.
    showSaveTarget();

    nameEditor.setVisible (true);
    presetList.setVisible (false);
    refreshButton.setVisible (false);
    // Saving leaves the sound alone, so there is nothing to restore and cancel just closes.
    snapshot.reset();
    hasAuditioned = false;

    showOverParent();
    // Focus can only go to a component that is showing, so this follows showOverParent. Selecting
    // the suggested name lets the first key typed replace it.
    nameEditor.grabKeyboardFocus();
    nameEditor.selectAll();
}

// The mode is set before the list is refreshed, since getNumRows reports 0 rows outside Load mode.
// The snapshot is taken before the list can be used, so it holds the sound from before any
// audition.
void PresetBrowser::openForLoad()
{
    presetFolder = processor.pluginState.userPresetFolder();
    presetFolder.createDirectory();
    mode = Mode::load;

    // Taken with the MIDI mappings, so CANCEL puts back exactly what was there.
    snapshot.reset();
    processor.getStateInformation (snapshot);
    hasAuditioned = false;

    titleLabel.setText ("VELLICOR PRESET BROWSER", juce::dontSendNotification);
    subtitleLabel.setText ("Single-click to audition. LOAD keeps the selection; CANCEL restores the sound from before "
                           "browsing.",
                           juce::dontSendNotification);
    actionButton.setButtonText ("LOAD");

    nameEditor.setVisible (false);
    presetList.setVisible (true);
    refreshButton.setVisible (true);
    refreshPresetList();

    showOverParent();
    presetList.grabKeyboardFocus();
}

// Expects the mode to be set already, because the layout depends on it. Without a parent the
// current bounds are kept.
void PresetBrowser::showOverParent()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    setVisible (true);
    toFront (false);
    // setBounds calls resized only when the size changes. Reopening at the same size in the other
    // mode would otherwise keep the previous mode's layout.
    resized();
}

// Shared end of saving, loading and cancelling. It drops the snapshot without applying it, so a
// restore has to come first. The file list and status text are kept and can still be read
// afterwards.
void PresetBrowser::close()
{
    mode = Mode::closed;
    setVisible (false);
    snapshot.reset();
    hasAuditioned = false;
}

void PresetBrowser::setStatus (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

//==================================================================================================
void PresetBrowser::refreshPresetList()
{
    // The files are read before updateContent, which asks getNumRows for the new count. Clearing
    // the selection can call selectedRowsChanged with -1, which isValidRow rejects, so a refresh
    // auditions nothing. An earlier audition still counts, and CANCEL can still undo it.
    presetFiles = Storage::listPresets (presetFolder);
    presetList.updateContent();
    presetList.deselectAllRows();

    const int count = presetFiles.size();
    // One file gives "1 user preset", while 0 or 2 give "0 user presets" and "2 user presets".
    setStatus (juce::String (count) + " user preset" + (count == 1 ? "" : "s") + " in  "
               + presetFolder.getFullPathName());
    // The count may be unchanged while the names behind the rows differ, so the rows are redrawn
    // in any case.
    presetList.repaint();
}

// Guards every use of a row number as an index. With three files rows 0 to 2 pass, while 3 and -1,
// the list's value for no selection, fail; outside Load mode every row fails.
bool PresetBrowser::isValidRow (int row) const
{
    return mode == Mode::load && juce::isPositiveAndBelow (row, presetFiles.size());
}

// The list calls this for keyboard moves as well as clicks, so stepping through with the arrow
// keys auditions each preset in turn.
void PresetBrowser::selectedRowsChanged (int lastRowSelected)
{
    if (isValidRow (lastRowSelected))
        auditionRow (lastRowSelected);
}

// The row must already have passed isValidRow, as getReference needs an index inside the array.
// There are two hurdles, reading the file and having the processor accept its bytes, each with its
// own message.
void PresetBrowser::auditionRow (int row)
{
    const auto& file = presetFiles.getReference (row);
    const auto name = Storage::displayNameOf (file);

    // A file that cannot be used leaves the sound as it is (the previous audition stays in force);
    // the status line says why nothing happened.
    const auto bytes = Storage::readPreset (file);

    if (! bytes.has_value())
    {
        setStatus ("COULD NOT LOAD:  " + name + "  (the file is empty, unreadable or too large)");
        return;
    }

    if (! processor.pluginState.applyPresetKeepingMappings (*bytes))
    {
        setStatus ("COULD NOT LOAD:  " + name + "  (not a Vellicor preset)");
        return;
    }

    // Set only once a preset has really been applied, and a later failure does not clear it. This
    // is how cancel knows whether there is anything to undo.
    hasAuditioned = true;
    setStatus ("AUDITIONING:  " + name);

    if (onStateApplied != nullptr)
        onStateApplied();
}

// The first click of the pair has already selected the row and so auditioned it; the second only
// has to commit.
void PresetBrowser::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (isValidRow (row))
        commitSelectedPreset();
}

juce::String PresetBrowser::getTooltipForRow (int)
{
    // Each row is a component of its own under the mouse, so the rows show the list's help text.
    return presetList.getTooltip();
}

// Works from the list's current selection. With none, getSelectedRow gives -1, the browser stays
// open and the status line asks for a choice.
void PresetBrowser::commitSelectedPreset()
{
    if (mode != Mode::load)
        return;

    // The auditioned state simply stays, and the host's program list follows a factory preset.
    if (const int row = presetList.getSelectedRow(); isValidRow (row))
    {
        processor.programs.followLoadedPreset (Storage::displayNameOf (presetFiles.getReference (row)));
        close();
    }
    else
        setStatus ("Select a preset first.");
}

// The state is put back only if an audition changed it; otherwise the processor is left untouched
// and onStateApplied is not called. The restore has to come before close, which empties the
// snapshot.
void PresetBrowser::cancel()
{
    if (mode == Mode::load && hasAuditioned && ! snapshot.isEmpty())
    {
        processor.setStateInformation (snapshot.getData(), (int) snapshot.getSize());

        if (onStateApplied != nullptr)
            onStateApplied();
    }

    close();
}

//==================================================================================================
void PresetBrowser::showSaveTarget()
{
    if (mode != Mode::save)
        return;

    // Different names can end up as the same file ("Lead 1/2" and "Lead 1_2"), and a save replaces
    // it: say so while there is still time to pick another name.
    const auto target = Storage::presetFileFor (presetFolder, nameEditor.getText());

    // The name shown is derived from the target file rather than from the typed text, so the user
    // sees which preset would be replaced.
    if (target.existsAsFile())
        setStatus ("SAVE REPLACES:  " + Storage::displayNameOf (target));
    else
        setStatus (presetFolder.getFullPathName());
}

// Reached from both the button and the Return key. The processor's state is collected at this
// moment, so the preset holds the sound as it is when saving. If writing fails the overlay stays
// open with the name intact, ready for another try.
void PresetBrowser::saveNamedPreset()
{
    if (mode != Mode::save)
        return;

    const auto result = Storage::savePreset (presetFolder, nameEditor.getText(), processor.pluginState.savePreset());

    if (! result.saved)
    {
        setStatus ("Could not save preset.");
        return;
    }

    // The parentheses are needed because plus binds tighter than the conditional operator; without
    // them the name would be joined to "SAVED:  " alone.
    setStatus ((result.replacedExisting ? "REPLACED:  " : "SAVED:  ") + result.name);
    close();
}

//==================================================================================================
int PresetBrowser::getNumRows()
{
    // Zero rows outside Load mode keep the list empty even though presetFiles still holds the last
    // listing.
    return mode == Mode::load ? presetFiles.size() : 0;
}

// A ListBox may ask for rows past the end of the list, so the row is checked before it is used as
// an index.
void PresetBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (! isValidRow (row))
        return;

    if (rowIsSelected)
    {
        g.setColour (palette::accent (0x3D));
        // A row 300 wide and 30 high gets a highlight of 296 by 26, leaving a 2 pixel gap on each
        // side.
        g.fillRoundedRectangle (juce::Rectangle<int> (2, 2, width - 4, height - 4).toFloat(), 4.0f);
    }
    else if (row % 2 == 1)
    {
        // Rows 1, 3, 5 and so on get a very faint white tint (alpha 6 of 255) to tell neighbours
        // apart; a selected row shows its highlight instead.
        g.fillAll (juce::Colour (0x06FFFFFFu));
    }

    g.setColour (rowIsSelected ? juce::Colour (palette::white) : palette::text (0xD1));
    g.setFont (juce::Font (12.0f, rowIsSelected ? juce::Font::bold : juce::Font::plain));
    // The text starts at 12 and is 24 narrower than the row, so both margins are 12; a name that
    // does not fit ends in an ellipsis.
    g.drawText (Storage::displayNameOf (presetFiles.getReference (row)), 12, 0, width - 24, height,
                juce::Justification::centredLeft, true);
}

void PresetBrowser::paint (juce::Graphics& g)
{
    // Black at alpha 0xC2, 194 of 255 or about 76 %, dims the editor behind the panel but leaves
    // it visible.
    g.fillAll (juce::Colour (0xC2000000u));

    const auto panel = panelBounds.toFloat();
    g.setColour (juce::Colour (panelFill));
    g.fillRoundedRectangle (panel, 11.0f);
    drawFineGrid (g, panel.reduced (2.0f), palette::grey(), 0.085f, 24.0f);
    g.setColour (palette::accent (0xE6));
    // Drawn last so the border lies over the fill and the grid. The half-pixel inset takes 1 off
    // the width and height, and jmax keeps an empty panel from giving -1.
    g.drawRoundedRectangle (panel.getX() + 0.5f, panel.getY() + 0.5f, juce::jmax (panel.getWidth() - 1.0f, 0.0f),
                            juce::jmax (panel.getHeight() - 1.0f, 0.0f), 11.0f, 1.4f);
}

// Places the controls of both modes, hidden ones included; visibility is left to the open methods.
// The panel rectangle is stored because paint draws from it.
void PresetBrowser::resized()
{
    const auto layout = geometry::presetBrowser (getWidth(), getHeight(), mode == Mode::load);
    panelBounds = layout.panel;
    titleLabel.setBounds (layout.title);
    subtitleLabel.setBounds (layout.subtitle);
    statusLabel.setBounds (layout.status);
    presetList.setBounds (layout.presetList);
    nameEditor.setBounds (layout.nameField);
    actionButton.setBounds (layout.actionButton);
    cancelButton.setBounds (layout.cancelButton);
    refreshButton.setBounds (layout.refreshButton);
}
} // namespace vellicor
