#pragma once

#include "parameters/ParameterIds.h"

#include <juce_core/juce_core.h>

namespace vellicor
{
// What the edits that walk a generator family's parameters need to know about it: the LFOs and
// the Wander generators differ only in these.
struct GeneratorFamily
{
    const char* undoName; // as the family appears in undo step names
    int count;
    juce::String (*id) (int index, int setting); // setting: the family's own LfoSetting or WanderSetting
    int numDivisions;                           // items of the Division choice

    // The timing settings both families have, as this family numbers them.
    int rate;
    int sync;
    int division;
};

const GeneratorFamily& lfoFamily();
const GeneratorFamily& wanderFamily();
} // namespace vellicor
