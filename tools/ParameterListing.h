#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor::render
{
// One line per parameter, in the host's parameter order: ID, display name, kind, default, and for
// a number its step ("any" when continuous) and the value at the middle of its travel, then the
// range (the items of a choice), all in plain units, the terms --set takes.
juce::String listParameters (const juce::AudioProcessor& processor);
} // namespace vellicor::render
