#include "state/edits/GeneratorFamily.h"

#include "parameters/ParameterCatalogue.h"

namespace vellicor
{
const GeneratorFamily& lfoFamily()
{
    static const GeneratorFamily family { "LFO", numLfos, lfoSettingSuffixes, &lfoID, lfoDivisionNames().size() };
    return family;
}

const GeneratorFamily& wanderFamily()
{
    static const GeneratorFamily family { "Wander", numWanders, wanderSettingSuffixes, &wanderID,
                                          wanderDivisionNames().size() };
    return family;
}
} // namespace vellicor
