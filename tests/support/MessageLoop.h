#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// One step of JUCE's message loop (defined in juce_events; its modal loops are disabled in this
// build). Tests run the queue with it as a host's message thread would.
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

// The same, giving up after `timeoutMilliseconds` so that a test whose event never comes fails
// instead of hanging; returns whether `done` holds.
template <typename Condition>
bool runMessageLoopUntil (Condition&& done, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! done() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);

    return done();
}

// Handles whatever the message queue holds right now, without waiting for more. Bounded, in case
// something keeps posting while the queue is drained.
inline void runPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}
} // namespace vellicor::test
