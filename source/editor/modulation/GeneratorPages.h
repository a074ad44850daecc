#pragma once

#include "editor/modulation/ModulationUis.h"
#include "parameters/ParameterIds.h"
#include "state/edits/PanelEdits.h"

#include <array>
#include <functional>
#include <vector>

class VellicorAudioProcessor;

namespace vellicor
{
// The LFO and WANDER sub-pages share their shape: one panel per generator in a two-by-two grid,
// each with nine controls in a four-by-two grid, and the gestures that move whole generator
// settings around (swap by panel drag, copy by source-display drop, randomise by title
// right-click), each one named undo step.
class GeneratorPage : public juce::Component
{
public:
    // What tells the LFO page from the WANDER page.
    struct Family
    {
        const char* title; // panel titles are this and the generator number
        const char* kind;  // the panels' drag kind
        int firstSource;   // the matrix source index of the first generator
        const GeneratorFamily& settings;
        void (*randomise) (VellicorAudioProcessor&, int index);
    };

    void resized() override;

    // Called after a panel gesture changed the generator settings.
    std::function<void()> onStateChanged;

protected:
    // Where a control sits in its panel's grid.
    struct Cell
    {
        juce::Component* control;
        int column, row;
    };

    GeneratorPage (VellicorAudioProcessor& processor, const Family& family);

    // The panel of generator `index` with its gestures wired, showing the cells' controls (in the
    // order given); Rate and Division share a cell, one of them hidden at a time.
    std::unique_ptr<ModPanel> makePanel (int index, std::initializer_list<Cell> cells);

    // Shows Rate or Division, whichever the generator's Sync setting uses.
    static void showRateOrDivision (const std::atomic<float>* sync, juce::Component* rate, juce::Component* division);

    VellicorAudioProcessor& processor;

private:
    struct PlacedPanel
    {
        ModPanel* panel;
        std::vector<Cell> cells;
    };

    const Family& family;
    std::vector<PlacedPanel> panels;
};

class LfoPage : public GeneratorPage
{
public:
    explicit LfoPage (VellicorAudioProcessor& processor);

    void updateContextVisibility();
    void refreshKnobTexts();

    std::array<LfoUi, numLfos> lfoUis;
};

class WanderPage : public GeneratorPage
{
public:
    explicit WanderPage (VellicorAudioProcessor& processor);

    void updateContextVisibility();
    void refreshKnobTexts();

    std::array<WanderUi, numWanders> wanderUis;
};
} // namespace vellicor
