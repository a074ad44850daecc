#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace vellicor
{
// A small scrolling trace of one modulation source (LFO 1-4, Wander 1-4) in the modulation
// page's header. Dragging it onto a generator panel or a matrix source box hands over that source.
class SourceWaveDisplay : public juce::Component
{
public:
    SourceWaveDisplay();

    // Binds the display to source `index` with its label; a change of binding clears the trace.
    void bindTo (int index, const juce::String& newLabel);

    // Appends the newest source value (clamped to -1..1), dropping the oldest.
    void pushValue (float value);

    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    static constexpr int historySize = 72;

    std::array<float, historySize> history {};
    int sourceIndex = -1;
    juce::String label;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceWaveDisplay)
};
} // namespace vellicor
