#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <ostream>

namespace vellicor::render
{
enum ExitStatus
{
    exitSuccess = 0,
    exitFileProblem = 1, // an input that cannot be read, an output that cannot be written
    exitBadCommandLine = 2 // unknown options or parameters, values that do not parse
};

// Where the command's text goes and what can stop it.
struct CommandConsole
{
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;

    // Set from outside (an interrupt) to abandon a render; the output is then left untouched.
    const std::atomic<bool>* interrupted = nullptr;
};

// The whole vellicor-render command for the arguments after the program name: reports go to
// console.out, warnings, progress and the one-line error to console.err. Returns the exit status.
int runRenderCommand (const juce::StringArray& arguments, CommandConsole& console);
} // namespace vellicor::render
