#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vellicor
{
// Writes a normalised value as one host-visible gesture. A write that would move the parameter by
// no more than 1e-7 is skipped, so it neither reaches the host nor adds an empty undo step.
void setNormalisedWithGesture (juce::RangedAudioParameter& parameter, float normalised);

// The same for a plain value of the parameter with that ID; a missing parameter is skipped.
void setPlainWithGesture (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, float plainValue);

// Scope of one named undo step around a batch edit.
//
// The parameter state records parameter changes into its tree (and so into the undo history) only
// when it flushes, normally on a timer. The scope therefore flushes before naming the step, so
// changes made earlier stay in their own step, and again at its end, so everything the batch edit
// wrote lands in this step at once. It then closes the step, so that later automation is never
// recorded under the batch edit's name.
//
// Inside an enclosing batch edit (joinEnclosing) it does nothing: the enclosing scope has named the
// step and records everything when it ends.
class BatchEditTransaction
{
public:
    BatchEditTransaction (juce::AudioProcessorValueTreeState& state, const juce::String& name, bool joinEnclosing);
    ~BatchEditTransaction();

private:
    void recordPendingParameterChanges();

    juce::AudioProcessorValueTreeState& state;
    const bool ownsTransaction;

    JUCE_DECLARE_NON_COPYABLE (BatchEditTransaction)
};
} // namespace vellicor
