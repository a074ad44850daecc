#pragma once

#include "processor/PluginProcessor.h"

#include <functional>
#include <map>

namespace vellicor::test
{
// Every parameter's normalised value, by ID.
using ParameterSnapshot = std::map<juce::String, float>;

ParameterSnapshot snapshotOf (VellicorAudioProcessor& processor);

// The IDs whose values differ by more than the tolerance (normalised).
juce::StringArray changedBetween (const ParameterSnapshot& before, const ParameterSnapshot& after,
                                  float tolerance = 1.0e-6f);

// Records every pending parameter change into the undo history, then empties the history, so a
// test starts counting undo steps from nothing.
void startWithEmptyUndoHistory (VellicorAudioProcessor& processor);

// Makes the parameter state record its pending changes into the undo history now, as its timer
// would shortly.
void recordPendingChanges (VellicorAudioProcessor& processor);

float plain (VellicorAudioProcessor& processor, const juce::String& id);
void setPlain (VellicorAudioProcessor& processor, const juce::String& id, float plainValue);

// One matrix slot as its four parameters hold it.
struct SlotValues
{
    bool enabled = false;
    int source = 0;
    int destination = 0;
    float depth = 0.0f;

    bool operator== (const SlotValues& other) const;
    bool isActive() const { return enabled && source > 0 && destination > 0; }
};

SlotValues slotOf (VellicorAudioProcessor& processor, int slot);
void setSlot (VellicorAudioProcessor& processor, int slot, SlotValues values);

// The randomiser's seed: "VLOR" as four bytes, most significant first.
constexpr juce::int64 randomiserSeed = ('V' << 24) | ('L' << 16) | ('O' << 8) | 'R';
} // namespace vellicor::test

namespace juce
{
// Readable failure messages for lists of names.
inline void PrintTo (const StringArray& strings, std::ostream* stream)
{
    *stream << "{ " << strings.joinIntoString (" | ") << " }";
}
} // namespace juce
