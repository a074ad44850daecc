/*
 * Gives the editor's controls their hover text, or an empty one while help is off.
 * `applyHelpTooltips()` does this in one pass: a small lambda turns a literal into its text or an
 * empty string according to `helpEnabled`, and the setters above it hand the result on and skip
 * null pointers. Main-page knobs find their text by parameter id in a table, while other controls
 * are addressed directly. The choice is made at the moment of the call, so a change of
 * `helpEnabled` needs another call, and `setUpMidiLearn()` has to run first so that learnable
 * knobs are already marked.
 */
#include "editor/shell/PluginEditor.h"

// Help tooltips: the program's own user documentation, one fixed text per control naming it in
// capitals. With help off only the "?" button explains itself; the texts of knobs that can learn a
// controller end with how to learn one.

namespace
{
using HelpText = const char*;

// One table row. Both members have the same type, so a row with id and text swapped still compiles
// and simply matches no knob. They point at string literals, which live as long as the program, so
// nothing here owns or frees them.
struct KnobHelp
{
    HelpText paramId;
    HelpText text;
};

// Row order has no effect, since knobs are looked up by id. Ranges such as 22 Hz to 20 kHz or 0-12
// dB are plain words here, not read from the parameters, so a changed range needs its sentence
// changed as well. Keep the texts in plain ASCII, which `juce::String` expects when it is built
// from a `const char*`.
constexpr KnobHelp mainPageKnobHelp[] {
    { "combFrequency", "COMB FREQUENCY: Sets the fundamental comb tuning from 22 Hz to 20 kHz. Internally this sets the delay period, so lower frequencies use longer delays. NOTE display converts this frequency to note name and cents. Click the readout to type either a numeric Hz value or a note such as G2/C5; a bare note letter defaults to octave 0." },
    { "combFeedback", "COMB FEEDBACK: Returns the delayed signal to the comb input. Positive and negative feedback emphasise different alternating teeth. Values close to either extreme ring longer and can become intense." },
    { "combResonance", "COMB RESONANCE: Adds extra resonant emphasis around the tuned comb structure without simply increasing feedback. Use it to sharpen the tonal identity of the comb while retaining separate control of loop decay." },
    { "combDamping", "COMB DAMPING: Reduces high-frequency energy circulating in the feedback loop. Higher values make repeats darker and usually more stable/natural." },
    { "combLowCut", "COMB LOW CUT: High-pass filtering inside the feedback path. Raise it to stop sub/bass energy accumulating in the loop." },
    { "combHighCut", "COMB HIGH CUT: Low-pass filtering inside the feedback path. Lower values make the recirculating comb progressively darker." },
    { "combDrive", "COMB DRIVE: Saturation around the comb feedback path. Range is 0-12 dB. Randomise actions deliberately keep this at or below 25% of range." },
    { "combFine", "COMB FINE: Fine-tunes the comb around its Frequency setting in cents without changing the displayed base parameter range." },
    { "combSpread", "COMB SPREAD: Introduces stereo tuning offset between left and right comb delay frequencies for width and detuned spatial movement." },
    { "combWidth", "COMB WIDTH: Controls stereo width of the processed Comb signal. 100% is normal stereo; lower values narrow it and higher values exaggerate separation." },
    { "combMix", "COMB MIX: Wet/dry mix for the Comb stage before the signal reaches the next effect in the selected processing order." },
    { "resFrequency", "RESONATOR FREQUENCY: Sets the fundamental frequency of the resonator bank from 22 Hz to 20 kHz. NOTE display converts this value to note name and cents. Click the readout to type either a numeric Hz value or a note such as G2/C5; a bare note letter defaults to octave 0." },
    { "resDecay", "RESONATOR DECAY: Sets how long resonant energy persists after excitation. Longer times create sustained ringing; shorter times behave more like a sharply coloured filter." },
    { "resQ", "RESONATOR Q MULT: Multiplies resonant selectivity around each active mode. Higher values narrow and strengthen the modes; lower values broaden them." },
    { "resHarmonicity", "RESONATOR HARMONICITY: Warps the spacing of upper resonant modes away from an exact harmonic series. Centre is harmonic; negative/positive values move the mode geometry in opposite inharmonic directions." },
    { "resDamping", "RESONATOR DAMPING: Reduces the persistence/strength of higher modes so the resonator darkens as it rings." },
    { "resBrightness", "RESONATOR BRIGHTNESS: Redistributes gain toward or away from upper modes. Higher settings produce a brighter, more metallic excitation response." },
    { "resDrive", "RESONATOR DRIVE: Drives/saturates the signal exciting the modal bank. Randomise actions deliberately keep this at or below 25% of its range." },
    { "resSpread", "RESONATOR SPREAD: Offsets left/right resonant tuning for stereo detuning and spatial width." },
    { "resWidth", "RESONATOR WIDTH: Controls stereo width of the resonated signal. 100% is normal stereo; values above 100% exaggerate separation." },
    { "resMix", "RESONATOR MIX: Wet/dry mix for the Resonator stage. This control is intentionally at the bottom-right of the Resonator panel." },
    { "masterMix", "MASTER MIX: Linear wet/dry blend for the complete two-effect chain after the selected Comb/Resonator order." },
    { "masterOutput", "OUTPUT: Final plug-in output gain in dB, applied after Master Mix." },
};

// Stands apart from the table because its knob is not among the `KnobControl` pointers the table
// loop visits. The listed mode counts are text only, so a changed set of choices needs an edit
// here.
constexpr HelpText resModesHelp = "RESONATOR MODES: Selects how many resonant modes are active: 1, 2, 3, 4, 6 or 8. More modes produce a richer modal spectrum and increase the influence of Harmonicity, Damping and Brightness.";

// Used without the on/off lambda, so this text stays in place in both states and tells a user with
// help off how to turn it on.
constexpr HelpText helpButtonHelp = "HELP: Toggle detailed tooltips for Vellicor controls. When enabled, hover over a control to see what it does.";

// Takes the raw pointer from a `get()` call, which is null for a control that was not created;
// null is skipped. An empty text is passed on like any other, which is how switching help off
// removes an earlier one.
void setKnobHelp (vellicor::KnobControl* knob, const juce::String& text)
{
    if (knob != nullptr)
        knob->setHelpText (text);
}

void setButtonHelp (juce::Button* button, const juce::String& text)
{
    if (button != nullptr)
        button->setTooltip (text);
}

// JUCE's tooltip window asks the component under the mouse and does not look at its parents. Label
// and box therefore each need the text, or hovering one of the two would show nothing.
void setComboControlHelp (vellicor::ComboControl* control, const juce::String& text)
{
    if (control == nullptr)
        return;

    control->label.setTooltip (text);
    control->comboBox.setTooltip (text);
}

void setToggleHelp (vellicor::ToggleControl* control, const juce::String& text)
{
    if (control != nullptr)
        control->button.setTooltip (text);
}

// A bar slider's text box lies over the whole bar, so the mouse finds the box, which keeps the
// tooltip the slider had when the box was made.
void setBarSliderHelp (juce::Slider* slider, const juce::String& text)
{
    if (slider == nullptr)
        return;

    // Covers a text box made later: it takes over the slider's tooltip as it stands at that time.
    slider->setTooltip (text);
    // Covers the box that exists now. The cast picks out direct children that can hold a tooltip
    // and passes over the rest, so the box's class need not be known here; deeper descendants are
    // not visited.
    for (auto* child : slider->getChildren())
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (child))
            client->setTooltip (text);
}

// Resolved at compile time, so it accepts pointers to unrelated classes as long as each has a
// `setTooltip()` that takes a string. Generator panels and the matrix Source and Destination boxes
// go through it.
template <typename Client>
void setClientHelp (Client* client, const juce::String& text)
{
    if (client != nullptr)
        client->setTooltip (text);
}

void applyPresetBrowserHelp (vellicor::PresetBrowser& browser, bool helpEnabled)
{
    // Builds an empty string when help is off; JUCE shows no tooltip for one. Assigning it also
    // wipes a text set while help was on.
    const auto help = [helpEnabled] (HelpText text) { return helpEnabled ? juce::String (text) : juce::String(); };

    browser.nameEditor.setTooltip (help ("PRESET NAME: Enter the name used when saving a Vellicor .vlpreset file."));
    browser.presetList.setTooltip (help ("PRESET LIST: Single-click a preset to audition it immediately. Double-click confirms the selected preset."));
    browser.actionButton.setTooltip (help ("PRESET ACTION: SAVE stores the named preset. In Load mode, LOAD confirms the currently auditioned preset."));
    browser.cancelButton.setTooltip (help ("CANCEL: Close the preset browser. During Load auditioning this restores the complete state from before the browser was opened."));
    browser.refreshButton.setTooltip (help ("REFRESH: Re-scan the Vellicor preset folder for .vlpreset files."));
}
} // namespace

// Overwrites the texts it reaches, so it can be run again at any time: with help on it fills them,
// with help off it empties them, and no earlier state has to be remembered. In the constructor
// `helpEnabled` is still false, so the first pass leaves the full texts out.
void VellicorAudioProcessorEditor::applyHelpTooltips()
{
    const auto help = [this] (HelpText text) { return helpEnabled ? juce::String (text) : juce::String(); };

    // Top bar and toolbar.
    topBar.mainPageButton.setTooltip (help ("MAIN: Show the Comb Filter, Resonator, per-effect visualisers, Master Mix and Output controls."));
    // The 24 is written out by hand here and again in the Matrix tab's text, so a change in the
    // number of slots touches both.
    topBar.modulationPageButton.setTooltip (help ("MODULATION: Show LFOs, Wander generators and the 24-slot modulation matrix."));
    topBar.orderButton.setTooltip (help ("PROCESSING ORDER: Left-click to swap Comb > Resonator and Resonator > Comb. The two stage waveform displays swap with the processing order."));
    topBar.frequencyDisplayBox.setTooltip (help ("FREQUENCY DISPLAY: Choose Hz for numeric frequency readouts or Note to show tuned frequencies as note name, octave and cents offset. Frequency readouts remain editable in either mode: enter Hz values such as 440 or note names such as G2/C5; a bare note letter defaults to octave 0."));
    topBar.logoLabel.setTooltip (help ("VELLICOR: Right-click the logo to open the About page with Comb/Resonator history, technical background and credits."));
    // The button acts differently on the main, LFO, Wander and Matrix pages and for each mouse
    // button, and a control holds one tooltip, so the cases share this text. It is not swapped
    // when the page changes; a changed randomise action needs its clause edited here.
    topBar.randomiseButton.setTooltip (help ("RANDOMISE: MAIN left-click randomises effect parameters; MAIN right-click also swaps the effect order and randomises LFOs and modulation routes. On LFO/WANDER pages left-click changes rates/divisions without changing Sync mode; right-click may also change Sync mode. MATRIX left-click creates/randomises routes; MATRIX right-click scrambles existing routes."));
    topBar.undoRedoButton.setTooltip (help ("UNDO / REDO: Left-click Undo. Right-click Redo. Batch actions such as randomisation and Init are recorded as undoable edit transactions."));
    topBar.saveButton.setTooltip (help ("SAVE PRESET: Open the preset browser in Save mode and store the complete plug-in state as a .vlpreset file."));
    topBar.loadButton.setTooltip (help ("LOAD PRESET: Open the modeless preset browser. Single-click a preset to audition it, LOAD to commit, or CANCEL to restore the pre-browser sound. Right-click LOAD to reset the whole plug-in to Init."));
    topBar.initButton.setTooltip (help ("INIT: Reset every Vellicor parameter (effects, modulation, Matrix, order and limiter mode) to the factory Init state. Undoable. Right-click LOAD does the same."));
    // Names the modes in words, with the ceiling and latency as literals; the box's own items are
    // not consulted. Adding, renaming or retuning a mode means editing this text too.
    topBar.limiterModeBox.setTooltip (help ("OUTPUT LIMITER: Final protection stage after Master Mix/Output, ceiling -0.3 dBFS. TRANSPARENT = 1.5 ms look-ahead peak limiter, smooth and clean. PUNCH = faster look-ahead limiter, snappier and louder. SOFT CLIP = untouched below about -4.7 dBFS, then rounds peaks into the ceiling. HARD CLIP = flat clip at the ceiling, gritty when pushed. SATURATE = gentle tanh colour on everything. LIMITER OFF = no protection; peaks can exceed 0 dBFS. All modes add the same 1.5 ms latency, which hosts compensate automatically."));
    topBar.helpButton.setTooltip (helpButtonHelp);

    // Main page.
    std::vector<vellicor::KnobControl*> mainKnobs { mainPage.masterMixKnob.get(), mainPage.masterOutputKnob.get() };
    // The list only borrows raw pointers from the page's smart pointers, so it stays local to this
    // call. An empty entry is pushed as null and filtered out by the check in the table loop.
    for (auto& knob : mainPage.combKnobs)
        mainKnobs.push_back (knob.get());
    for (auto& knob : mainPage.resonatorKnobs)
        mainKnobs.push_back (knob.get());

    // Compares each row with each knob, so a knob's place in the list does not matter. For the
    // `combMix` row the inner loop passes over the master knobs and sets the text on the knob
    // whose `paramId` is `combMix`. A row without a knob does nothing, and a knob without a row
    // keeps what it had, with no message, so a new knob needs a row. If two rows shared an id, the
    // later one would win.
    for (const auto& row : mainPageKnobHelp)
        for (auto* knob : mainKnobs)
            if (knob != nullptr && knob->paramId == row.paramId)
                knob->setHelpText (help (row.text));

    if (mainPage.resModesKnob != nullptr)
    {
        auto text = help (resModesHelp);
        // This knob's tooltips are set by hand instead of through `setHelpText()`, so the learning
        // hint is added here. The check for an empty text keeps the hint from appearing alone
        // while help is off. `setUpMidiLearn()` sets the flag when the MIDI engine knows the
        // parameter as learnable, so that call comes first.
        if (text.isNotEmpty() && mainPage.resModesKnob->midiLearnable)
            text << vellicor::KnobControl::midiLearnHint; // the knob classes differ, the sentence does not

        // Dial, name and readout are separate components, and the one under the mouse supplies the
        // tooltip, so each is given the same text.
        mainPage.resModesKnob->slider.setTooltip (text);
        mainPage.resModesKnob->nameLabel.setTooltip (text);
        mainPage.resModesKnob->readout.setTooltip (text);
    }

    // Seen where the mouse rests on the card itself; the knobs and buttons on it are components of
    // their own and answer with their own texts.
    mainPage.combCard.setTooltip (help ("COMB FILTER PANEL: Drag this panel onto the Resonator panel (it glows pink) to swap processing order. Right-click the COMB FILTER header to restore only the Comb controls to their Init values."));
    mainPage.resonatorCard.setTooltip (help ("RESONATOR PANEL: Drag this panel onto the Comb Filter panel (it glows pink) to swap processing order. Right-click the RESONATOR header to restore only the Resonator controls to their Init values."));

    mainPage.combCard.keyButton.setTooltip (help ("COMB KEY: Plays the comb's frequency from MIDI notes. The held note Priority picks (the most recent one unless set otherwise), with Transpose and pitch bend, sets the tuning and the Frequency knob shows it; Fine and the Matrix still apply on top. With no note held the comb keeps the last pitch. Off: the Frequency knob tunes the comb."));
    mainPage.resonatorCard.keyButton.setTooltip (help ("RESONATOR KEY: Plays the resonator's frequency from MIDI notes. The held note Priority picks (the most recent one unless set otherwise), with Transpose and pitch bend, sets the tuning and the Frequency knob shows it; the Matrix still applies on top. With Chord on, every held note rings at once. With no note held the resonator keeps the last pitch. Off: the Frequency knob tunes the resonator."));
    // This button and the Chord button are held by pointer and may be absent, so they go through
    // the null-checking helper, while the Key buttons are direct members of their cards and are
    // set without one.
    setButtonHelp (mainPage.resonatorCard.driveQualityButton.get(), help ("RESONATOR CLEAN: Runs the resonator's drive anti-aliased, so heavy drive adds no harsh, inharmonic tones folded back from above the audible range. Off: Classic, the drive of earlier versions."));
    setButtonHelp (mainPage.resonatorCard.chordButton.get(), help ("RESONATOR CHORD: While Key is on, every held note rings in the resonator: each note gets its own group of the modes (with more notes held than Modes, the most recent ones), and the Frequency readout names the chord. Harmonicity, Brightness and Damping act within each note's group; changing the chord glides over the Glide time. Off: the resonator plays one note, the one Priority picks."));
    setComboControlHelp (&mainPage.keyPriorityControl, help ("KEY PRIORITY: Which held note a stage playing one pitch follows: Last (the most recent), Lowest or Highest. Releasing it returns to the next one by the same rule. Shared by Comb and Resonator; a resonator playing a chord uses every note."));
    // The limits and double-click values in the Glide, Bend and Transpose texts are literals, so a
    // changed range or default must be carried over by hand.
    mainPage.keyGlideControl.setHelpText (help ("KEY GLIDE: Time a key-tracking stage takes to slide from one note's pitch to the next, 0-2000 ms. 0 jumps at once. Shared by Comb and Resonator. Drag sideways; double-click returns to 0 ms."));
    mainPage.keyBendRangeControl.setHelpText (help ("KEY BEND: How far the MIDI pitch-bend wheel moves a key-tracking stage at full throw, 0-24 semitones up and down. Shared by Comb and Resonator. Drag sideways; double-click returns to 2 st."));
    mainPage.keyTransposeControl.setHelpText (help ("KEY TRANSPOSE: Shifts the pitch played from MIDI notes by -24 to +24 semitones, for example to tune a stage an octave below the keyboard. Shared by Comb and Resonator. Drag sideways; double-click returns to 0 st."));

    // Modulation page: the texts of a generator's or a slot's controls are the same for each.
    modulationPage.lfoTabButton.setTooltip (help ("LFOs: Show the four conventional modulation oscillators. All four default to Sync and Unipolar. Right-click: randomise the Shape and the exposed timing control (Division when Synced, Rate when Free) of all four LFOs."));
    modulationPage.wanderTabButton.setTooltip (help ("WANDER: Show the four stochastic slow/random modulation generators. They default to Free-running and Unipolar. Right-click: randomise the exposed timing control (Period when Synced, Rate when Free) of all four Wander sources."));
    modulationPage.matrixTabButton.setTooltip (help ("MATRIX: Show 24 modulation routing slots. Each route chooses a source, destination and signed depth. Right-click: replace the Matrix with 1-24 random routes in one contiguous block starting at row 1. Sources are LFO/Wander, plus any external source (Mod Wheel, Velocity, Aftertouch, Input Env) already present in the Matrix. Drag a source display (LFO1-W4) onto a row's Source box to assign it."));

    // Walked by reference because the entries hold their controls by smart pointer. None of the
    // texts names a particular LFO, so one set fits each. Another LFO in the container would need
    // no new line here, but the "all four" in the Sync and tab texts would have to change.
    for (auto& ui : modulationPage.lfoPage.lfoUis)
    {
        setClientHelp (ui.panel.get(), help ("LFO PANEL: Right-click the title to randomise this LFO's Shape and Division/Rate. Drag the panel onto another LFO panel to swap all their settings, or drag an LFO display from the top bar onto this panel to copy that LFO's settings here (LFO names and Matrix routes stay put)."));
        setComboControlHelp (ui.shape.get(), help ("LFO SHAPE: Select Sine, Triangle, Saw Up, Saw Down, Square, Sample & Hold or Smooth Random waveform."));
        // Rate and Division take turns on screen, depending on Sync, yet both get their text now.
        // Switching Sync then changes visibility alone and the tooltips need no second pass.
        setKnobHelp (ui.rate.get(), help ("LFO RATE: Free-running LFO speed in Hz. This knob is shown only when Sync is off."));
        setToggleHelp (ui.sync.get(), help ("LFO SYNC: Locks this LFO to DAW playback/PPQ timing. When enabled, Division replaces free Rate. All four LFOs default to Sync on."));
        setComboControlHelp (ui.division.get(), help ("LFO DIVISION: Tempo-synchronised period from whole notes to 1/64 including triplets. Visible only while Sync is enabled."));
        setKnobHelp (ui.phase.get(), help ("LFO PHASE: Adds a phase offset from 0-360 degrees. With playback Sync this offsets the host-locked waveform without changing its rate."));
        setToggleHelp (ui.unipolar.get(), help ("LFO UNI: Unipolar mode maps the oscillator to 0..+1 instead of -1..+1. It defaults on and is preserved by Main-page LFO randomisation."));
        setToggleHelp (ui.retrigger.get(), help ("LFO RETRIG: Restarts random/fade state on transport starts and detected loop/playhead jumps while preserving host-relative Sync phase."));
        setKnobHelp (ui.fade.get(), help ("LFO FADE IN: Ramps modulation depth from zero to full after a retrigger. Zero means immediate full modulation."));
        setKnobHelp (ui.offset.get(), help ("LFO OFFSET: Adds a DC offset to the LFO output after polarity/range processing, shifting the modulation source upward or downward before the Matrix."));
    }

    for (auto& ui : modulationPage.wanderPage.wanderUis)
    {
        setClientHelp (ui.panel.get(), help ("WANDER PANEL: Right-click the title to randomise this source's Period/Rate. Drag the panel onto another Wander panel to swap all their settings, or drag a Wander display from the top bar onto this panel to copy that source's settings here (names and Matrix routes stay put)."));
        setKnobHelp (ui.rate.get(), help ("WANDER RATE: Free-running speed at which new random targets are generated. Visible only when Wander Sync is off."));
        setToggleHelp (ui.sync.get(), help ("WANDER SYNC: Switches this Wander source between free Rate and tempo-synchronised Period. Wander defaults to free-running."));
        // The member is called `division` as in the LFO entries, but the text calls it PERIOD, the
        // name the Wander panel and tab texts use as well.
        setComboControlHelp (ui.division.get(), help ("WANDER PERIOD: Tempo-synchronised movement period, ranging from short note divisions/triplets through long multi-bar movements. Visible only when Sync is on."));
        setKnobHelp (ui.feel.get(), help ("WANDER FEEL: Controls how far each newly chosen random target may move from the previous target. Higher values make larger excursions."));
        setKnobHelp (ui.smooth.get(), help ("WANDER SMOOTH: Controls interpolation toward each random target. Higher values create gentler, more flowing motion."));
        setKnobHelp (ui.range.get(), help ("WANDER RANGE: Scales the Wander source amplitude before it reaches the Matrix."));
        setToggleHelp (ui.unipolar.get(), help ("WANDER UNI: Maps the Wander source to 0..+1 instead of -1..+1. Wander sources default to Unipolar."));
        setToggleHelp (ui.retrigger.get(), help ("WANDER RETRIG: Restarts the Wander generator on transport/retrigger events so a new motion begins from a defined restart point."));
        setKnobHelp (ui.offset.get(), help ("WANDER OFFSET: Adds a DC offset after Wander range/polarity processing, shifting the modulation source before routing."));
    }

    for (auto& row : modulationPage.matrixPage.matrixRows)
    {
        setButtonHelp (row.enable.get(), help ("MATRIX SLOT ENABLE: Left-click enables/disables this route without losing its Source, Destination or Depth. Right-click clears the whole row (Off / Off / 0 %)."));
        setClientHelp (row.source.get(), help ("MATRIX SOURCE: Select an LFO, Wander, MIDI Mod Wheel, Velocity, Aftertouch or Input Envelope modulation source, or drag a source display (LFO1-W4) here. Choosing a source enables the slot."));
        setClientHelp (row.destination.get(), help ("MATRIX DESTINATION: Select the Vellicor parameter this route modulates. Choosing a destination enables the slot."));
        // Depth needs the bar-slider helper rather than the template one, because a text set on
        // the slider alone would stay hidden behind its text box.
        setBarSliderHelp (row.depth.get(), help ("MATRIX DEPTH: Signed modulation amount. Positive values move with the source; negative values invert the source contribution."));
    }

    applyPresetBrowserHelp (presetBrowser, helpEnabled);
}
