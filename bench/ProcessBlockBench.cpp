#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Runs processBlock on noise and reports the real-time factor: seconds of audio per second of CPU.
void runProcessBlock (benchmark::State& state, const std::function<void (VellicorAudioProcessor&)>& patch)
{
    VellicorAudioProcessor processor;
    patch (processor);
    processor.setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor.prepareToPlay (benchSampleRate, benchBlockSize);

    juce::AudioBuffer<float> input (2, benchBlockSize), buffer (2, benchBlockSize);
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < benchBlockSize; ++i)
            input.setSample (ch, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));

    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double audioSeconds = (double) state.iterations() * benchBlockSize / benchSampleRate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

void setPlain (VellicorAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void BM_ProcessBlockDefaultPatch (benchmark::State& state)
{
    runProcessBlock (state, [] (VellicorAudioProcessor&) {});
}

// Every per-sample cost switched on at once: eight modes, both drives (a tanh per sample and
// channel in each stage), comb resonance (one more), and spread so the two channels are tuned
// apart.
void BM_ProcessBlockHeaviestPatch (benchmark::State& state)
{
    runProcessBlock (state, [] (VellicorAudioProcessor& processor)
    {
        setPlain (processor, "resModes", 5.0f); // "8"
        setPlain (processor, "combDrive", 12.0f);
        setPlain (processor, "combResonance", 100.0f);
        setPlain (processor, "resDrive", 24.0f);
        setPlain (processor, "combSpread", 100.0f);
        setPlain (processor, "resSpread", 100.0f);
    });
}
} // namespace

BENCHMARK (BM_ProcessBlockDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeaviestPatch)->Unit (benchmark::kMicrosecond);
