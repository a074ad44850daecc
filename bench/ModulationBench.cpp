#include "ProcessBlockRunner.h"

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

// All eight generators busy (every wave shape, synced and free, fast Wander walks) and all 24
// matrix routes in use, covering every destination.
void modulateEverything (VellicorAudioProcessor& processor)
{
    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        const auto id = [i] (const char* suffix)
        { return VellicorAudioProcessor::lfoID (i, suffix); };
        processor.setParameterPlain (id ("Wave"), (float) (i * 2 % 7));
        processor.setParameterPlain (id ("Sync"), (float) (i % 2));
        processor.setParameterPlain (id ("Rate"), 1.5f + 3.0f * (float) i);
        processor.setParameterPlain (id ("Division"), (float) (4 + 2 * i));
        processor.setParameterPlain (id ("Unipolar"), (float) (i / 2));
        processor.setParameterPlain (id ("Fade"), 0.5f);
    }

    for (int i = 0; i < vellicor::numWanders; ++i)
    {
        const auto id = [i] (const char* suffix)
        { return VellicorAudioProcessor::wanderID (i, suffix); };
        processor.setParameterPlain (id ("Rate"), 2.0f);
        processor.setParameterPlain (id ("Sync"), (float) (i % 2));
        processor.setParameterPlain (id ("Division"), (float) (2 + i));
        processor.setParameterPlain (id ("Feel"), 80.0f);
        processor.setParameterPlain (id ("Smooth"), 20.0f * (float) i);
    }

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
    {
        const auto id = [slot] (const char* suffix)
        { return VellicorAudioProcessor::modID (slot, suffix); };
        processor.setParameterPlain (id ("Enabled"), 1.0f);
        processor.setParameterPlain (id ("Source"), (float) (1 + slot % 8)); // LFO 1-4, Wander 1-4
        processor.setParameterPlain (id ("Destination"), (float) (1 + slot % vellicor::numModDestinations));
        processor.setParameterPlain (id ("Depth"), slot % 2 == 0 ? 35.0f : -25.0f);
    }
}

// The most expensive settings of the stages: every resonator mode, comb resonance, drive,
// spread and the look-ahead limiter.
void heaviestStages (VellicorAudioProcessor& processor)
{
    processor.setParameterPlain ("resModes", 5.0f); // 8 modes
    processor.setParameterPlain ("combResonance", 100.0f);
    processor.setParameterPlain ("combDrive", 12.0f);
    processor.setParameterPlain ("resDrive", 24.0f);
    processor.setParameterPlain ("combSpread", 100.0f);
    processor.setParameterPlain ("resSpread", 100.0f);
    processor.setParameterPlain ("limiterMode", 2.0f); // "Punch"
}

void BM_ModulatedDefaultPatch (benchmark::State& state)
{
    PlayingPlayHead playHead;
    vellicor::bench::runProcessBlock (state, modulateEverything, &playHead);
}

void BM_ModulatedHeaviestPatch (benchmark::State& state)
{
    PlayingPlayHead playHead;
    vellicor::bench::runProcessBlock (
        state,
        [] (VellicorAudioProcessor& processor)
        {
            heaviestStages (processor);
            modulateEverything (processor);
        },
        &playHead);
}

// The same stages without modulation, as the reference that shows what modulation costs.
void BM_UnmodulatedHeaviestPatch (benchmark::State& state)
{
    vellicor::bench::runProcessBlock (state, heaviestStages);
}
} // namespace

BENCHMARK (BM_ModulatedDefaultPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModulatedHeaviestPatch)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_UnmodulatedHeaviestPatch)->Unit (benchmark::kMicrosecond);
