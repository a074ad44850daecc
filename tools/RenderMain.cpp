#include "RenderCommand.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace
{
std::atomic<bool> interruptRequested { false };

// Ctrl-C or a kill ends the render at the next block boundary, so the temporary file is removed
// and an existing output stays as it was.
extern "C" void requestInterrupt (int);
extern "C" void requestInterrupt (int)
{
    interruptRequested.store (true);
}
} // namespace

int main (int argc, char* argv[])
{
    // The parameter state expects a message manager, as it has inside a host; no window is opened.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    std::signal (SIGINT, requestInterrupt);
    std::signal (SIGTERM, requestInterrupt);

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    vellicor::render::CommandConsole console { std::cout, std::cerr, isatty (STDERR_FILENO) != 0, &interruptRequested };
    return vellicor::render::runRenderCommand (arguments, console);
}
