#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <optional>
#include <ostream>

namespace vellicor::render
{
enum ExitStatus
{
    exitSuccess = 0,
    exitFileProblem = 1, // an input that cannot be read, an output that cannot be written
    exitBadCommandLine = 2 // unknown options or parameters, values that do not parse
};

// Where a command's text goes and what can stop it.
struct CommandConsole
{
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;

    // Set from outside (an interrupt) to abandon a render; the output is then left untouched.
    const std::atomic<bool>* interrupted = nullptr;
};

// A failed step of a command: the one-line reason and the exit status it calls for.
struct CommandFailure
{
    juce::String message;
    ExitStatus status = exitFileProblem;
};

// Nothing when the step succeeded.
using StepResult = std::optional<CommandFailure>;

inline StepResult failureOf (const juce::Result& result, ExitStatus status = exitFileProblem)
{
    if (result.wasOk())
        return std::nullopt;
    return CommandFailure { result.getErrorMessage(), status };
}
} // namespace vellicor::render
