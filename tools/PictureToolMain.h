#pragma once

#include "CommandConsole.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace vellicor::render
{
// The whole main() of a tool that draws pictures: fonts and images are used without any window,
// so JUCE's GUI set-up comes first; then the command runs on the arguments as text, reporting to
// the standard streams, and its status becomes the exit status.
inline int runPictureTool (int argc, char* argv[], int (*command) (const juce::StringArray&, CommandConsole&))
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    CommandConsole console { std::cout, std::cerr };
    return command (arguments, console);
}
} // namespace vellicor::render
