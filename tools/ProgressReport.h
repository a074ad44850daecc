#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

namespace vellicor::render
{
// Shows how far a render has come, but only once it has run long enough for someone to wonder:
// short renders print nothing. On a terminal the line updates in place; into a file or pipe it
// prints one line per tenth, so logs stay readable.
class ProgressReport
{
public:
    ProgressReport (std::ostream& stream, bool isTerminal);
    ~ProgressReport();

    void update (double fractionDone);

private:
    std::ostream& stream;
    bool isTerminal;
    juce::uint32 startTime;
    juce::uint32 lastShown = 0;
    int lastTenth = -1;
    bool shown = false;
};
} // namespace vellicor::render
