#pragma once

#include "editor/overlays/AboutOverlay.h"
#include "editor/controls/MidiLearnOverlay.h"
#include "editor/main/MainPage.h"
#include "editor/modulation/ModulationPage.h"
#include "editor/look/OrloLookAndFeel.h"
#include "editor/overlays/PresetBrowser.h"
#include "editor/shell/TopBar.h"
#include "processor/PluginProcessor.h"

#include <array>
#include <vector>

// The plug-in's window content: a top bar with the toolbar, a MAIN page (the two effect cards,
// their stage scopes and the master knobs) and a MODULATION page (LFO, WANDER and MATRIX
// sub-pages), with the preset browser and the About page over them. The areas lay out their own
// children; the editor places the areas, switches pages, carries out what the top bar asks for,
// shows MIDI learn (whose protocol the MIDI engine runs) and help, follows the processor through a
// 33 ms timer (it polls instead of listening) and remembers its size in the project and per user.
//
// The components are public so that the editor's feature files (top bar actions, MIDI learn,
// help) and the tests reach them directly; nothing outside the editor writes to them.
class VellicorAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::DragAndDropContainer,
                                     public juce::Timer,
                                     private vellicor::TopBar::Listener
{
public:
    explicit VellicorAudioProcessorEditor (VellicorAudioProcessor&);
    ~VellicorAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Pages: MAIN, or MODULATION with the sub-page LFO (0), WANDER (1) or MATRIX (2).
    void showMainPage();
    void showModulationPage();
    void showModSubPage (int page);

    // Rate or Division of each generator, whichever its Sync setting uses.
    void updateContextVisibility();

    // Pushes the current value of every modulation source into its header display.
    void updateSourceDisplays();

    // Places the MAIN page, whose cards follow the current processing order.
    void layoutMain();

    // The one entry point after many parameters changed at once (undo, Init, randomisation,
    // presets, panel swaps): re-reads the order, visibility, displays and layout.
    void refreshAfterStateOperation();

    void applyHelpTooltips();

    // MIDI learn, which the MIDI engine runs. The learnable knobs are registered once every control
    // exists; a right-click on one is handed to the engine, each tick asks it to store a controller
    // the audio thread captured, and the editor shows what the engine reports and keeps the
    // overlays current.
    void setUpMidiLearn();
    void handleMidiLearnRequest (const juce::String& paramId, juce::Component& source);
    void updateMidiLearnVisuals();

    // Shows the outcome's notice below `source` (or at the centre without one) and hides it 3 s
    // later unless a newer notice replaced it or a learn is still armed.
    void showMidiLearnNotice (const vellicor::MidiLearnOutcome& outcome, juce::Component* source);

    //==============================================================================================
    // MIDI learn UI state.
    juce::Label midiLearnNotice;
    vellicor::MidiLearnHalo learnHalo;
    std::vector<juce::Component*> midiLearnControls;
    juce::Component::SafePointer<juce::Component> noticeSource;
    bool showingArmedPrompt = false; // the notice asks for a controller, so it goes when the learn ends
    juce::String lastLearningId;
    int lastMappingGeneration = 0;
    int noticeSerial = 0;

    // Runs the notice's delayed hide; tests swap it to run the pending hides when they choose.
    std::function<void (int milliseconds, std::function<void()>)> callAfterDelay = [] (int ms, std::function<void()> f)
    { juce::Timer::callAfterDelay (ms, std::move (f)); };

    // The base class keeps the same processor untyped, under the name `processor`.
    VellicorAudioProcessor& audioProcessor;
    vellicor::OrloLookAndFeel lookAndFeel;

    // The three areas of the window; each lays out and paints its own children.
    vellicor::TopBar topBar { audioProcessor.parameters, *this };
    vellicor::MainPage mainPage { audioProcessor };
    vellicor::ModulationPage modulationPage { audioProcessor };

    // Full-window overlays.
    vellicor::PresetBrowser presetBrowser { audioProcessor };
    vellicor::AboutOverlay aboutOverlay;

    //==============================================================================================
    juce::TooltipWindow tooltipWindow { this, 450 };
    std::unique_ptr<juce::PropertiesFile> settingsFile;

    bool onModulationPage = false;
    bool helpEnabled = false;
    bool sizeRestored = false;
    int lastEffectOrder = -1;

private:
    void restoreSize();
    void showPage (bool modulation);
    void applyNoteDisplay();

    // What the top bar asks for (PluginEditorTopBarActions.cpp).
    void aboutRequested() override;
    void mainPageRequested() override;
    void modulationPageRequested() override;
    void orderSwapRequested() override;
    void frequencyDisplayChanged() override;
    void randomiseRequested (bool rightClick) override;
    void undoRequested() override;
    void redoRequested() override;
    void saveRequested() override;
    void loadRequested() override;
    void initRequested() override;
    void helpToggled (bool enabled) override;

    // One step back or forward in the history; the stages and the learnt controllers follow.
    void undoOrRedo (bool redo);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellicorAudioProcessorEditor)
};
