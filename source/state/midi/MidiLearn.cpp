/*
 * Runs a MIDI learn from arming to the stored mapping, with the message thread and the audio
 * thread passing it back and forth. request arms a slot and remembers the parameter in target;
 * captureIfArmed swaps the armed slot for an encoded message; a later storeCapture decodes it and
 * writes the mapping through the engine's setSlot inside an undo step. target stays on the message
 * thread, so it is also what decides whether a late capture still has an owner.
 */
#include "state/midi/MidiLearn.h"

#include "state/midi/MidiCcEngine.h"
#include "state/midi/MidiLearnTexts.h"
#include "state/tree/BatchEditing.h"

#include <utility>

namespace vellicor
{
namespace
{
using Kind = MidiLearnOutcome::Kind;

// A captured message travels as one int, slot × 8192 + channel × 256 + controller + 1, so that a
// single exchange hands it over and -1 can mean "none".
constexpr int encodeCapture (int slot, int channel, int controller) { return slot * 8192 + channel * 256 + controller + 1; }
// The 1 added by the encoding comes off first. Slot 2, channel 3, CC 74 travels as 16384 + 768 +
// 74 + 1 = 17227; from 17226 the divisions give back 2, 3 and 74.
constexpr int capturedSlot (int capture) { return (capture - 1) / 8192; }
constexpr int capturedChannel (int capture) { return ((capture - 1) % 8192) / 256; }
constexpr int capturedController (int capture) { return (capture - 1) % 256; }

// The largest capture, pitch bend on channel 16 for the last slot, decodes whole.
constexpr int largestCapture = encodeCapture (23, 16, OrloMidiCc::pitchBendController);
static_assert (capturedSlot (largestCapture) == 23 && capturedChannel (largestCapture) == 16
               && capturedController (largestCapture) == OrloMidiCc::pitchBendController);

// Needs a controller as well as a target: a slot restored with a target but no usable controller
// moves nothing, so it does not count as mapped.
bool isMappedTo (uint64_t word, int learnableIndex)
{
    return OrloMidiCc::targetField (word) == learnableIndex + 1 && OrloMidiCc::controllerField (word) != 0;
}

int slotForLearnableIndex (const MidiCcEngine& mappings, int learnableIndex)
{
    // Free slots have a target field of 0, which is what -1 + 1 gives, so without this check an
    // unlearnable parameter would be handed a free slot.
    if (learnableIndex < 0)
        return -1;

    const auto& slots = mappings.slots;

    // The parameter's own slot wins over a lower free one, even if it has a target but no
    // controller; otherwise a relearn would leave two slots aimed at one parameter.
    for (size_t k = 0; k < slots.size(); ++k)
        if (OrloMidiCc::targetField (slots[k].load()) == learnableIndex + 1)
            return static_cast<int> (k);

    for (size_t k = 0; k < slots.size(); ++k)
        if (OrloMidiCc::targetField (slots[k].load()) == 0)
            return static_cast<int> (k);

    return -1;
}
} // namespace

// The engine passes itself in while its own members are still being constructed, so this may only
// bind the references and must not read the table.
MidiLearn::MidiLearn (MidiCcEngine& mappingsToEdit, juce::AudioProcessorValueTreeState& stateToEdit)
    : mappings (mappingsToEdit), state (stateToEdit)
{
}

//==================================================================================================
MidiLearnOutcome MidiLearn::request (const juce::String& parameterID)
{
    const int index = mappings.learnableIndexOf (parameterID);

    if (index < 0)
        return { Kind::refused, midiLearnText::refused() };

    // A right-click on a mapped control removes its mapping, whatever else was going on.
    if (mappings.ccForParameter (parameterID) >= 0)
        return unlearn (parameterID);

    const int slot = slotForLearnableIndex (mappings, index);

    if (slot == armedSlot.load() && index == target)
    {
        cancel();
        return { Kind::cancelled, midiLearnText::cancelled() };
    }

    // A full map refuses the learn and drops an armed one, remembering nothing: asked again, the
    // map is still full.
    if (slot < 0)
    {
        cancel();
        return { Kind::refused, midiLearnText::refused() };
    }

    // Arming one parameter while another is armed simply re-targets the learn.
    captured.store (-1);
    target = index;
    // Armed last, because the audio thread may capture from here on; clearing captured after this
    // could wipe out the new message.
    armedSlot.store (slot);

    return { Kind::armed, midiLearnText::armed (displayName (parameterID)) };
}

MidiLearnOutcome MidiLearn::storeCapture()
{
    const int capture = captured.exchange (-1);

    // A message captured just as its learn was cancelled finds no target and is dropped.
    if (capture < 0 || ! juce::isPositiveAndBelow (target, static_cast<int> (mappings.learnableParameters.size())))
        return {};

    // The slot comes from the capture, since armedSlot went back to -1 when the message was taken.
    const int slot = capturedSlot (capture);
    const int channel = capturedChannel (capture);
    const int cc = capturedController (capture);

    // A relearnt slot keeps its invert and soft-takeover choices.
    bool invert = false;
    bool pickup = true;

    if (juce::isPositiveAndBelow (slot, static_cast<int> (mappings.slots.size())))
    {
        const auto word = mappings.slots[static_cast<size_t> (slot)].load();
        invert = OrloMidiCc::invertField (word);
        pickup = OrloMidiCc::pickupField (word);
    }

    const int learnt = std::exchange (target, -1);
    const auto* parameter = mappings.learnableParameters[static_cast<size_t> (learnt)];
    const auto id = parameter != nullptr ? parameter->paramID : juce::String();

    {
        const BatchEditTransaction step (state, midiLearnText::learnUndoName (id), false);
        // The captured channel is 1 to 16, so a learnt mapping listens to that channel alone
        // rather than to any.
        mappings.setSlot (slot, { cc, channel, learnt, invert, pickup });
    }

    return { Kind::learnt, midiLearnText::learnt (cc, channel, displayName (id)) };
}

MidiLearnOutcome MidiLearn::unlearn (const juce::String& parameterID)
{
    const int index = mappings.learnableIndexOf (parameterID);
    // Read before the slots are cleared, as the notice still needs the number afterwards.
    const int previousCc = mappings.ccForParameter (parameterID);

    if (previousCc < 0)
        return {};

    cancel();

    {
        const BatchEditTransaction step (state, midiLearnText::unlearnUndoName (parameterID), false);

        // A restored table can aim several slots at one parameter, and ccForParameter reports just
        // the first, so the search goes on after a match.
        for (size_t k = 0; k < mappings.slots.size(); ++k)
            if (isMappedTo (mappings.slots[k].load(), index))
                mappings.setSlot (static_cast<int> (k), { -1, 0, -1, false, true });
    }

    return { Kind::unlearnt, midiLearnText::unlearnt (displayName (parameterID), previousCc) };
}

void MidiLearn::cancel()
{
    // Disarming first stops new captures before the old one is cleared. One already under way may
    // still land afterwards, but with target at -1 storeCapture drops it.
    armedSlot.store (-1);
    captured.store (-1);
    target = -1;
}

juce::String MidiLearn::armedParameterID() const
{
    // Empty as soon as the message is captured, even though target is kept until storeCapture
    // runs.
    if (armedSlot.load() < 0 || ! juce::isPositiveAndBelow (target, static_cast<int> (mappings.learnableParameters.size())))
        return {};

    const auto* parameter = mappings.learnableParameters[static_cast<size_t> (target)];
    return parameter != nullptr ? parameter->paramID : juce::String();
}

int MidiLearn::slotForLearn (const juce::String& parameterID) const
{
    return slotForLearnableIndex (mappings, mappings.learnableIndexOf (parameterID));
}

juce::String MidiLearn::displayName (const juce::String& parameterID) const
{
    if (const auto* parameter = state.getParameter (parameterID))
        return parameter->getName (64);

    return parameterID;
}

//==================================================================================================
bool MidiLearn::captureIfArmed (int channel, int controller) noexcept
{
    // Reading and disarming in one exchange means the next message finds -1 and goes on to the
    // mappings.
    const int slot = armedSlot.exchange (-1);

    if (slot < 0)
        return false;

    captured.store (encodeCapture (slot, channel, controller));
    return true;
}
} // namespace vellicor
