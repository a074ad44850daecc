#include "ProcessBlockRunner.h"
#include "support/HeaviestPatch.h"

namespace
{
// A host transport that plays on by one block per call, so synced LFOs stay locked to it.
class PlayingPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (128.0);
        info.setPpqPosition (ppq);
        ppq += vellicor::bench::benchBlockSize / vellicor::bench::benchSampleRate * 128.0 / 60.0;
        return info;
    }

private:
    mutable double ppq = 0.0;
};

void BM_ModulatedDefaultPatch (benchmark::State& state)
{
    PlayingPlayHead playHead;
    vellicor::bench::runProcessBlock (state, vellicor::test::setHeaviestModulation, &playHead);
}

// Against BM_ProcessBlockHeaviestPatch (the same stages unmodulated) this shows what modulation
// costs.
void BM_ModulatedHeaviestPatch (benchmark::State& state)
{
    PlayingPlayHead playHead;
    vellicor::bench::runProcessBlock (state, vellicor::test::setHeaviestPatch, &playHead);
}
} // namespace

BENCHMARK (BM_ModulatedDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModulatedHeaviestPatch)->Unit (benchmark::kMicrosecond);
