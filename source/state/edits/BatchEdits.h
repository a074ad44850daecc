#pragma once

#include "state/edits/GeneratorFamily.h"
#include "state/edits/MatrixRoutes.h"
#include "state/edits/Randomiser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace vellicor
{
// The one-click batch edits: the randomisers, Init and the order swap. Each is one named undo
// step (BatchEditTransaction); randomiseAll runs several of them inside its own single step.
class BatchEdits
{
public:
    BatchEdits (juce::AudioProcessorValueTreeState& state, Randomiser& randomiser, MatrixRouteModel& routes,
                const GeneratorFamily& lfos, const GeneratorFamily& wanders, std::atomic<bool>& dspResetRequested);

    void randomiseEffectParameters();
    void randomiseLfoTiming (bool withMode);
    void randomiseWanderTiming (bool withMode);

    // A negative index means every generator of the family; a larger one than exists, the last.
    void randomiseLfoShapeAndTiming (int lfoIndex);
    void randomiseWanderTimingFor (int wanderIndex);

    // The active routes get new random routes; an empty matrix gets six in random slots.
    void randomiseMatrixAssignments();

    // Routes in the first 1..24 slots, the rest cleared.
    void randomiseMatrixContiguous();

    // The active routes exchange their sources, destinations and depths.
    void scrambleMatrixRoutes();

    void requestOrderSwap();
    void randomiseAll();

    // Every parameter back to its default; the MIDI mappings stay. The stages are silenced.
    void resetToInit();

    // Set while an enclosing batch edit has already named the undo transaction.
    bool batchEditActive = false;

private:
    // One undo step that draws for one generator of the family, or for all of them (index < 0).
    template <typename Draw>
    void randomiseGenerators (const GeneratorFamily& family, int index, const char* nameForAll, Draw draw);

    juce::AudioProcessorValueTreeState& state;
    Randomiser& randomiser;
    MatrixRouteModel& routes;
    const GeneratorFamily& lfos;
    const GeneratorFamily& wanders;
    std::atomic<bool>& dspResetRequested;

    JUCE_DECLARE_NON_COPYABLE (BatchEdits)
};
} // namespace vellicor
