#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace vellicor::render
{
// Refuses an output that must not be overwritten: one of the files being read under any path (links
// and relative spellings included), a folder, a read-only file, or a path in a missing folder.
juce::Result checkOutputPath (const juce::File& output, const std::vector<juce::File>& inputs);

// Writes a file through a temporary sibling and moves it over the target only when writeContent
// reports success; otherwise the temporary is deleted. The target therefore either keeps its old
// contents or gets the complete new ones, never a half-written file. writeContent must have closed
// every stream on the temporary file before it returns.
juce::Result writeFileAtomically (const juce::File& target,
                                  const std::function<juce::Result (const juce::File& temporary)>& writeContent);
} // namespace vellicor::render
