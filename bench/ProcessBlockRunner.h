#pragma once

#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace vellicor::bench
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// MIDI for the block with the given number (counting from 0), written into an empty buffer.
using Performance = std::function<void (juce::MidiBuffer&, juce::int64 block)>;

// Runs processBlock at 48 kHz on stereo noise in 512-sample blocks, after `patch` has set the
// parameters, and reports the real-time factor: seconds of audio per second of CPU.
inline void runProcessBlock (benchmark::State& state, const std::function<void (VellicorAudioProcessor&)>& patch,
                             juce::AudioPlayHead* playHead = nullptr, const Performance& performance = {})
{
    VellicorAudioProcessor processor;
    patch (processor);
    processor.setPlayHead (playHead);
    processor.setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor.prepareToPlay (benchSampleRate, benchBlockSize);

    juce::AudioBuffer<float> input (2, benchBlockSize), buffer (2, benchBlockSize);
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < benchBlockSize; ++i)
            input.setSample (ch, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));

    juce::MidiBuffer midi;
    juce::int64 block = 0;
    for (auto _ : state)
    {
        midi.clear();
        if (performance)
            performance (midi, block++);

        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double audioSeconds = (double) state.iterations() * benchBlockSize / benchSampleRate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}
} // namespace vellicor::bench
