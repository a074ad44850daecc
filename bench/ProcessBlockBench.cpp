#include "ProcessBlockRunner.h"
#include "support/HeaviestPatch.h"

namespace
{
void BM_ProcessBlockDefaultPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor&) {});
}

void BM_ProcessBlockHeaviestPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, vellicor::test::setHeaviestStages);
}
} // namespace

BENCHMARK (BM_ProcessBlockDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeaviestPatch)->Unit (benchmark::kMicrosecond);
