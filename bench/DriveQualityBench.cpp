#include "ProcessBlockRunner.h"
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
} // namespace

BENCHMARK (BM_DefaultPatchResonatorDriveClassic)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DefaultPatchResonatorDriveClean)->Unit (benchmark::kMicrosecond);
