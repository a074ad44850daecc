#include "ProcessBlockRunner.h"

namespace
{
void BM_ProcessBlockDefaultPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor&) {});
}
} // namespace

BENCHMARK (BM_ProcessBlockDefaultPatch)->Unit (benchmark::kMicrosecond);
