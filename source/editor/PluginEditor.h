#pragma once

#include "editor/AboutOverlay.h"
#include "editor/ChoiceKnobControl.h"
#include "editor/ComboControl.h"
#include "editor/EffectCard.h"
#include "editor/EffectWaveDisplay.h"
#include "editor/KnobControl.h"
#include "editor/ModulationUis.h"
#include "editor/OrderedChoiceAttachment.h"
#include "editor/OrloLookAndFeel.h"
#include "editor/PresetBrowser.h"
#include "editor/RightClickLabel.h"
#include "editor/RoundSlider.h"
#include "editor/SourceWaveDisplay.h"
#include "editor/ToggleControl.h"
#include "editor/ToolbarButtons.h"
#include "processor/PluginProcessor.h"

#include <array>
#include <vector>

// The plug-in's window content: a top bar with the toolbar, a MAIN page (the two effect cards,
// their stage scopes and the master knobs) and a MODULATION page (LFO, WANDER and MATRIX
// sub-pages). It owns every component it shows, follows the processor through a 33 ms timer
// (it polls instead of listening) and remembers its size in the project and per user.
//
// The components are public so that the editor's feature files (toolbar, MIDI learn, help) and
// the tests reach them directly; nothing outside the editor writes to them.
class VellicorAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::DragAndDropContainer,
                                     public juce::Timer
{
public:
    using OrloLookAndFeel = vellicor::OrloLookAndFeel;
    using RoundSlider = vellicor::RoundSlider;
    using KnobControl = vellicor::KnobControl;
    using ChoiceKnobControl = vellicor::ChoiceKnobControl;
    using ComboControl = vellicor::ComboControl;
    using OrderedChoiceAttachment = vellicor::OrderedChoiceAttachment;
    using ToggleControl = vellicor::ToggleControl;
    using RightClickLabel = vellicor::RightClickLabel;
    using EffectCard = vellicor::EffectCard;
    using EffectWaveDisplay = vellicor::EffectWaveDisplay;
    using SourceWaveDisplay = vellicor::SourceWaveDisplay;
    using DiceButton = vellicor::DiceButton;
    using SvgActionButton = vellicor::SvgActionButton;
    using DualActionTextButton = vellicor::DualActionTextButton;
    using LeftClickTextButton = vellicor::LeftClickTextButton;
    using LfoUi = vellicor::LfoUi;
    using WanderUi = vellicor::WanderUi;
    using MatrixRow = vellicor::MatrixRow;
    using ModPanel = vellicor::ModPanel;
    using RightClickToggle = vellicor::RightClickToggle;
    using MatrixCombo = vellicor::MatrixCombo;
    using PresetBrowser = vellicor::PresetBrowser;
    using AboutOverlay = vellicor::AboutOverlay;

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

    void layoutMain();

    // The one entry point after many parameters changed at once (undo, Init, randomisation,
    // presets, panel swaps): re-reads the order, visibility, displays and layout.
    void refreshAfterStateOperation();

    void applyHelpTooltips();

    // MIDI learn. The learnable knobs are registered once every control exists; a right-click on
    // one arms, cancels or removes its learn, and each tick turns a controller the audio thread
    // captured into a stored mapping (one undo step) and keeps the overlays current.
    void setUpMidiLearn();
    void handleMidiLearnRequest (const juce::String& paramId, juce::Component& source);
    void updateMidiLearnVisuals();

    // Shows `text` below `source` (or at the centre without one) and hides it 3 s later unless a
    // newer notice replaced it or a learn is still armed.
    void showMidiLearnNotice (const juce::String& text, juce::Component* source);

    static juce::String frequencyAsNote (double hertz);

    //==============================================================================================
    // MIDI learn UI state.
    juce::Label midiLearnNotice;
    std::vector<juce::Component*> midiLearnControls;
    juce::Component::SafePointer<juce::Component> noticeSource;
    juce::String lastLearningId;
    int lastMappingGeneration = 0;
    int noticeSerial = 0;

    // Runs the notice's delayed hide; tests swap it to run the pending hides when they choose.
    std::function<void (int milliseconds, std::function<void()>)> callAfterDelay = [] (int ms, std::function<void()> f)
    { juce::Timer::callAfterDelay (ms, std::move (f)); };

    VellicorAudioProcessor& processor;
    OrloLookAndFeel lookAndFeel;

    // Top bar.
    RightClickLabel logoLabel;
    LeftClickTextButton mainPageButton { "MAIN" };
    LeftClickTextButton modulationPageButton { "MODULATION" };
    LeftClickTextButton orderButton;
    LeftClickTextButton helpButton { "?" };
    juce::ComboBox frequencyDisplayBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> frequencyDisplayAttachment;
    std::unique_ptr<DiceButton> randomiseButton;
    std::unique_ptr<SvgActionButton> undoRedoButton;
    LeftClickTextButton saveButton { "SAVE" };
    DualActionTextButton loadButton { "LOAD" };
    LeftClickTextButton initButton { "INIT" };
    juce::ComboBox limiterModeBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> limiterModeAttachment;

    // MAIN page.
    EffectCard combCard { processor, "COMB FILTER", true };
    EffectCard resonatorCard { processor, "RESONATOR", false };
    std::vector<std::unique_ptr<KnobControl>> combKnobs;
    std::vector<std::unique_ptr<KnobControl>> resonatorKnobs;
    std::unique_ptr<ChoiceKnobControl> resModesKnob;
    std::unique_ptr<KnobControl> masterMixKnob;
    std::unique_ptr<KnobControl> masterOutputKnob;
    EffectWaveDisplay combDisplay { processor, true };
    EffectWaveDisplay resonatorDisplay { processor, false };

    // MODULATION page.
    juce::Component modulationPage;
    DualActionTextButton lfoTabButton { "LFOs" };
    DualActionTextButton wanderTabButton { "WANDER" };
    DualActionTextButton matrixTabButton { "MATRIX" };
    juce::Component lfoPage, wanderPage, matrixPage;
    std::array<SourceWaveDisplay, vellicor::numLfos + vellicor::numWanders> sourceDisplays;
    std::array<LfoUi, vellicor::numLfos> lfoUis;
    std::array<WanderUi, vellicor::numWanders> wanderUis;
    std::array<MatrixRow, vellicor::numMatrixSlots> matrixRows;

    // Full-window overlays.
    PresetBrowser presetBrowser { processor };
    AboutOverlay aboutOverlay;

    juce::TooltipWindow tooltipWindow { this, 450 };
    std::unique_ptr<juce::PropertiesFile> settingsFile;
    juce::Image logoImage;
    juce::Image logoCache;

    bool onModulationPage = false;
    bool helpEnabled = false;
    bool sizeRestored = false;
    int modSubPage = 0;
    int lastEffectOrder = -1;

private:
    void setUpTopBar();
    void setUpToolbarButtons();
    void setUpMainPage();
    void setUpModulationPage();
    void buildGeneratorPanels();
    void buildMatrixRows();
    void restoreSize();
    void showPage (bool modulation);

    int currentEffectOrder() const;
    bool noteDisplayWanted() const;
    void applyNoteDisplay();
    void updateOrderButton();
    void refreshKnobTexts();

    void layoutModulationPage();
    void layoutGeneratorPanels();
    void layoutMatrixRows();
    void paintLogo (juce::Graphics&);

    // Toolbar actions.
    void randomiseForCurrentPage (bool rightClick);
    void undoOrRedo (bool redo);
    void initialiseAll();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellicorAudioProcessorEditor)
};
