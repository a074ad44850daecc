#pragma once

#include "processor/PluginProcessor.h"

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: one prepared processor for the whole run (building one per input
// would spend the run constructing parameter trees), and the invariants each input must leave
// intact. A broken invariant aborts, which libFuzzer records as a crash with the input that did it.
namespace vellicor::fuzz
{
constexpr double sampleRate = 48000.0;
constexpr int maximumBlockSize = 512;

// Brings up JUCE once and returns the processor, stereo in and out, prepared at sampleRate.
VellicorAudioProcessor& preparedProcessor();

// Every parameter holds a finite value inside its range.
void checkParametersInRange (VellicorAudioProcessor& processor, const char* after);

// Runs one block of quiet noise with the given MIDI and checks that the output is finite and that
// the parameters are still in range afterwards.
void processAndCheck (VellicorAudioProcessor& processor, juce::MidiBuffer& midi, int numSamples, const char* after);

// Prints the broken invariant and aborts.
[[noreturn]] void fail (const juce::String& what);
} // namespace vellicor::fuzz

// libFuzzer's entry point, defined once by each target.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);
