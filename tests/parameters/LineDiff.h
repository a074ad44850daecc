#pragma once

#include <juce_core/juce_core.h>

namespace vellicor::test
{
// The lines that differ between two texts, as the hunks of a unified diff without context lines:
// "@@ -first,count +first,count @@", then the expected side's lines marked "-" and the actual
// side's marked "+". Only the first few hunks and lines are shown; a count says how many more
// there are. Empty when the lines agree.
juce::String describeLineDifferences (const juce::StringArray& expected, const juce::StringArray& actual);
} // namespace vellicor::test
