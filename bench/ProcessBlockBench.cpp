#include "ProcessBlockRunner.h"

namespace
{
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
        processor.setParameterPlain ("resModes", 5.0f); // "8"
        processor.setParameterPlain ("combDrive", 12.0f);
        processor.setParameterPlain ("combResonance", 100.0f);
        processor.setParameterPlain ("resDrive", 24.0f);
        processor.setParameterPlain ("combSpread", 100.0f);
        processor.setParameterPlain ("resSpread", 100.0f);
    });
}
} // namespace

BENCHMARK (BM_ProcessBlockDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeaviestPatch)->Unit (benchmark::kMicrosecond);
