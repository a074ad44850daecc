/*
 * Builds the editor's areas, then keeps them in step with the processor. The constructor adds the
 * children, restores the size, picks the page and sets up MIDI learn and help before starting the
 * timer. Later ticks compare the processor's effect order with `lastEffectOrder` and refresh
 * readouts and displays. Page switches go through `showPage()`, and both they and bulk state
 * changes run `resized()`, which places the areas again. The destructor cancels a pending learn
 * and stores the size.
 */
#include "editor/shell/PluginEditor.h"

#include "editor/layout/EditorGeometry.h"
#include "editor/shell/EditorSizeSettings.h"
#include "editor/look/Palette.h"
#include "editor/controls/ParameterText.h"

VellicorAudioProcessorEditor::VellicorAudioProcessorEditor (VellicorAudioProcessor& p)
    : AudioProcessorEditor (&p), audioProcessor (p)
{
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (topBar);
    addAndMakeVisible (mainPage);
    addChildComponent (modulationPage);
    modulationPage.onStateChanged = [this] { refreshAfterStateOperation(); };

    addChildComponent (presetBrowser);
    presetBrowser.onStateApplied = [this] { refreshAfterStateOperation(); };
    addChildComponent (aboutOverlay);
    aboutOverlay.onClose = [this] { repaint(); };

    restoreSize();

    // Any resize inside `restoreSize()` ran `resized()` with this flag still false, so the saved
    // size could not be overwritten in the state before it was read. From here on a layout records
    // the size.
    sizeRestored = true;
    lastEffectOrder = audioProcessor.effectOrder();
    topBar.showProcessingOrder (lastEffectOrder == 0);

    showMainPage();
    showModSubPage (0);
    updateContextVisibility();
    updateSourceDisplays();
    applyNoteDisplay();

    // Walks the child tree and inserts the halo at the preset browser's index, so the pages and
    // overlays must have been added already.
    setUpMidiLearn();
    // Needs `midiLearnable` as `setUpMidiLearn()` leaves it, because the Modes knob's text gains
    // the learning hint only when that flag is set.
    applyHelpTooltips();

    setOpaque (true);
    startTimer (33);
}

VellicorAudioProcessorEditor::~VellicorAudioProcessorEditor()
{
    stopTimer();

    // A learn left armed would capture the next controller for a knob nobody sees.
    audioProcessor.midiCc.learn.cancel();

    vellicor::editorSize::storeOnClose (audioProcessor.parameters.state, settingsFile.get(), getWidth(), getHeight());

    // The base class outlives the `lookAndFeel` member, so its pointer has to be cleared before
    // the members are destroyed.
    setLookAndFeel (nullptr);
}

//==================================================================================================
void VellicorAudioProcessorEditor::restoreSize()
{
    setResizable (true, true);
    setResizeLimits (vellicor::editorSize::minWidth, vellicor::editorSize::minHeight,
                     vellicor::editorSize::maxWidth, vellicor::editorSize::maxHeight);

    settingsFile = vellicor::editorSize::openSettingsFile();
    const auto size = vellicor::editorSize::resolveInitialSize (settingsFile.get(), audioProcessor.parameters.state);
    setSize (size.x, size.y);
}

//==================================================================================================
void VellicorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (vellicor::palette::editorBackground));
}

void VellicorAudioProcessorEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    topBar.setBounds (0, 0, w, juce::jmin (h, vellicor::geometry::topBarHeight));
    modulationPage.setBounds (vellicor::geometry::contentArea (w, h));
    layoutMain();

    for (auto* overlay : std::initializer_list<juce::Component*> { &presetBrowser, &aboutOverlay })
    {
        overlay->setBounds (getLocalBounds());

        // Passing false raises the overlay without taking keyboard focus. With both visible, the
        // About page, last in the list, ends on top.
        if (overlay->isVisible())
            overlay->toFront (false);
    }

    if (sizeRestored)
        vellicor::editorSize::recordInState (audioProcessor.parameters.state, w, h);
}

void VellicorAudioProcessorEditor::layoutMain()
{
    // The cards follow the processing order, which changes without the page changing size.
    mainPage.setBounds (vellicor::geometry::contentArea (getWidth(), getHeight()));
    mainPage.resized();
}

//==================================================================================================
void VellicorAudioProcessorEditor::applyNoteDisplay()
{
    mainPage.setNoteDisplay (topBar.showsNoteNames());
}

void VellicorAudioProcessorEditor::timerCallback()
{
    applyNoteDisplay();

    if (const int order = audioProcessor.effectOrder(); order != lastEffectOrder)
    {
        lastEffectOrder = order;
        topBar.showProcessingOrder (order == 0);

        // A hidden main page can wait: `showPage()` calls `resized()`, which lays it out when it
        // returns.
        if (! onModulationPage)
            layoutMain();
    }

    mainPage.refreshKnobTexts();
    modulationPage.refreshKnobTexts();
    updateContextVisibility();
    updateSourceDisplays();
    mainPage.combDisplay.repaint();
    mainPage.resonatorDisplay.repaint();
    // Comes after any `layoutMain()` above, so the halo is placed round the knob's new position.
    updateMidiLearnVisuals();
}

void VellicorAudioProcessorEditor::refreshAfterStateOperation()
{
    // No order of 0 or above equals -1, so the next tick sees a change and updates the top bar
    // too; the layout itself is redone below.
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
    mainPage.setVisible (! modulation);
    topBar.showPageInView (modulation);
    resized();
    repaint();
}

void VellicorAudioProcessorEditor::showModSubPage (int page)
{
    modulationPage.showSubPage (page);
    resized();
    repaint();
}

void VellicorAudioProcessorEditor::updateContextVisibility()
{
    modulationPage.updateContextVisibility();
}

void VellicorAudioProcessorEditor::updateSourceDisplays()
{
    modulationPage.updateSourceDisplays();
}
