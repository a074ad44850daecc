/*
 * Puts one effect stage, comb or resonator, back to its starting values by walking a fixed table
 * of parameter IDs and values. Each value is converted to the parameter's 0 to 1 range and set
 * with a gesture while one batch transaction is open. Parameters outside the chosen table are not
 * written.
 */
#include "state/StageInit.h"

#include "state/BatchEditing.h"

namespace vellicor
{
namespace
{
struct InitValue
{
    const char* id;
    // In the parameter's own units, not normalised: resModes holds 3.0, the zero-based index of
    // its fourth item.
    float value;
};

// The catalogue defaults of each stage's own controls, in the order they are restored. The
// master section, the order, the limiter and the modulation are not part of a stage.
constexpr InitValue combInit[] { { "combFrequency", 220.0f }, { "combFeedback", 65.0f }, { "combResonance", 0.0f },
                                 { "combDamping", 25.0f },    { "combLowCut", 20.0f },   { "combHighCut", 18000.0f },
                                 { "combFine", 0.0f },        { "combDrive", 0.0f },     { "combSpread", 0.0f },
                                 { "combWidth", 100.0f },     { "combMix", 100.0f } };

constexpr InitValue resonatorInit[] { { "resFrequency", 220.0f }, { "resDecay", 1.2f },      { "resQ", 1.0f },
                                      { "resHarmonicity", 0.0f }, { "resDamping", 35.0f },   { "resBrightness", 55.0f },
                                      { "resDrive", 0.0f },       { "resSpread", 0.0f },     { "resWidth", 100.0f },
                                      { "resMix", 100.0f },       { "resModes", 3.0f } }; // item "4"

void setPlain (juce::AudioProcessorValueTreeState& parameters, const InitValue& init)
{
    // An ID the state does not know is skipped, and the remaining entries are still restored.
    if (auto* parameter = parameters.getParameter (init.id))
        setNormalisedWithGesture (*parameter, parameter->convertTo0to1 (init.value));
}
} // namespace

void restoreStageToInit (juce::AudioProcessorValueTreeState& parameters, Stage stage, bool joinEnclosing)
{
    const bool comb = stage == Stage::comb;
    // Lives until the function returns, so it spans every write below.
    const BatchEditTransaction step (parameters, comb ? "Init Comb" : "Init Resonator", joinEnclosing);

    if (comb)
        for (const auto& init : combInit)
            setPlain (parameters, init);
    else
        for (const auto& init : resonatorInit)
            setPlain (parameters, init);
}
} // namespace vellicor
