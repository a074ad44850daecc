#pragma once

#include "CommandConsole.h"

namespace vellicor::render
{
// The whole vellicor-render command for the arguments after the program name: reports go to
// console.out, warnings, progress and the one-line error to console.err. Returns the exit status.
int runRenderCommand (const juce::StringArray& arguments, CommandConsole& console);
} // namespace vellicor::render
