#pragma once

#include "state/persistence/PluginState.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace vellicor
{
// The plug-in's programs as hosts list them (a VST3 program list, the LV2 bundle's presets): Init
// first, then the factory bank in its order, each under its preset's name. Selecting one loads it
// as the preset browser loads a preset: the whole sound is replaced and the MIDI mappings stay.
//
// A load replaces the whole state and allocates, so it runs on the message thread only. A host may
// select a program from any thread, its audio thread included: there the choice is only stored,
// and a timer on the message thread loads it.
class FactoryPrograms : private juce::Timer
{
public:
    FactoryPrograms (PluginState& pluginState, const juce::Identifier& stateType);
    ~FactoryPrograms() override;

    int count() const;
    juce::String nameOf (int index) const;

    // The program last selected; Init until one is.
    int current() const;

    // Loads the program now when called on the message thread, or where there is no message loop
    // to hand it to; from any other thread, on the message thread shortly after. Allocates and
    // locks nothing before handing it over. An index outside the programs is ignored.
    void select (int index);

    // A whole state is about to be restored: it is newer than a selection still waiting for the
    // message thread, which must not replace it afterwards. Any thread; allocates nothing.
    void dropPendingSelection() noexcept;

    // The editor loaded the preset of that name: when it is one of the programs, that program
    // becomes the current one and onCurrentFollowed tells the host, so that its program list
    // names what plays. Any other name leaves the current program as it is. Message thread only.
    void followLoadedPreset (const juce::String& presetName);

    std::function<void()> onCurrentFollowed;

private:
    void timerCallback() override;
    void load (int index);

    static constexpr int nothingPending = -1;

    PluginState& pluginState;
    const juce::Identifier stateType;
    std::atomic<int> currentIndex { 0 };
    std::atomic<int> pendingIndex { nothingPending };

    JUCE_DECLARE_NON_COPYABLE (FactoryPrograms)
};
} // namespace vellicor
