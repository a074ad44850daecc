#include "processor/FactoryPrograms.h"

#include "state/persistence/FactoryPresets.h"

namespace vellicor
{
namespace
{
// Init is the bank's starting point: every parameter at its default, no routes.
const FactoryPresetDesign& initDesign()
{
    static const FactoryPresetDesign design { "Init", {}, {} };
    return design;
}

const FactoryPresetDesign& designOf (int index)
{
    return index == 0 ? initDesign() : factoryPresetDesigns()[(size_t) index - 1];
}

bool canLoadOnThisThread()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

// How often the message thread looks for a program chosen elsewhere: soon enough to feel
// immediate, rare enough to cost nothing while no one switches programs.
constexpr int pollIntervalMilliseconds = 30;
} // namespace

FactoryPrograms::FactoryPrograms (PluginState& state, const juce::Identifier& type)
    : pluginState (state), stateType (type)
{
    // The bank is built here, on the thread that makes the processor, so that a count or a
    // selection from the audio thread never builds it.
    factoryPresetDesigns();
    initDesign();
    startTimer (pollIntervalMilliseconds);
}

FactoryPrograms::~FactoryPrograms()
{
    stopTimer();
}

int FactoryPrograms::count() const
{
    return 1 + (int) factoryPresetDesigns().size();
}

juce::String FactoryPrograms::nameOf (int index) const
{
    return juce::isPositiveAndBelow (index, count()) ? juce::String (designOf (index).name) : juce::String();
}

int FactoryPrograms::current() const
{
    return currentIndex.load();
}

void FactoryPrograms::select (int index)
{
    if (! juce::isPositiveAndBelow (index, count()))
        return;

    currentIndex.store (index);

    if (canLoadOnThisThread())
    {
        // A choice still waiting from another thread is older than this one.
        pendingIndex.store (nothingPending);
        load (index);
    }
    else
    {
        pendingIndex.store (index);
    }
}

void FactoryPrograms::dropPendingSelection() noexcept
{
    pendingIndex.store (nothingPending);
}

void FactoryPrograms::followLoadedPreset (const juce::String& presetName)
{
    for (int index = 0; index < count(); ++index)
    {
        if (nameOf (index) == presetName)
        {
            if (currentIndex.exchange (index) != index && onCurrentFollowed != nullptr)
                onCurrentFollowed();

            return;
        }
    }
}

void FactoryPrograms::timerCallback()
{
    if (const int index = pendingIndex.exchange (nothingPending); index != nothingPending)
        load (index);
}

void FactoryPrograms::load (int index)
{
    pluginState.applyPresetKeepingMappings (factoryPresetBytes (designOf (index), stateType, PluginState::currentVersion));
}
} // namespace vellicor
