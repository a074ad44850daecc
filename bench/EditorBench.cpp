#include "preview/EditorPreview.h"
#include "editor/shell/PluginEditor.h"
#include "state/tree/BatchEditing.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;

// Time goals on the message thread: a refresh tick well inside the 33 ms frame, and a full repaint
// of the MAIN page that leaves room for the host's own drawing.
constexpr double tickGoalSeconds = 0.001;
constexpr double paintGoalSeconds = 0.008;

// An editor at 1200 x 620 on the MAIN page of a processor that has run for a while, with one
// modulation route so a knob draws its ring.
struct RunningEditor
{
    RunningEditor()
    {
        processor.setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
        processor.prepareToPlay (benchSampleRate, benchBlockSize);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (0, vellicor::MatrixSetting::enabled), 1.0f);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (0, vellicor::MatrixSetting::source), 1.0f);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (0, vellicor::MatrixSetting::destination), 1.0f);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (0, vellicor::MatrixSetting::depth), 40.0f);

        editor = std::make_unique<VellicorAudioProcessorEditor> (processor);
        editor->setSize (1200, 620);
        vellicor::preview::playTestSignal (processor, benchSampleRate, benchBlockSize, 1.0,
                                           [this] { editor->timerCallback(); });
    }

    ~RunningEditor() { editor.reset(); }

    const vellicor::preview::ScratchHome home;
    VellicorAudioProcessor processor;
    std::unique_ptr<VellicorAudioProcessorEditor> editor;
};

// Reports how many times faster than its goal the measured operation runs (above 1 meets it).
void reportAgainstGoal (benchmark::State& state, double goalSeconds)
{
    state.counters["goal_x"] = benchmark::Counter ((double) state.iterations() * goalSeconds,
                                                   benchmark::Counter::kIsRate);
}

void BM_EditorTimerTick (benchmark::State& state)
{
    RunningEditor running;
    juce::AudioBuffer<float> block (2, benchBlockSize);
    juce::MidiBuffer midi;
    juce::Random random (3);
    int sign = 1;

    for (auto _ : state)
    {
        // Between ticks the audio moves on and a readout changes, as in a host.
        state.PauseTiming();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < benchBlockSize; ++i)
                block.setSample (ch, i, 0.2f * (2.0f * random.nextFloat() - 1.0f));
        running.processor.processBlock (block, midi);
        sign = -sign;
        vellicor::setPlainWithGesture (running.processor.parameters, vellicor::ParameterId::combFeedback, 40.0f + 10.0f * (float) sign);
        state.ResumeTiming();

        running.editor->timerCallback();
    }

    reportAgainstGoal (state, tickGoalSeconds);
}

void BM_EditorFullPaintMainPage (benchmark::State& state)
{
    RunningEditor running;
    auto& editor = *running.editor;
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (600, 300));
    }

    reportAgainstGoal (state, paintGoalSeconds);
}
} // namespace

BENCHMARK (BM_EditorTimerTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorFullPaintMainPage)->Unit (benchmark::kMillisecond);
