#include "state/persistence/RestoredStateRepair.h"

#include "parameters/ValueText.h"
#include "state/tree/StoredState.h"

#include <set>

namespace vellicor
{
namespace
{
using namespace storedState;

// The number a stored "value" holds; NaN when it holds none. Text is read exactly (the framework's
// own reading of text overflows on an exponent of many digits).
double storedNumber (const juce::var& stored)
{
    if (stored.isString())
        return parseDecimal (stored.toString().trim()).value_or (std::numeric_limits<double>::quiet_NaN());

    const bool numeric = stored.isInt() || stored.isInt64() || stored.isDouble() || stored.isBool();
    return numeric ? static_cast<double> (stored) : std::numeric_limits<double>::quiet_NaN();
}

// The plain value a stored "value" gives the parameter: clamped into its range, or the default
// when there is no usable number (text such as "nan" would otherwise reach the parameter as NaN).
float safePlainValue (const juce::RangedAudioParameter& parameter, const juce::var& stored)
{
    const double value = storedNumber (stored);

    if (std::isnan (value))
        return parameter.convertFrom0to1 (parameter.getDefaultValue());

    const auto& range = parameter.getNormalisableRange();
    return static_cast<float> (juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end), value));
}
} // namespace

void repairRestoredParameters (juce::ValueTree& restoredState, juce::AudioProcessorValueTreeState& parameters)
{
    std::set<juce::String> mentioned;

    // Backwards, because the framework connects a parameter to the last child naming it.
    for (int i = restoredState.getNumChildren(); --i >= 0;)
    {
        auto child = restoredState.getChild (i);
        const auto id = child.getProperty (idProperty).toString();
        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr)
            continue;

        if (! mentioned.insert (id).second)
        {
            if (child.hasType (parameterType))
                restoredState.removeChild (i, nullptr);

            continue;
        }

        child.setProperty (valueProperty, safePlainValue (*parameter, child.getProperty (valueProperty)), nullptr);
    }

    for (auto* processorParameter : parameters.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processorParameter);

        if (parameter == nullptr || mentioned.count (parameter->paramID) != 0)
            continue;

        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, parameter->paramID, nullptr);
        child.setProperty (valueProperty, parameters.getRawParameterValue (parameter->paramID)->load(), nullptr);
        restoredState.appendChild (child, nullptr);
    }
}

void settleParametersOnRestoredValues (juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* processorParameter : parameters.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processorParameter);

        if (parameter == nullptr)
            continue;

        // Rounding differences of a continuous parameter's own conversions are no change.
        const float stored = parameter->convertTo0to1 (parameters.getRawParameterValue (parameter->paramID)->load());
        if (std::abs (parameter->getValue() - stored) > 1.0e-6f)
            parameter->setValueNotifyingHost (stored);
    }
}
} // namespace vellicor
