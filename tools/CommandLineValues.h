#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace vellicor::render
{
// Reads a whole command-line word as a finite decimal number ("440", "-6.5", "+3", "1e3"), the same
// way in every locale. Anything else, including trailing text such as "440Hz", gives nothing.
std::optional<double> parseNumber (const juce::String& text);

// The shortest readable form of a value for messages and listings: "220", "0.01", "-98".
juce::String formatNumber (double value);
} // namespace vellicor::render
