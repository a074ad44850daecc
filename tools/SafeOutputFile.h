#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace vellicor::render
{
// Refuses an output that a render must not overwrite: the input file itself under any path (links
// and relative spellings included), a folder, a read-only file, or a path in a missing folder.
juce::Result checkOutputPath (const juce::File& input, const juce::File& output);

// Writes a file through a temporary sibling and moves it over the target only when writeContent
// reports success; otherwise the temporary is deleted. The target therefore either keeps its old
// contents or gets the complete new ones, never a half-written file. writeContent must have closed
// every stream on the temporary file before it returns.
juce::Result writeFileAtomically (const juce::File& target,
                                  const std::function<juce::Result (const juce::File& temporary)>& writeContent);
} // namespace vellicor::render
