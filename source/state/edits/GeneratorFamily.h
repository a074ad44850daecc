#pragma once

#include "parameters/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>

namespace vellicor
{
// What the edits that walk a generator family's parameters need to know about it: the LFOs and
// the Wander generators differ only in these.
struct GeneratorFamily
{
    const char* undoName; // as the family appears in undo step names
    int count;
    const std::array<const char*, numGeneratorSettings>& suffixes;
    juce::String (*id) (int index, const juce::String& suffix);
    int numDivisions; // items of the Division choice
};

const GeneratorFamily& lfoFamily();
const GeneratorFamily& wanderFamily();
} // namespace vellicor
