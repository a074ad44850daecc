#include "state/edits/StageInit.h"

#include "parameters/ParameterCatalogue.h"
#include "state/tree/BatchEditing.h"

namespace vellicor
{
void restoreStageToInit (juce::AudioProcessorValueTreeState& parameters, Stage stage, bool joinEnclosing)
{
    const bool comb = stage == Stage::comb;
    const BatchEditTransaction step (parameters, comb ? "Init Comb" : "Init Resonator", joinEnclosing);

    // The stage's own parameters are those of its section in the catalogue; Init is their default.
    for (const auto& id : parameterIDsOf (comb ? Section::comb : Section::resonator))
        if (auto* parameter = parameters.getParameter (id))
            setNormalisedWithGesture (*parameter, parameter->getDefaultValue());
}
} // namespace vellicor
