#include "ProcessBlockRunner.h"

namespace
{
void setPlain (VellicorAudioProcessor& processor, const juce::String& id, float plainValue)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void BM_ProcessBlockDefaultPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor&) {});
}

// Every per-sample cost of the stages switched on at once: eight modes, both drives (a tanh per
// sample and channel in each stage), comb resonance (one more), and spread so the two channels
// are tuned apart.
void BM_ProcessBlockHeaviestPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& processor)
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
