#pragma once

#include "support/ProcessorHarness.h"

namespace vellicor::test
{
// A prepared processor with helpers to set up its modulation. By default every host block is a
// single 16-sample sub-block, so every value it publishes belongs to the block just processed.
struct ModulationRig
{
    explicit ModulationRig (double sampleRate = 48000.0, int blockSize = VellicorAudioProcessor::subBlockSize);

    void set (const juce::String& id, float plainValue) { harness.setPlain (id, plainValue); }
    void setLfo (int lfo, const char* suffix, float plainValue);
    void setWander (int wander, const char* suffix, float plainValue);

    // Enables matrix slot `slot` (0-based) from a Source item to a Destination item.
    void route (int slot, int sourceItem, int destinationItem, float depthPercent);

    // Holds LFO `lfo` at +1 or -1: a bipolar square that will not leave its first half-cycle
    // for the length of any test.
    void holdLfo (int lfo, bool positive);

    // Keeps every other generator from drawing random values: the LFOs never restart and do not
    // wrap for minutes, and the Wander generators take only the step of their very first call.
    void quietGeneratorsExcept (int lfo, int wander);

    // The host transport seen by the next blocks.
    void setTransport (bool playing, juce::Optional<double> ppq, double bpm = 120.0);
    void removePlayHeadPosition() { harness.playHead.hasPosition = false; }

    // Process blocks of silence; source() and display() then show the last sub-block's values.
    void runBlock();
    void runBlock (juce::MidiBuffer& midi);
    void runBlocks (int count);

    // Processes `block` as it is (fill it first), without clearing it.
    void runBlockAsFilled();

    float source (int index) const;
    float display (int destinationIndex) const;

    // Random values taken by the whole modulation step while running `count` blocks.
    int drawsDuring (int count);

    ProcessorHarness harness;
    VellicorAudioProcessor& processor;
    juce::AudioBuffer<float> block;
};

// How many values were drawn from a juce::Random between two of its seeds (-1 when more than
// `limit`). Every draw the generators make is one nextFloat(), which advances the seed once.
int drawsBetween (juce::int64 seedBefore, juce::int64 seedAfter, int limit = 100000);

// The next random value the generators would draw from `random`, as they use it (-1..1).
float nextBipolar (juce::Random& random);

// Destination and Source items of the matrix choices (the index + 1; 0 is "Off").
int destinationItem (const char* parameterID);
float lfoDivisionItem (const char* name);
float wanderPeriodItem (const char* name);
constexpr int lfoSourceItem (int lfo)
{
    return 1 + lfo;
}
constexpr int wanderSourceItem (int wander)
{
    return 5 + wander;
}
constexpr int modWheelItem = 9;
constexpr int velocityItem = 10;
constexpr int aftertouchItem = 11;
constexpr int inputEnvItem = 12;
} // namespace vellicor::test
