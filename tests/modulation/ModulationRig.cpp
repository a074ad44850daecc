/*
 * Drives a complete processor for the modulation tests. Setters write plain values to parameters
 * by ID, the run methods push blocks through the harness, and source() and display() then read the
 * atomics the processor published. Those readings change only when a block runs, so set up first,
 * run, then read. The free functions replay the random generator and translate names into choice
 * items.
 */
#include "ModulationRig.h"

namespace vellicor::test
{
ModulationRig::ModulationRig (double sampleRate, int blockSize)
    : harness (sampleRate, blockSize),
      processor (*harness.processor),
      block (2, blockSize)
{
    block.clear();
}

void ModulationRig::setLfo (int lfo, const char* suffix, float plainValue)
{
    set (vellicor::lfoID (lfo, suffix), plainValue);
}

void ModulationRig::setWander (int wander, const char* suffix, float plainValue)
{
    set (vellicor::wanderID (wander, suffix), plainValue);
}

void ModulationRig::route (int slot, int sourceItem, int destination, float depthPercent)
{
    set (vellicor::modID (slot, "Enabled"), 1.0f);
    set (vellicor::modID (slot, "Source"), (float) sourceItem);
    set (vellicor::modID (slot, "Destination"), (float) destination);
    set (vellicor::modID (slot, "Depth"), depthPercent);
}

// At 0.01 Hz a half-cycle lasts 50 seconds, and a phase of 180 degrees starts in the negative
// half. Unipolar is forced off, so a caller wanting it on must set it afterwards.
void ModulationRig::holdLfo (int lfo, bool positive)
{
    setLfo (lfo, "Wave", 4.0f); // Square
    setLfo (lfo, "Sync", 0.0f);
    setLfo (lfo, "Rate", 0.01f);
    setLfo (lfo, "Unipolar", 0.0f);
    setLfo (lfo, "Phase", positive ? 0.0f : 180.0f);
}

// An index that matches no generator, such as -1, quiets that whole group.
void ModulationRig::quietGeneratorsExcept (int lfo, int wander)
{
    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        if (i == lfo)
            continue;

        setLfo (i, "Sync", 0.0f);
        setLfo (i, "Rate", 0.01f);
        setLfo (i, "Retrigger", 0.0f);
    }

    for (int i = 0; i < vellicor::numWanders; ++i)
    {
        if (i == wander)
            continue;

        setWander (i, "Sync", 0.0f);
        setWander (i, "Rate", 0.005f);
        setWander (i, "Retrigger", 0.0f);
    }
}

void ModulationRig::setTransport (bool playing, juce::Optional<double> ppq, double bpm)
{
    // Also undoes an earlier removePlayHeadPosition().
    harness.playHead.hasPosition = true;
    harness.playHead.setTransport (playing, ppq, bpm);
}

void ModulationRig::runBlock()
{
    juce::MidiBuffer midi;
    runBlock (midi);
}

void ModulationRig::runBlock (juce::MidiBuffer& midi)
{
    // The block still holds the previous output, which would otherwise be fed back in as input.
    block.clear();
    harness.processBlock (block, midi);
}

void ModulationRig::runBlockAsFilled()
{
    harness.processBlock (block);
}

void ModulationRig::runBlocks (int count)
{
    for (int i = 0; i < count; ++i)
        runBlock();
}

float ModulationRig::source (int index) const
{
    return processor.modulation.sourceValues[(size_t) index].load();
}

float ModulationRig::display (int destinationIndex) const
{
    return processor.modulation.modulatedDisplayValues[(size_t) destinationIndex].load();
}

// Counts by comparing seeds, so the result is -1 if the run draws more than drawsBetween()'s
// default limit.
int ModulationRig::drawsDuring (int count)
{
    const auto before = processor.modulation.random.getSeed();
    runBlocks (count);
    return drawsBetween (before, processor.modulation.random.getSeed());
}

// Steps a copy from the first seed until it meets the second; equal seeds give 0. nextInt()
// advances the seed once, just as nextFloat() does, so steps equal draws.
int drawsBetween (juce::int64 seedBefore, juce::int64 seedAfter, int limit)
{
    juce::Random replay (seedBefore);

    for (int draws = 0; draws <= limit; ++draws)
    {
        if (replay.getSeed() == seedAfter)
            return draws;

        replay.nextInt();
    }

    return -1;
}

// Maps 0..1 to -1..1, so 0.75 becomes 0.5. It advances the generator passed in, so use a copy to
// peek.
float nextBipolar (juce::Random& random)
{
    return 2.0f * random.nextFloat() - 1.0f;
}

// An unknown ID returns 0, the same as Off, so a misspelt name makes a route that does nothing.
int destinationItem (const char* parameterID)
{
    const auto& ids = vellicor::destinationIDs();

    for (size_t d = 0; d < ids.size(); ++d)
        if (juce::String (ids[d]) == parameterID)
            return (int) d + 1;

    return 0;
}

// Unlike destinationItem(), this is the 0-based position in the list, and -1 for an unknown name.
float lfoDivisionItem (const char* name)
{
    return (float) vellicor::lfoDivisionNames().indexOf (name);
}

float wanderPeriodItem (const char* name)
{
    return (float) vellicor::wanderDivisionNames().indexOf (name);
}
} // namespace vellicor::test
