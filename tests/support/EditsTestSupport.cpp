/*
 * Reads and writes a processor's parameters, as whole-set snapshots to compare or as plain values
 * for one setting or matrix slot. Writes go through setPlain, which notifies the host as a control
 * would. The changes reach the undo history only when the parameter state writes them into its
 * tree, so a test that counts undo steps has to record them first.
 */
#include "support/EditsTestSupport.h"

namespace vellicor::test
{
ParameterSnapshot snapshotOf (VellicorAudioProcessor& processor)
{
    ParameterSnapshot snapshot;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            snapshot[ranged->getParameterID()] = ranged->getValue();

    return snapshot;
}

juce::StringArray changedBetween (const ParameterSnapshot& before, const ParameterSnapshot& after, float tolerance)
{
    juce::StringArray changed;

    // Walks only `after`: an ID that is new there counts as changed, while one found only in
    // `before` goes unreported. A difference equal to the tolerance is no change.
    for (const auto& [id, value] : after)
    {
        const auto old = before.find (id);

        if (old == before.end() || std::abs (old->second - value) > tolerance)
            changed.add (id);
    }

    return changed;
}

void recordPendingChanges (VellicorAudioProcessor& processor)
{
    processor.parameters.copyState();
}

void startWithEmptyUndoHistory (VellicorAudioProcessor& processor)
{
    // Recording comes before clearing: a change still pending at that point would enter the
    // emptied history later and count as an undo step.
    recordPendingChanges (processor);
    processor.undoManager.clearUndoHistory();
    processor.undoManager.beginNewTransaction();
}

float plain (VellicorAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

void setPlain (VellicorAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

bool SlotValues::operator== (const SlotValues& other) const
{
    // Depth is compared loosely because setPlain takes it through the normalised range, which can
    // bring it back slightly rounded.
    return enabled == other.enabled && source == other.source && destination == other.destination
        && std::abs (depth - other.depth) < 1.0e-4f;
}

SlotValues slotOf (VellicorAudioProcessor& processor, int slot)
{
    return { plain (processor, vellicor::modID (slot, "Enabled")) > 0.5f,
             (int) plain (processor, vellicor::modID (slot, "Source")),
             (int) plain (processor, vellicor::modID (slot, "Destination")),
             plain (processor, vellicor::modID (slot, "Depth")) };
}

void setSlot (VellicorAudioProcessor& processor, int slot, SlotValues values)
{
    setPlain (processor, vellicor::modID (slot, "Enabled"), values.enabled ? 1.0f : 0.0f);
    setPlain (processor, vellicor::modID (slot, "Source"), (float) values.source);
    setPlain (processor, vellicor::modID (slot, "Destination"), (float) values.destination);
    setPlain (processor, vellicor::modID (slot, "Depth"), values.depth);
}
} // namespace vellicor::test
