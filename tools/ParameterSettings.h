#pragma once

#include "RenderOptions.h"

#include "processor/PluginProcessor.h"

namespace vellicor::render
{
// A --set value checked against its parameter: the plain value to apply and, when the requested
// value lay outside the parameter's range, the warning that says what was used instead.
struct ResolvedSetting
{
    juce::RangedAudioParameter* parameter = nullptr;
    float plainValue = 0.0f;
    juce::String warning;
};

// Finds the parameter and reads the value in its terms: a number for a float parameter; an item
// index or item text for a choice; 0/1, on/off or true/false for a switch. Fails for an unknown ID
// or a value that does not read as one of those.
juce::Result resolveSetting (VellicorAudioProcessor& processor, const ParameterAssignment& assignment,
                             ResolvedSetting& resolved);

// Resolves every assignment first and applies them only when all of them are valid, in the given
// order (a later assignment of the same ID wins). Warnings go to the callback.
juce::Result applySettings (VellicorAudioProcessor& processor, const std::vector<ParameterAssignment>& assignments,
                            const std::function<void (const juce::String&)>& warn);
} // namespace vellicor::render
