#pragma once

#include <juce_events/juce_events.h>

#include <optional>

namespace vellicor
{
// A base class whose object keeps the message thread locked from the moment the derived class's
// destructor asks for it until the whole object is gone: as the first base it is destroyed last,
// after every member and every other base. Timers and asynchronous callbacks of those members
// run on the message thread, so none of them can run while the object is torn down on another
// thread, and none is left armed afterwards.
class MessageThreadLockedDestruction
{
protected:
    MessageThreadLockedDestruction() = default;
    ~MessageThreadLockedDestruction() = default;

    void holdMessageThreadUntilDestroyed()
    {
        // Without a message manager there is no message thread, and nothing to keep out.
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            lock.emplace();
    }

private:
    std::optional<juce::MessageManagerLock> lock;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadLockedDestruction)
};
} // namespace vellicor
