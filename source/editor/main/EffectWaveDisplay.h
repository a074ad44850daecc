#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VellicorAudioProcessor;

namespace vellicor
{
// An oscilloscope strip of one stage's recent output, drawn straight from the processor's scope
// ring at paint time.
class EffectWaveDisplay : public juce::Component
{
public:
    EffectWaveDisplay (VellicorAudioProcessor& processor, bool isComb);

    void paint (juce::Graphics&) override;

    VellicorAudioProcessor& processor;
    const bool isComb;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectWaveDisplay)
};
} // namespace vellicor
