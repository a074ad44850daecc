#include "editor/PluginEditor.h"

#include "editor/EditorGeometry.h"
#include "editor/EditorSizeSettings.h"
#include "editor/Palette.h"
#include "editor/ParameterText.h"
#include "editor/VellicorAssets.h"

namespace
{
struct KnobDefinition
{
    const char* id;
    const char* label;
};

// The knobs of each card in creation order (also their layout order, see layoutMain).
constexpr KnobDefinition combKnobDefinitions[] {
    { "combFrequency", "FREQUENCY" }, { "combFeedback", "FEEDBACK" }, { "combResonance", "RESONANCE" },
    { "combDamping", "DAMPING" },     { "combLowCut", "LOW CUT" },    { "combHighCut", "HIGH CUT" },
    { "combDrive", "DRIVE" },         { "combFine", "FINE" },         { "combSpread", "SPREAD" },
    { "combWidth", "WIDTH" },         { "combMix", "MIX" },
};

constexpr KnobDefinition resonatorKnobDefinitions[] {
    { "resFrequency", "FREQUENCY" }, { "resDecay", "DECAY" },     { "resQ", "Q MULT" },
    { "resHarmonicity", "HARMONICITY" }, { "resDamping", "DAMPING" }, { "resBrightness", "BRIGHTNESS" },
    { "resDrive", "DRIVE" },         { "resSpread", "SPREAD" },   { "resWidth", "WIDTH" },
    { "resMix", "MIX" },
};

// The modulation destination index of a parameter, or -1 when the matrix cannot reach it.
int destinationIndexOf (const juce::String& id)
{
    const auto& ids = VellicorAudioProcessor::targetIDs;

    for (size_t i = 0; i < ids.size(); ++i)
        if (id == ids[i])
            return (int) i;

    return -1;
}

std::unique_ptr<vellicor::KnobControl> makeKnob (VellicorAudioProcessor& processor, const juce::String& id,
                                                 const juce::String& label, const juce::String& suffix)
{
    return std::make_unique<vellicor::KnobControl> (processor, id, label, suffix, destinationIndexOf (id),
                                                    id.endsWith ("Frequency"));
}

juce::String sourceDisplayLabel (int index)
{
    return index < vellicor::numLfos ? "LFO" + juce::String (index + 1)
                                     : "W" + juce::String (index - vellicor::numLfos + 1);
}
} // namespace

//==================================================================================================
VellicorAudioProcessorEditor::VellicorAudioProcessorEditor (VellicorAudioProcessor& p)
    : AudioProcessorEditor (&p), processor (p)
{
    setLookAndFeel (&lookAndFeel);
    logoImage = VellicorAssets::loadLogo();

    setUpTopBar();
    setUpMainPage();
    setUpModulationPage();

    addChildComponent (presetBrowser);
    presetBrowser.onStateApplied = [this] { refreshAfterStateOperation(); };
    addChildComponent (aboutOverlay);
    aboutOverlay.onClose = [this] { repaint(); };

    restoreSize();

    sizeRestored = true;
    lastEffectOrder = currentEffectOrder();
    updateOrderButton();

    showMainPage();
    showModSubPage (0);
    updateContextVisibility();
    updateSourceDisplays();
    applyNoteDisplay();

    setUpMidiLearn();
    applyHelpTooltips();

    setOpaque (true);
    startTimer (33);
}

VellicorAudioProcessorEditor::~VellicorAudioProcessorEditor()
{
    stopTimer();

    // A learn left armed would capture the next controller for a knob nobody sees.
    processor.midiLearnSlot.store (-1);
    processor.midiLearnResult.store (-1);
    processor.midiLearnTarget.store (-1);

    vellicor::editorSize::storeOnClose (processor.parameters.state, settingsFile.get(), getWidth(), getHeight());

    setLookAndFeel (nullptr);
}

juce::String VellicorAudioProcessorEditor::frequencyAsNote (double hertz)
{
    return vellicor::frequencyAsNote (hertz);
}

//==================================================================================================
void VellicorAudioProcessorEditor::setUpTopBar()
{
    logoLabel.setText ({}, juce::dontSendNotification);
    logoLabel.setColour (juce::Label::textColourId, vellicor::palette::accent());
    logoLabel.setJustificationType (juce::Justification::centredLeft);
    logoLabel.setInterceptsMouseClicks (true, false);
    logoLabel.onRightClick = [this] { aboutOverlay.open(); };
    addAndMakeVisible (logoLabel);

    helpButton.setClickingTogglesState (true);
    helpButton.onClick = [this]
    {
        helpEnabled = helpButton.getToggleState();
        applyHelpTooltips();
    };
    addAndMakeVisible (helpButton);

    mainPageButton.onClick = [this] { showMainPage(); };
    modulationPageButton.onClick = [this] { showModulationPage(); };
    orderButton.onClick = [this] { processor.requestOrderSwap(); };
    addAndMakeVisible (mainPageButton);
    addAndMakeVisible (modulationPageButton);
    addAndMakeVisible (orderButton);

    frequencyDisplayBox.addItem ("Hz", 1);
    frequencyDisplayBox.addItem ("Note", 2);
    frequencyDisplayBox.setComponentID (OrloLookAndFeel::frequencyDisplayBoxId);
    addAndMakeVisible (frequencyDisplayBox);
    frequencyDisplayAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        processor.parameters, "frequencyDisplay", frequencyDisplayBox);
    frequencyDisplayBox.onChange = [this] { applyNoteDisplay(); };

    setUpToolbarButtons();

    const auto limiterModes = vellicor::limiterModeNames();
    for (int i = 0; i < limiterModes.size(); ++i)
        limiterModeBox.addItem (limiterModes[i], i + 1);
    limiterModeBox.setComponentID (OrloLookAndFeel::limiterModeBoxId);
    addAndMakeVisible (limiterModeBox);
    limiterModeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        processor.parameters, "limiterMode", limiterModeBox);
}

void VellicorAudioProcessorEditor::setUpMainPage()
{
    addAndMakeVisible (combCard);
    addAndMakeVisible (resonatorCard);

    for (const auto& knob : combKnobDefinitions)
    {
        combKnobs.push_back (makeKnob (processor, knob.id, knob.label, vellicor::suffixForParam (knob.id)));
        combCard.addAndMakeVisible (*combKnobs.back());
    }

    for (const auto& knob : resonatorKnobDefinitions)
    {
        resonatorKnobs.push_back (makeKnob (processor, knob.id, knob.label, vellicor::suffixForParam (knob.id)));
        resonatorCard.addAndMakeVisible (*resonatorKnobs.back());
    }

    resModesKnob = std::make_unique<ChoiceKnobControl> (processor, "resModes", "MODES",
                                                        vellicor::resonatorModeNames());
    resonatorCard.addAndMakeVisible (*resModesKnob);

    masterMixKnob = makeKnob (processor, "masterMix", "MASTER MIX", " %");
    masterOutputKnob = makeKnob (processor, "masterOutput", "OUTPUT", " dB");
    addAndMakeVisible (*masterMixKnob);
    addAndMakeVisible (*masterOutputKnob);
    addAndMakeVisible (combDisplay);
    addAndMakeVisible (resonatorDisplay);
}

void VellicorAudioProcessorEditor::setUpModulationPage()
{
    addChildComponent (modulationPage);
    modulationPage.addAndMakeVisible (lfoTabButton);
    modulationPage.addAndMakeVisible (wanderTabButton);
    modulationPage.addAndMakeVisible (matrixTabButton);
    modulationPage.addAndMakeVisible (lfoPage);
    modulationPage.addChildComponent (wanderPage);
    modulationPage.addChildComponent (matrixPage);

    for (auto& display : sourceDisplays)
        modulationPage.addChildComponent (display);

    lfoTabButton.onClick = [this] { showModSubPage (0); };
    wanderTabButton.onClick = [this] { showModSubPage (1); };
    matrixTabButton.onClick = [this] { showModSubPage (2); };

    lfoTabButton.onRightClick = [this]
    {
        processor.randomiseLfoShapeAndTiming (-1);
        refreshAfterStateOperation();
    };
    wanderTabButton.onRightClick = [this]
    {
        processor.randomiseWanderTimingFor (-1);
        refreshAfterStateOperation();
    };
    matrixTabButton.onRightClick = [this]
    {
        processor.randomiseMatrixContiguous();
        refreshAfterStateOperation();
    };

    buildGeneratorPanels();
    buildMatrixRows();
}

void VellicorAudioProcessorEditor::restoreSize()
{
    setResizable (true, true);
    setResizeLimits (vellicor::editorSize::minWidth, vellicor::editorSize::minHeight,
                     vellicor::editorSize::maxWidth, vellicor::editorSize::maxHeight);

    settingsFile = vellicor::editorSize::openSettingsFile();
    const auto size = vellicor::editorSize::resolveInitialSize (settingsFile.get(), processor.parameters.state);
    setSize (size.x, size.y);
}

//==================================================================================================
int VellicorAudioProcessorEditor::currentEffectOrder() const
{
    return processor.effectOrderValue != nullptr ? (int) processor.effectOrderValue->load() : 0;
}

bool VellicorAudioProcessorEditor::noteDisplayWanted() const
{
    return frequencyDisplayBox.getSelectedId() == 2;
}

void VellicorAudioProcessorEditor::applyNoteDisplay()
{
    const bool notes = noteDisplayWanted();

    for (auto& knob : combKnobs)
        knob->setNoteDisplay (notes);

    for (auto& knob : resonatorKnobs)
        knob->setNoteDisplay (notes);
}

void VellicorAudioProcessorEditor::updateOrderButton()
{
    orderButton.setButtonText (lastEffectOrder == 0 ? "COMB  >  RESONATOR" : "RESONATOR  >  COMB");
}

void VellicorAudioProcessorEditor::refreshKnobTexts()
{
    const auto refresh = [] (auto& knob)
    {
        if (knob != nullptr)
            knob->refreshText();
    };

    for (auto& knob : combKnobs)
        refresh (knob);

    for (auto& knob : resonatorKnobs)
        refresh (knob);

    refresh (masterMixKnob);
    refresh (masterOutputKnob);
    refresh (resModesKnob);

    for (auto& ui : lfoUis)
    {
        refresh (ui.rate);
        refresh (ui.phase);
        refresh (ui.fade);
        refresh (ui.offset);
    }

    for (auto& ui : wanderUis)
    {
        refresh (ui.rate);
        refresh (ui.feel);
        refresh (ui.smooth);
        refresh (ui.range);
        refresh (ui.offset);
    }
}

void VellicorAudioProcessorEditor::timerCallback()
{
    applyNoteDisplay();

    if (const int order = currentEffectOrder(); order != lastEffectOrder)
    {
        lastEffectOrder = order;
        updateOrderButton();

        if (! onModulationPage)
            layoutMain();
    }

    refreshKnobTexts();
    updateContextVisibility();
    updateSourceDisplays();
    combDisplay.repaint();
    resonatorDisplay.repaint();
    updateMidiLearnVisuals();
}

void VellicorAudioProcessorEditor::refreshAfterStateOperation()
{
    lastEffectOrder = -1;
    updateContextVisibility();
    updateSourceDisplays();
    applyNoteDisplay();
    resized();
    repaint();
}

//==================================================================================================
void VellicorAudioProcessorEditor::showMainPage()
{
    showPage (false);
}

void VellicorAudioProcessorEditor::showModulationPage()
{
    // The sub-page shown is the one chosen last.
    showPage (true);
}

void VellicorAudioProcessorEditor::showPage (bool modulation)
{
    onModulationPage = modulation;
    modulationPage.setVisible (modulation);

    for (auto* c : std::initializer_list<juce::Component*> { &combCard, &resonatorCard, masterMixKnob.get(),
                                                             masterOutputKnob.get(), &combDisplay, &resonatorDisplay })
        if (c != nullptr)
            c->setVisible (! modulation);

    mainPageButton.setToggleState (! modulation, juce::dontSendNotification);
    modulationPageButton.setToggleState (modulation, juce::dontSendNotification);
    resized();
    repaint();
}

void VellicorAudioProcessorEditor::showModSubPage (int page)
{
    modSubPage = page;
    lfoPage.setVisible (page == 0);
    wanderPage.setVisible (page == 1);
    matrixPage.setVisible (page == 2);
    lfoTabButton.setToggleState (page == 0, juce::dontSendNotification);
    wanderTabButton.setToggleState (page == 1, juce::dontSendNotification);
    matrixTabButton.setToggleState (page == 2, juce::dontSendNotification);

    for (size_t d = 0; d < sourceDisplays.size(); ++d)
        sourceDisplays[d].setVisible (vellicor::geometry::sourceDisplayShown (page, (int) d));

    updateSourceDisplays();
    resized();
    repaint();
}

void VellicorAudioProcessorEditor::updateContextVisibility()
{
    // Rate and Division share one cell of a panel, so exactly one of them is seen.
    const auto apply = [] (const std::atomic<float>* sync, juce::Component* rate, juce::Component* division)
    {
        const bool synced = sync != nullptr && sync->load() > 0.5f;

        if (rate != nullptr)
            rate->setVisible (! synced);

        if (division != nullptr)
            division->setVisible (synced);
    };

    for (size_t n = 0; n < lfoUis.size(); ++n)
        apply (processor.lfoValues[n][vellicor::LfoSetting::sync], lfoUis[n].rate.get(), lfoUis[n].division.get());

    for (size_t n = 0; n < wanderUis.size(); ++n)
        apply (processor.wanderValues[n][vellicor::WanderSetting::sync], wanderUis[n].rate.get(),
               wanderUis[n].division.get());
}

void VellicorAudioProcessorEditor::updateSourceDisplays()
{
    for (size_t i = 0; i < sourceDisplays.size(); ++i)
    {
        auto& display = sourceDisplays[i];
        display.bindTo ((int) i, sourceDisplayLabel ((int) i));
        display.pushValue (processor.modSourceValues[i].load (std::memory_order_relaxed));

        if (display.isShowing())
            display.repaint();
    }
}
