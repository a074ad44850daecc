/*
 * Turns a stream of completion fractions into sparse text, held back by elapsed time and then
 * thinned by time on a terminal or by tenths elsewhere. Timing starts at construction, so an
 * instance belongs right before the work it follows.
 */
#include "ProgressReport.h"

namespace vellicor::render
{
namespace
{
constexpr juce::uint32 quietMilliseconds = 1000;
constexpr juce::uint32 refreshMilliseconds = 250;
} // namespace

ProgressReport::ProgressReport (std::ostream& output, bool terminal)
    : stream (output), isTerminal (terminal), startTime (juce::Time::getMillisecondCounter())
{
}

ProgressReport::~ProgressReport()
{
    // The next message (an error or the summary) starts on a line of its own.
    if (shown && isTerminal)
        stream << "\n" << std::flush;
}

void ProgressReport::update (double fractionDone)
{
    const auto now = juce::Time::getMillisecondCounter();

    // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps to
    // zero.
    if (now - startTime < quietMilliseconds)
        return;

    const int percent = juce::jlimit (0, 100, (int) (fractionDone * 100.0));

    if (isTerminal)
    {
        if (shown && now - lastShown < refreshMilliseconds && percent < 100)
            return;

        stream << "\rvellicor-render: rendering " << percent << "%" << std::flush;
    }
    else
    {
        // 37 / 10 is 3, so 37% prints only if the last line came from another tenth; starting at
        // -1 lets 0% through.
        if (percent / 10 == lastTenth)
            return;

        lastTenth = percent / 10;
        stream << "vellicor-render: rendering " << percent << "%\n" << std::flush;
    }

    lastShown = now;
    shown = true;
}
} // namespace vellicor::render
