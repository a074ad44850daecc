#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor
{
enum class Stage
{
    comb,
    resonator
};

// Restores one stage's own controls to their Init values as one undo step ("Init Comb" or
// "Init Resonator"); the master section, the order, the limiter and the modulation keep theirs.
// Inside an enclosing batch edit (joinEnclosing) the writes join that edit's step. The stage's
// filters still hold the old sound, so the caller asks the audio thread to reset them.
void restoreStageToInit (juce::AudioProcessorValueTreeState& parameters, Stage stage, bool joinEnclosing);
} // namespace vellicor
