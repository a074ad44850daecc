#include "processor/PluginProcessor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Some plug-in wrappers delete the processor on whatever thread the host tears it down from,
// while the parameter state's timer keeps firing on the message thread. Deleting an instance
// there must never leave a timer callback running on, or re-arming, a freed object.

namespace
{
constexpr int numRounds = 25;
constexpr int instancesPerRound = 8;

} // namespace

TEST (ProcessorLifetime, InstancesDeletedOffTheMessageThreadWhileTheirTimersRun)
{
    juce::Random random (11);

    for (int round = 0; round < numRounds; ++round)
    {
        std::vector<std::unique_ptr<VellicorAudioProcessor>> instances;
        for (int i = 0; i < instancesPerRound; ++i)
            instances.push_back (std::make_unique<VellicorAudioProcessor>());

        std::atomic<bool> finished { false };
        const auto seed = random.nextInt64();

        // The host thread keeps every parameter moving, so each timer tick has values to flush
        // into the state, and deletes the instances one by one, at staggered moments.
        std::thread host ([&instances, &finished, seed]
        {
            juce::Random hostRandom (seed);
            for (auto& instance : instances)
            {
                const auto until = juce::Time::getMillisecondCounterHiRes() + hostRandom.nextInt (30);
                do
                {
                    for (auto* parameter : instance->getParameters())
                        parameter->setValueNotifyingHost (hostRandom.nextFloat());
                    std::this_thread::yield();
                }
                while (juce::Time::getMillisecondCounterHiRes() < until);

                instance.reset();
            }
            finished.store (true);
        });

        vellicor::test::runMessageLoopUntil ([&finished] { return finished.load(); });
        host.join();
    }

    // The message loop carries on with whatever the deleted instances left queued.
    vellicor::test::runPendingMessages();
}
