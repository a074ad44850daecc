#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The names inside a stored state: the root carries the format version, and each parameter is a
// child of type "PARAM" with its ID and plain value, as the parameter state writes them.
namespace vellicor::storedState
{
inline const juce::Identifier versionProperty { "orloStateVersion" };
inline const juce::Identifier parameterType { "PARAM" };
inline const juce::Identifier idProperty { "id" };
inline const juce::Identifier valueProperty { "value" };
} // namespace vellicor::storedState
