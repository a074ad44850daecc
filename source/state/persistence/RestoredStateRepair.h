#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor
{
// Makes a tree about to replace the parameter state say exactly what the parameters should take,
// before the framework connects the parameters to it:
// - every child that names a parameter gets a finite "value" inside the parameter's range
//   (out-of-range values clamped, non-numeric ones and a missing value read as the default);
// - of several "PARAM" children naming one parameter only the last, which the framework would
//   connect, is kept;
// - a parameter the tree does not mention gets a child holding its current value, so it keeps
//   that value instead of falling back to its default, and later saves record it.
// Children naming no parameter are carried unchanged.
void repairRestoredParameters (juce::ValueTree& restoredState, juce::AudioProcessorValueTreeState& parameters);

// After the parameter state took a restored tree: moves every parameter whose normalised value
// is not the one its stored value stands for onto exactly that value. The framework only writes
// values that changed, and a switch the host left at, say, 0.76 already counts as "on", so a
// restored "on" would otherwise leave it reading 0.76.
void settleParametersOnRestoredValues (juce::AudioProcessorValueTreeState& parameters);
} // namespace vellicor
