/*
 * Switches between the three modulation sub-pages and feeds the source traces in the header. The
 * chosen page number is shared state: painting and layout both read it to get their geometry, so
 * showSubPage stores it before anything else. Trace values are read from the processor's atomics
 * each time updateSourceDisplays is called. Tab right-clicks and changes reported by the generator
 * pages all end in stateChanged, which passes them to the page's owner.
 */
#include "editor/modulation/ModulationPage.h"

#include "editor/look/DrawingHelpers.h"
#include "editor/layout/EditorGeometry.h"
#include "editor/look/Palette.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
juce::String sourceDisplayLabel (int index)
{
    // Display indices run through the LFOs first, then the Wanders: with four LFOs, index 0 is
    // "LFO1" and index 5 is "W2".
    return index < numLfos ? "LFO" + juce::String (index + 1) : "W" + juce::String (index - numLfos + 1);
}
} // namespace

ModulationPage::ModulationPage (VellicorAudioProcessor& p)
    : processor (p), lfoPage (processor), wanderPage (processor), matrixPage (processor)
{
    // The header's background stays inside the page; see paintFromEditorOrigin.
    setPaintingIsUnclipped (true);

    addAndMakeVisible (lfoTabButton);
    addAndMakeVisible (wanderTabButton);
    addAndMakeVisible (matrixTabButton);
    addAndMakeVisible (lfoPage);
    addChildComponent (wanderPage);
    addChildComponent (matrixPage);

    // The traces stay hidden until showSubPage picks those for the current page; that call also
    // sets the tabs' toggle states.
    for (auto& display : sourceDisplays)
        addChildComponent (display);

    lfoTabButton.onClick = [this] { showSubPage (0); };
    wanderTabButton.onClick = [this] { showSubPage (1); };
    matrixTabButton.onClick = [this] { showSubPage (2); };

    lfoTabButton.onRightClick = [this]
    {
        // The edit comes before the notification, so onStateChanged runs after the batch call has
        // returned.
        processor.batchEdits.randomiseLfoShapeAndTiming (-1);
        stateChanged();
    };
    wanderTabButton.onRightClick = [this]
    {
        processor.batchEdits.randomiseWanderTimingFor (-1);
        stateChanged();
    };
    matrixTabButton.onRightClick = [this]
    {
        processor.batchEdits.randomiseMatrixContiguous();
        stateChanged();
    };

    lfoPage.onStateChanged = [this] { stateChanged(); };
    wanderPage.onStateChanged = [this] { stateChanged(); };
}

void ModulationPage::stateChanged()
{
    if (onStateChanged != nullptr)
        onStateChanged();
}

void ModulationPage::paint (juce::Graphics& g)
{
    paintFromEditorOrigin (g, *this, [&] (juce::Point<int> offset)
    {
        const auto header = geometry::modulationPage (getWidth(), getHeight(), subPage).background + offset;
        paintFramedPanel (g, header.toFloat(), header.reduced (1).toFloat(), 6.0f,
                          juce::Colour (palette::modulationSurface), palette::grey (0x66), 1.0f,
                          [&] { drawFineGrid (g, header.toFloat(), palette::grey(), 0.125f, 20.0f); });
    });
}

void ModulationPage::resized()
{
    const auto page = geometry::modulationPage (getWidth(), getHeight(), subPage);

    lfoTabButton.setBounds (page.lfoTab);
    wanderTabButton.setBounds (page.wanderTab);
    matrixTabButton.setBounds (page.matrixTab);

    // Displays that this sub-page does not show keep their previous bounds; showSubPage lays them
    // out again when they return.
    for (size_t d = 0; d < sourceDisplays.size(); ++d)
        if (geometry::sourceDisplayShown (subPage, (int) d))
            sourceDisplays[d].setBounds (page.sourceDisplays[d]);

    // The sub-pages share one rectangle, hidden ones included, so only visibility tells them
    // apart.
    for (auto* subPageComponent : std::initializer_list<juce::Component*> { &lfoPage, &wanderPage, &matrixPage })
        subPageComponent->setBounds (page.subPage);
}

void ModulationPage::showSubPage (int page)
{
    subPage = page;
    lfoPage.setVisible (page == 0);
    wanderPage.setVisible (page == 1);
    matrixPage.setVisible (page == 2);
    // With a notification, changing a toggle state could fire the tab's onClick and enter
    // showSubPage again.
    lfoTabButton.setToggleState (page == 0, juce::dontSendNotification);
    wanderTabButton.setToggleState (page == 1, juce::dontSendNotification);
    matrixTabButton.setToggleState (page == 2, juce::dontSendNotification);

    for (size_t d = 0; d < sourceDisplays.size(); ++d)
        sourceDisplays[d].setVisible (geometry::sourceDisplayShown (page, (int) d));

    updateSourceDisplays();
    // Called directly because the page's size has not changed, so JUCE would not trigger a layout,
    // yet the geometry depends on the sub-page.
    resized();
    repaint();
}

void ModulationPage::updateContextVisibility()
{
    lfoPage.updateContextVisibility();
    wanderPage.updateContextVisibility();
}

void ModulationPage::updateSourceDisplays()
{
    // Hidden displays receive values too, so their traces are up to date when their sub-page is
    // opened.
    for (size_t i = 0; i < sourceDisplays.size(); ++i)
    {
        auto& display = sourceDisplays[i];
        display.bindTo ((int) i, sourceDisplayLabel ((int) i));
        // Relaxed order is enough: each value is drawn by itself and no other data is read on the
        // strength of it.
        display.pushValue (processor.modulation.sourceValues[i].load (std::memory_order_relaxed));

        if (display.isShowing())
            display.repaint();
    }
}

void ModulationPage::refreshKnobTexts()
{
    lfoPage.refreshKnobTexts();
    wanderPage.refreshKnobTexts();
}
} // namespace vellicor
