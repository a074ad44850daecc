#include "state/edits/BatchEdits.h"

#include "parameters/ParameterIds.h"
#include "state/tree/BatchEditing.h"

#include <vector>

// Every random draw comes from the randomiser, in a fixed order, so a fresh plug-in always
// produces the same sequence of results.

namespace vellicor
{
namespace
{
// A negative index means every generator of the family; a larger one than exists, the last.
juce::Range<int> generatorsToEdit (int index, int count)
{
    if (index < 0)
        return { 0, count };

    const int single = juce::jmin (index, count - 1);
    return { single, single + 1 };
}
} // namespace

BatchEdits::BatchEdits (juce::AudioProcessorValueTreeState& stateToEdit, Randomiser& randomiserToUse,
                        MatrixRouteModel& routesToEdit, const GeneratorFamily& lfoFamily,
                        const GeneratorFamily& wanderFamily, std::atomic<bool>& resetRequest)
    : state (stateToEdit),
      randomiser (randomiserToUse),
      routes (routesToEdit),
      lfos (lfoFamily),
      wanders (wanderFamily),
      dspResetRequested (resetRequest)
{
}

//==================================================================================================
void BatchEdits::randomiseEffectParameters()
{
    const BatchEditTransaction transaction (state, "Randomise effect parameters", batchEditActive);
    randomiser.drawEffectParameters();
}

void BatchEdits::randomiseLfoTiming (bool withMode)
{
    const BatchEditTransaction transaction (state, withMode ? "Randomise LFO timing + mode" : "Randomise LFO timing",
                                            batchEditActive);
    randomiser.drawTimingForAll (lfos, withMode);
}

void BatchEdits::randomiseWanderTiming (bool withMode)
{
    const BatchEditTransaction transaction (state,
                                            withMode ? "Randomise Wander timing + mode" : "Randomise Wander timing",
                                            batchEditActive);
    randomiser.drawTimingForAll (wanders, withMode);
}

void BatchEdits::randomiseLfoShapeAndTiming (int lfoIndex)
{
    randomiseGenerators (lfos, lfoIndex, "Randomise LFO shapes + timing",
                         [this] (int i) { randomiser.drawLfoShapeAndTiming (lfos, i); });
}

void BatchEdits::randomiseWanderTimingFor (int wanderIndex)
{
    randomiseGenerators (wanders, wanderIndex, "Randomise Wander timing",
                         [this] (int i) { randomiser.drawTimingForCurrentSync (wanders, i); });
}

template <typename Draw>
void BatchEdits::randomiseGenerators (const GeneratorFamily& family, int index, const char* nameForAll, Draw draw)
{
    const BatchEditTransaction transaction (state,
                                            index < 0 ? juce::String (nameForAll)
                                                      : "Randomise " + juce::String (family.undoName) + " "
                                                            + juce::String (index + 1),
                                            false);
    const auto edited = generatorsToEdit (index, family.count);

    for (int i = edited.getStart(); i < edited.getEnd(); ++i)
        draw (i);
}

//==================================================================================================
void BatchEdits::randomiseMatrixAssignments()
{
    const BatchEditTransaction transaction (state, "Randomise matrix assignments", batchEditActive);
    const auto candidates = routes.candidateSources (true);

    std::vector<int> slots;
    for (const auto& route : routes.activeRoutes())
        slots.push_back (route.slot);

    // An empty matrix gets six routes in randomly chosen slots.
    if (slots.empty())
    {
        for (int slot = 0; slot < numMatrixSlots; ++slot)
            slots.push_back (slot);

        randomiser.shuffle (slots);
        slots.resize (6);
    }

    for (const int slot : slots)
        randomiser.drawRoute (routes, slot, candidates);
}

void BatchEdits::randomiseMatrixContiguous()
{
    const BatchEditTransaction transaction (state, "Randomise matrix (contiguous)", false);

    // Performance sources stay candidates while any slot holds them, even switched off.
    const auto candidates = routes.candidateSources (false);
    const int lastRoute = randomiser.random.nextInt (numMatrixSlots);

    for (int slot = 0; slot < numMatrixSlots; ++slot)
    {
        if (slot <= lastRoute)
            randomiser.drawRoute (routes, slot, candidates);
        else
            routes.clear (slot);
    }
}

void BatchEdits::scrambleMatrixRoutes()
{
    const BatchEditTransaction transaction (state, "Scramble matrix routes", batchEditActive);
    const auto active = routes.activeRoutes();

    if (active.size() < 2)
        return;

    // The routes keep their ingredients; only which source meets which destination and depth,
    // and in which slot, changes.
    std::vector<int> sources, destinations;
    std::vector<float> depths;

    for (const auto& route : active)
    {
        sources.push_back (route.sourceItem);
        destinations.push_back (route.destinationItem);
        depths.push_back (route.depthPercent);
    }

    randomiser.shuffle (sources);
    randomiser.shuffle (destinations);
    randomiser.shuffle (depths);

    for (size_t i = 0; i < active.size(); ++i)
        routes.setRoute (active[i].slot, sources[i], destinations[i], depths[i]);
}

//==================================================================================================
void BatchEdits::requestOrderSwap()
{
    auto* order = state.getParameter (ParameterId::effectOrder);

    if (order == nullptr)
        return;

    const BatchEditTransaction transaction (state, "Swap effect order", batchEditActive);
    setNormalisedWithGesture (*order, order->getValue() < 0.5f ? 1.0f : 0.0f);
}

void BatchEdits::randomiseAll()
{
    const BatchEditTransaction transaction (state, "Randomise effects + LFOs + matrix + order", false);
    const juce::ScopedValueSetter<bool> enclosing (batchEditActive, true);

    randomiseEffectParameters();

    // Shapes, timing, phase, fade, offset and retrigger of every LFO; Sync and Unipolar are the
    // user's structural choices and stay.
    for (int i = 0; i < lfos.count; ++i)
        randomiser.drawWholeLfo (lfos, i);

    randomiseMatrixAssignments();
    requestOrderSwap();
}

void BatchEdits::resetToInit()
{
    const BatchEditTransaction transaction (state, "Init", false);

    // Every parameter, including order, limiter mode and frequency display; the MIDI mappings
    // live outside the parameters and stay.
    for (auto* parameter : state.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            setNormalisedWithGesture (*ranged, ranged->getDefaultValue());

    // Init starts from silence, not from whatever the old settings left ringing.
    dspResetRequested.store (true);
}
} // namespace vellicor
