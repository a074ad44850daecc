/*
 * Describes the two generator families once each: the description is built on the first call, and
 * every later call returns a reference to that same object, valid until the program ends.
 */
#include "state/edits/GeneratorFamily.h"

#include "parameters/ParameterCatalogue.h"

namespace vellicor
{
const GeneratorFamily& lfoFamily()
{
    // Values fill the struct's fields by position, and several are plain ints, so a swapped pair
    // could still compile.
    static const GeneratorFamily family { "LFO", numLfos, &lfoID, lfoDivisionNames().size(),
                                          LfoSetting::rate, LfoSetting::sync, LfoSetting::division };
    return family;
}

const GeneratorFamily& wanderFamily()
{
    static const GeneratorFamily family { "Wander", numWanders, &wanderID, wanderDivisionNames().size(),
                                          WanderSetting::rate, WanderSetting::sync, WanderSetting::division };
    return family;
}
} // namespace vellicor
