/*
 * Moves whole sets of generator settings between two members of one family. Both functions check
 * the indices, open a single named transaction, then walk the settings and write through gestures,
 * so the transaction must stay in scope until the loop ends. The family's id function turns an
 * index and a setting number into a parameter ID, which lets the same loop serve LFOs and Wanders.
 */
#include "state/edits/PanelEdits.h"

#include "state/tree/BatchEditing.h"

namespace vellicor
{
namespace
{
bool isGenerator (const GeneratorFamily& family, int index)
{
    // Indices count from zero: with a count of 4, 0 to 3 pass and 4 fails.
    return index >= 0 && index < family.count;
}
} // namespace

void swapGeneratorSettings (juce::AudioProcessorValueTreeState& parameters, const GeneratorFamily& family,
                            int target, int other)
{
    if (! isGenerator (family, target) || ! isGenerator (family, other) || target == other)
        return;

    // Names show numbers from one, so target 0 and other 2 of the LFOs give "Swap LFO 1 / 3".
    const BatchEditTransaction step (parameters,
                                     "Swap " + juce::String (family.undoName) + " " + juce::String (target + 1) + " / "
                                         + juce::String (other + 1),
                                     false);

    for (int setting = 0; setting < numGeneratorSettings; ++setting)
    {
        auto* targetParameter = parameters.getParameter (family.id (target, setting));
        auto* otherParameter = parameters.getParameter (family.id (other, setting));

        if (targetParameter == nullptr || otherParameter == nullptr)
            continue;

        // Both values are read before either is written; otherwise the second write would hand the
        // target's new value back and both generators would end up equal.
        const float targetValue = targetParameter->getValue();
        const float otherValue = otherParameter->getValue();
        setNormalisedWithGesture (*targetParameter, otherValue);
        setNormalisedWithGesture (*otherParameter, targetValue);
    }
}

void copyGeneratorSettings (juce::AudioProcessorValueTreeState& parameters, const GeneratorFamily& family,
                            int source, int target)
{
    if (! isGenerator (family, source) || ! isGenerator (family, target) || source == target)
        return;

    const juce::String name (family.undoName);
    const BatchEditTransaction step (parameters,
                                     "Copy " + name + " " + juce::String (source + 1) + " to " + name + " "
                                         + juce::String (target + 1),
                                     false);

    for (int setting = 0; setting < numGeneratorSettings; ++setting)
    {
        auto* sourceParameter = parameters.getParameter (family.id (source, setting));
        auto* targetParameter = parameters.getParameter (family.id (target, setting));

        // Only the target is written, and a setting that lacks either parameter is skipped while
        // the rest are still copied.
        if (sourceParameter != nullptr && targetParameter != nullptr)
            setNormalisedWithGesture (*targetParameter, sourceParameter->getValue());
    }
}
} // namespace vellicor
