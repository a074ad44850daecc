#pragma once

#include "state/edits/GeneratorFamily.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor
{
// Exchanges every setting of two generators of a family, normalised value for normalised value, as
// one undo step "Swap LFO 1 / 3". Indices outside the family or equal indices change nothing.
void swapGeneratorSettings (juce::AudioProcessorValueTreeState& parameters, const GeneratorFamily& family,
                            int target, int other);

// Makes the target generator a copy of the source generator, as one undo step "Copy LFO 2 to LFO 4".
// Indices outside the family or equal indices change nothing.
void copyGeneratorSettings (juce::AudioProcessorValueTreeState& parameters, const GeneratorFamily& family,
                            int source, int target);
} // namespace vellicor
