#include "ProcessBlockRunner.h"
#include "support/HeaviestPatch.h"
#include "state/tree/BatchEditing.h"

namespace
{
// The default patch with the resonator's input driven hard, in each drive quality: the two cases
// differ only in the quality, so their ratio is what Clean's oversampled saturators cost.
void drivenResonator (VellicorAudioProcessor& processor, float qualityItem)
{
    vellicor::setPlainWithGesture (processor.parameters, vellicor::ParameterId::resDrive, 24.0f);
    vellicor::setPlainWithGesture (processor.parameters, vellicor::ParameterId::driveQuality, qualityItem);
}

void BM_DefaultPatchResonatorDriveClassic (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& p) { drivenResonator (p, 0.0f); });
}

void BM_DefaultPatchResonatorDriveClean (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& p) { drivenResonator (p, 1.0f); });
}

// The heaviest patch drives the resonator at 24 dB, so its cost depends on the quality too:
// BM_ProcessBlockHeaviestPatch plays it as new instances do (Clean), this one as older states do.
void BM_HeaviestPatchClassic (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, [] (VellicorAudioProcessor& p)
    {
        vellicor::test::setHeaviestStages (p);
        vellicor::setPlainWithGesture (p.parameters, vellicor::ParameterId::driveQuality, 0.0f);
    });
}
} // namespace

BENCHMARK (BM_DefaultPatchResonatorDriveClassic)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchResonatorDriveClean)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_HeaviestPatchClassic)->Unit (benchmark::kMicrosecond);
