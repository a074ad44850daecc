/*
 * Assembles the plug-in window and keeps it in step with the processor. The constructor connects
 * the top bar and pages, restores the saved size and starts the timer last; from then on each tick
 * compares the processing order with lastEffectOrder and refreshes texts and displays. Page
 * changes and operations that touch many parameters both end in resized(), which places the pages
 * and overlays again. The sizeRestored flag keeps sizes seen during construction out of the
 * project state.
 */
#include "editor/PluginEditor.h"

#include "editor/EditorGeometry.h"
#include "editor/EditorSizeSettings.h"
#include "editor/Palette.h"
#include "editor/ParameterText.h"

VellicorAudioProcessorEditor::VellicorAudioProcessorEditor (VellicorAudioProcessor& p)
    : AudioProcessorEditor (&p), processor (p)
{
    setLookAndFeel (&lookAndFeel);

    setUpTopBar();
    addAndMakeVisible (mainPage);
    // Added hidden; showPage() decides which of the two pages is visible.
    addChildComponent (modulationPage);
    modulationPage.onStateChanged = [this] { refreshAfterStateOperation(); };

    addChildComponent (presetBrowser);
    presetBrowser.onStateApplied = [this] { refreshAfterStateOperation(); };
    addChildComponent (aboutOverlay);
    aboutOverlay.onClose = [this] { repaint(); };

    restoreSize();

    // Set only after restoreSize(), whose setSize() call can trigger resized(). The size is
    // therefore first recorded by the page calls below, when it is already the restored one.
    sizeRestored = true;
    lastEffectOrder = currentEffectOrder();
    updateOrderButton();

    showMainPage();
    // Chooses the LFO sub-page without leaving MAIN, so it is what the first visit to MODULATION
    // shows.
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

    // Runs in the destructor body, while the settings file member still exists and the window
    // still has its final size.
    vellicor::editorSize::storeOnClose (processor.parameters.state, settingsFile.get(), getWidth(), getHeight());

    // The look-and-feel is a member and is destroyed before the Component base class, so the base
    // must stop pointing at it first.
    setLookAndFeel (nullptr);
}

juce::String VellicorAudioProcessorEditor::frequencyAsNote (double hertz)
{
    return vellicor::frequencyAsNote (hertz);
}

//==================================================================================================
void VellicorAudioProcessorEditor::setUpTopBar()
{
    addAndMakeVisible (topBar);

    logoLabel.onRightClick = [this] { aboutOverlay.open(); };

    helpButton.onClick = [this]
    {
        helpEnabled = helpButton.getToggleState();
        applyHelpTooltips();
    };

    mainPageButton.onClick = [this] { showMainPage(); };
    modulationPageButton.onClick = [this] { showModulationPage(); };
    // The click only sends a request. The button text and the card positions follow when
    // timerCallback() sees the new order.
    orderButton.onClick = [this] { processor.requestOrderSwap(); };
    frequencyDisplayBox.onChange = [this] { applyNoteDisplay(); };

    setUpToolbarButtons();
}

void VellicorAudioProcessorEditor::restoreSize()
{
    setResizable (true, true);
    setResizeLimits (vellicor::editorSize::minWidth, vellicor::editorSize::minHeight,
                     vellicor::editorSize::maxWidth, vellicor::editorSize::maxHeight);

    // The file stays open in the member because the destructor writes the closing size to it.
    settingsFile = vellicor::editorSize::openSettingsFile();
    const auto size = vellicor::editorSize::resolveInitialSize (settingsFile.get(), processor.parameters.state);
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

    // Both overlays cover the whole window even while hidden, so opening one needs no layout. A
    // visible one is raised above the pages; false means it does not take keyboard focus.
    for (auto* overlay : std::initializer_list<juce::Component*> { &presetBrowser, &aboutOverlay })
    {
        overlay->setBounds (getLocalBounds());

        if (overlay->isVisible())
            overlay->toFront (false);
    }

    if (sizeRestored)
        vellicor::editorSize::recordInState (processor.parameters.state, w, h);
}

void VellicorAudioProcessorEditor::layoutMain()
{
    // The cards follow the processing order, which changes without the page changing size.
    mainPage.setBounds (vellicor::geometry::contentArea (getWidth(), getHeight()));
    // setBounds() calls resized() only when the size differs, so after an order swap the cards
    // would otherwise stay where they were. After a real size change the layout runs twice with
    // the same result.
    mainPage.resized();
}

//==================================================================================================
int VellicorAudioProcessorEditor::currentEffectOrder() const
{
    return processor.effectOrderValue != nullptr ? (int) processor.effectOrderValue->load() : 0;
}

bool VellicorAudioProcessorEditor::noteDisplayWanted() const
{
    // With nothing selected the ID is 0, which counts as no note display.
    return frequencyDisplayBox.getSelectedId() == 2;
}

void VellicorAudioProcessorEditor::applyNoteDisplay()
{
    mainPage.setNoteDisplay (noteDisplayWanted());
}

void VellicorAudioProcessorEditor::updateOrderButton()
{
    orderButton.setButtonText (lastEffectOrder == 0 ? "COMB  >  RESONATOR" : "RESONATOR  >  COMB");
}

void VellicorAudioProcessorEditor::timerCallback()
{
    applyNoteDisplay();

    if (const int order = currentEffectOrder(); order != lastEffectOrder)
    {
        lastEffectOrder = order;
        updateOrderButton();

        // While MODULATION is showing, the layout can wait: showPage() calls resized(), which
        // places the cards by the current order.
        if (! onModulationPage)
            layoutMain();
    }

    mainPage.refreshKnobTexts();
    modulationPage.refreshKnobTexts();
    updateContextVisibility();
    updateSourceDisplays();
    combDisplay.repaint();
    resonatorDisplay.repaint();
    updateMidiLearnVisuals();
}

void VellicorAudioProcessorEditor::refreshAfterStateOperation()
{
    // No valid order equals -1, so the next tick sees a change even if the order is the same as
    // before, and updates the button text there.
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

// Both buttons are set without notification, so their state follows the page without setting off
// listeners. The flag is what timerCallback() reads to decide whether MAIN needs a new layout.
void VellicorAudioProcessorEditor::showPage (bool modulation)
{
    onModulationPage = modulation;
    modulationPage.setVisible (modulation);
    mainPage.setVisible (! modulation);
    mainPageButton.setToggleState (! modulation, juce::dontSendNotification);
    modulationPageButton.setToggleState (modulation, juce::dontSendNotification);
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
