#pragma once

#include <juce_core/juce_core.h>

// The texts that drags inside the editor carry, and how a target reads the number in them.
namespace vellicor::dragDescription
{
// A source display: "modsource:" + the matrix Source item (1-4 LFO 1-4, 5-8 Wander 1-4).
inline const juce::String modSourcePrefix { "modsource:" };

// The number after `prefix` when the description is exactly `prefix` followed by decimal digits,
// else -1. Anything else (another prefix, no digits, trailing text, absurd lengths) reads as -1,
// so a malformed drag is refused rather than taken for source or generator 0.
inline int numberAfter (const juce::var& description, const juce::String& prefix)
{
    const auto text = description.toString();

    if (! text.startsWith (prefix))
        return -1;

    const auto digits = text.substring (prefix.length());

    if (digits.isEmpty() || digits.length() > 6 || ! digits.containsOnly ("0123456789"))
        return -1;

    return digits.getIntValue();
}
} // namespace vellicor::dragDescription
