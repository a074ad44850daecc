#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// One step of JUCE's message loop (defined in juce_events; its modal loops are disabled in this
// build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace vellicor::test
{
// Runs the message loop, as a host's message thread would, until `done` holds.
template <typename Condition>
void runMessageLoopUntil (Condition&& done)
{
    while (! done())
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// Handles whatever the message queue holds right now, without waiting for more.
inline void runPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace vellicor::test
