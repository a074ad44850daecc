#pragma once

#include "editor/modulation/ModulationUis.h"
#include "parameters/ParameterIds.h"

#include <array>

class VellicorAudioProcessor;

namespace vellicor
{
// The MATRIX sub-page: one row per modulation slot with its number (enable; right-click clears),
// source and destination menus and depth bar, in two columns on the page's own background.
class MatrixPage : public juce::Component
{
public:
    explicit MatrixPage (VellicorAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    VellicorAudioProcessor& processor;
    std::array<MatrixRow, numMatrixSlots> matrixRows;

private:
    void buildMatrixRows();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPage)
};
} // namespace vellicor
