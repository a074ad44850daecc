#include "processor/PluginProcessor.h"
#include "state/BatchEditing.h"

#include <vector>

// The one-click batch edits: randomisers, Init and the order swap. Every random draw comes from
// randomiserRandom, in a fixed order, so a fresh processor always produces the same sequence of
// results. Each edit is one named undo step (BatchEditTransaction).

namespace
{
using Processor = VellicorAudioProcessor;
namespace Matrix = vellicor::MatrixSetting;

// Matrix Source items: 0 is "Off", then the LFOs and Wanders, then the performance sources.
constexpr int numGeneratorSources = vellicor::numLfos + vellicor::numWanders;
constexpr int firstPerformanceSourceItem = vellicor::modWheelSource + 1;
constexpr int lastSourceItem = vellicor::numModSources;

//==================================================================================================
// Writes and reads by parameter ID; a missing parameter is skipped or reads as 0.

// Used where a draw should follow the control's own (skewed) travel: frequencies, rates, decay, fade.
void setNormalised (Processor& processor, const juce::String& id, float normalised)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        vellicor::setNormalisedWithGesture (*parameter, normalised);
}

float rawValue (const std::atomic<float>* raw)
{
    return raw != nullptr ? raw->load() : 0.0f;
}

bool isOn (const Processor& processor, const juce::String& id)
{
    return rawValue (processor.parameters.getRawParameterValue (id)) > 0.5f;
}

float nextFloat (Processor& processor) { return processor.randomiserRandom.nextFloat(); }
int nextInt (Processor& processor, int numChoices) { return processor.randomiserRandom.nextInt (numChoices); }

// Fisher-Yates, drawing nextInt (k) for k from the size down to 2.
template <typename Item>
void shuffle (std::vector<Item>& items, juce::Random& random)
{
    for (int k = (int) items.size(); k >= 2; --k)
        std::swap (items[(size_t) (k - 1)], items[(size_t) random.nextInt (k)]);
}

//==================================================================================================
// Effect parameters. Each draw is offset + scale × r, written in the parameter's plain units or
// along its normalised travel. The ranges keep random patches usable: feedback short of the
// self-oscillating extremes, a high cut that never muffles, a low cut that never thins out
// everything, drives in the lower quarter of their range and mixes of at least 20 %.
enum class Travel { plain, normalised };

struct EffectDraw
{
    const char* id;
    Travel travel;
    float offset;
    float scale;
};

constexpr EffectDraw effectDraws[] {
    { "combFrequency",  Travel::normalised, 0.0f,    1.0f },
    { "combFeedback",   Travel::plain,      -92.0f,  184.0f },
    { "combResonance",  Travel::plain,      0.0f,    100.0f },
    { "combDamping",    Travel::plain,      0.0f,    100.0f },
    { "combLowCut",     Travel::plain,      10.0f,   890.0f },
    { "combHighCut",    Travel::plain,      2500.0f, 17500.0f },
    { "combFine",       Travel::plain,      -100.0f, 200.0f },
    { "combDrive",      Travel::plain,      0.0f,    3.0f },
    { "combSpread",     Travel::plain,      0.0f,    100.0f },
    { "combWidth",      Travel::plain,      20.0f,   180.0f },
    { "combMix",        Travel::plain,      20.0f,   80.0f },
    { "resFrequency",   Travel::normalised, 0.0f,    1.0f },
    { "resDecay",       Travel::normalised, 0.04f,   0.88f },
    { "resQ",           Travel::plain,      0.35f,   3.15f },
    { "resHarmonicity", Travel::plain,      -90.0f,  180.0f },
    { "resDamping",     Travel::plain,      0.0f,    95.0f },
    { "resBrightness",  Travel::plain,      5.0f,    95.0f },
    { "resDrive",       Travel::plain,      0.0f,    6.0f },
    { "resSpread",      Travel::plain,      0.0f,    100.0f },
    { "resWidth",       Travel::plain,      20.0f,   180.0f },
    { "resMix",         Travel::plain,      20.0f,   80.0f },
};

//==================================================================================================
// Generator timing: a synced generator gets a random division, a free one a random rate.
struct GeneratorFamily
{
    juce::String (*id) (int index, const juce::String& suffix);
    int count;
    int numDivisions;
};

GeneratorFamily lfoFamily() { return { &Processor::lfoID, vellicor::numLfos, vellicor::lfoDivisionNames().size() }; }
GeneratorFamily wanderFamily() { return { &Processor::wanderID, vellicor::numWanders, vellicor::wanderDivisionNames().size() }; }

void drawTiming (Processor& processor, const GeneratorFamily& family, int index, bool sync)
{
    if (sync)
        processor.setParameterPlain (family.id (index, "Division"), (float) nextInt (processor, family.numDivisions));
    else
        setNormalised (processor, family.id (index, "Rate"), nextFloat (processor));
}

void drawTimingForCurrentSync (Processor& processor, const GeneratorFamily& family, int index)
{
    drawTiming (processor, family, index, isOn (processor, family.id (index, "Sync")));
}

void drawTimingForAll (Processor& processor, const GeneratorFamily& family, bool withMode)
{
    for (int i = 0; i < family.count; ++i)
    {
        bool sync = isOn (processor, family.id (i, "Sync"));

        if (withMode)
        {
            sync = processor.randomiserRandom.nextBool();
            processor.setParameterPlain (family.id (i, "Sync"), sync ? 1.0f : 0.0f);
        }

        drawTiming (processor, family, i, sync);
    }
}

// A negative index means every generator of the family; a larger one than exists, the last.
juce::Range<int> generatorsToEdit (int index, int count)
{
    if (index < 0)
        return { 0, count };

    const int single = juce::jmin (index, count - 1);
    return { single, single + 1 };
}

void drawLfoWave (Processor& processor, int lfo)
{
    processor.setParameterPlain (Processor::lfoID (lfo, "Wave"), (float) nextInt (processor, vellicor::lfoWaveNames().size()));
}

//==================================================================================================
// Matrix routes.
struct Route
{
    int slot;
    int sourceItem;
    int destinationItem;
    float depthPercent;
};

float matrixRaw (const Processor& processor, int slot, int setting)
{
    return rawValue (processor.matrixValues[(size_t) slot][(size_t) setting]);
}

int sourceItemOf (const Processor& processor, int slot) { return (int) matrixRaw (processor, slot, Matrix::source); }

// A route takes effect only when it is switched on and has both a source and a destination.
bool isActive (const Processor& processor, int slot)
{
    return matrixRaw (processor, slot, Matrix::enabled) > 0.5f
        && sourceItemOf (processor, slot) > 0
        && (int) matrixRaw (processor, slot, Matrix::destination) > 0;
}

std::vector<Route> activeRoutes (const Processor& processor)
{
    std::vector<Route> routes;

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        if (isActive (processor, slot))
            routes.push_back ({ slot,
                                sourceItemOf (processor, slot),
                                (int) matrixRaw (processor, slot, Matrix::destination),
                                matrixRaw (processor, slot, Matrix::depth) });

    return routes;
}

// The LFOs and Wanders are always candidates; a performance source (mod wheel, velocity,
// aftertouch, input envelope) only when the user already routes it, because it needs playing
// or input to do anything.
std::vector<int> candidateSources (const Processor& processor, bool onlyActiveSlots)
{
    std::vector<int> candidates;

    for (int item = 1; item <= numGeneratorSources; ++item)
        candidates.push_back (item);

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
    {
        if (onlyActiveSlots && ! isActive (processor, slot))
            continue;

        const int item = sourceItemOf (processor, slot);

        if (item >= firstPerformanceSourceItem && item <= lastSourceItem
            && std::find (candidates.begin(), candidates.end(), item) == candidates.end())
            candidates.push_back (item);
    }

    return candidates;
}

void setSlot (Processor& processor, int slot, int sourceItem, int destinationItem, float depthPercent)
{
    processor.setParameterPlain (Processor::modID (slot, "Source"), (float) sourceItem);
    processor.setParameterPlain (Processor::modID (slot, "Destination"), (float) destinationItem);
    processor.setParameterPlain (Processor::modID (slot, "Depth"), depthPercent);
}

// A random route of audible but never extreme depth (12..95 %, either sign).
void drawRoute (Processor& processor, int slot, const std::vector<int>& candidates)
{
    auto& random = processor.randomiserRandom;
    const int sourceItem = candidates[(size_t) random.nextInt ((int) candidates.size())];
    const int destinationItem = random.nextInt (vellicor::numModDestinations) + 1;
    const float magnitude = 12.0f + 83.0f * random.nextFloat();
    const float depthPercent = random.nextBool() ? magnitude : -magnitude;

    setSlot (processor, slot, sourceItem, destinationItem, depthPercent);
    processor.setParameterPlain (Processor::modID (slot, "Enabled"), 1.0f);
}

void clearSlot (Processor& processor, int slot)
{
    processor.setParameterPlain (Processor::modID (slot, "Enabled"), 0.0f);
    setSlot (processor, slot, 0, 0, 0.0f);
}
} // namespace

//==================================================================================================
void VellicorAudioProcessor::randomiseEffectParameters()
{
    const vellicor::BatchEditTransaction transaction (parameters, "Randomise effect parameters", batchEditActive);

    for (const auto& draw : effectDraws)
    {
        const float value = draw.offset + draw.scale * nextFloat (*this);

        if (draw.travel == Travel::normalised)
            setNormalised (*this, draw.id, value);
        else
            setParameterPlain (draw.id, value);
    }

    setParameterPlain ("resModes", (float) nextInt (*this, (int) vellicor::resonatorModeCounts.size()));
}

void VellicorAudioProcessor::randomiseLfoTiming (bool withMode)
{
    const vellicor::BatchEditTransaction transaction (parameters,
                                                      withMode ? "Randomise LFO timing + mode" : "Randomise LFO timing",
                                                      batchEditActive);
    drawTimingForAll (*this, lfoFamily(), withMode);
}

void VellicorAudioProcessor::randomiseWanderTiming (bool withMode)
{
    const vellicor::BatchEditTransaction transaction (parameters,
                                                      withMode ? "Randomise Wander timing + mode" : "Randomise Wander timing",
                                                      batchEditActive);
    drawTimingForAll (*this, wanderFamily(), withMode);
}

void VellicorAudioProcessor::randomiseLfoShapeAndTiming (int lfoIndex)
{
    const vellicor::BatchEditTransaction transaction (parameters,
                                                      lfoIndex < 0 ? juce::String ("Randomise LFO shapes + timing")
                                                                   : "Randomise LFO " + juce::String (lfoIndex + 1),
                                                      false);
    const auto family = lfoFamily();
    const auto lfos = generatorsToEdit (lfoIndex, family.count);

    for (int i = lfos.getStart(); i < lfos.getEnd(); ++i)
    {
        drawLfoWave (*this, i);
        drawTimingForCurrentSync (*this, family, i);
    }
}

void VellicorAudioProcessor::randomiseWanderTimingFor (int wanderIndex)
{
    const vellicor::BatchEditTransaction transaction (parameters,
                                                      wanderIndex < 0 ? juce::String ("Randomise Wander timing")
                                                                      : "Randomise Wander " + juce::String (wanderIndex + 1),
                                                      false);
    const auto family = wanderFamily();
    const auto wanders = generatorsToEdit (wanderIndex, family.count);

    for (int i = wanders.getStart(); i < wanders.getEnd(); ++i)
        drawTimingForCurrentSync (*this, family, i);
}

//==================================================================================================
void VellicorAudioProcessor::randomiseMatrixAssignments()
{
    const vellicor::BatchEditTransaction transaction (parameters, "Randomise matrix assignments", batchEditActive);
    const auto candidates = candidateSources (*this, true);

    std::vector<int> slots;
    for (const auto& route : activeRoutes (*this))
        slots.push_back (route.slot);

    // An empty matrix gets six routes in randomly chosen slots.
    if (slots.empty())
    {
        for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
            slots.push_back (slot);

        shuffle (slots, randomiserRandom);
        slots.resize (6);
    }

    for (const int slot : slots)
        drawRoute (*this, slot, candidates);
}

void VellicorAudioProcessor::randomiseMatrixContiguous()
{
    const vellicor::BatchEditTransaction transaction (parameters, "Randomise matrix (contiguous)", false);

    // Performance sources stay candidates while any slot holds them, even switched off.
    const auto candidates = candidateSources (*this, false);
    const int lastRoute = nextInt (*this, vellicor::numMatrixSlots);

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
    {
        if (slot <= lastRoute)
            drawRoute (*this, slot, candidates);
        else
            clearSlot (*this, slot);
    }
}

void VellicorAudioProcessor::scrambleMatrixRoutes()
{
    const vellicor::BatchEditTransaction transaction (parameters, "Scramble matrix routes", batchEditActive);
    const auto routes = activeRoutes (*this);

    if (routes.size() < 2)
        return;

    // The routes keep their ingredients; only which source meets which destination and depth,
    // and in which slot, changes.
    std::vector<int> sources, destinations;
    std::vector<float> depths;

    for (const auto& route : routes)
    {
        sources.push_back (route.sourceItem);
        destinations.push_back (route.destinationItem);
        depths.push_back (route.depthPercent);
    }

    shuffle (sources, randomiserRandom);
    shuffle (destinations, randomiserRandom);
    shuffle (depths, randomiserRandom);

    for (size_t i = 0; i < routes.size(); ++i)
        setSlot (*this, routes[i].slot, sources[i], destinations[i], depths[i]);
}

void VellicorAudioProcessor::enableMatrixRow (int row)
{
    if (row >= 0 && row < vellicor::numMatrixSlots)
        setParameterPlain (modID (row, "Enabled"), 1.0f);
}

//==================================================================================================
void VellicorAudioProcessor::requestOrderSwap()
{
    auto* order = parameters.getParameter ("effectOrder");

    if (order == nullptr)
        return;

    const vellicor::BatchEditTransaction transaction (parameters, "Swap effect order", batchEditActive);
    vellicor::setNormalisedWithGesture (*order, order->getValue() < 0.5f ? 1.0f : 0.0f);
}

void VellicorAudioProcessor::randomiseAll()
{
    const vellicor::BatchEditTransaction transaction (parameters, "Randomise effects + LFOs + matrix + order", false);
    const juce::ScopedValueSetter<bool> enclosing (batchEditActive, true);

    randomiseEffectParameters();

    // Shapes, timing, phase, fade, offset and retrigger of every LFO; Sync and Unipolar are the
    // user's structural choices and stay.
    const auto family = lfoFamily();

    for (int i = 0; i < family.count; ++i)
    {
        drawLfoWave (*this, i);
        drawTimingForCurrentSync (*this, family, i);
        setParameterPlain (lfoID (i, "Phase"), 360.0f * nextFloat (*this));
        setNormalised (*this, lfoID (i, "Fade"), 0.65f * nextFloat (*this));
        setParameterPlain (lfoID (i, "Offset"), -65.0f + 130.0f * nextFloat (*this));
        setParameterPlain (lfoID (i, "Retrigger"), randomiserRandom.nextBool() ? 1.0f : 0.0f);
    }

    randomiseMatrixAssignments();
    requestOrderSwap();
}

void VellicorAudioProcessor::resetToInit()
{
    const vellicor::BatchEditTransaction transaction (parameters, "Init", false);

    // Every parameter, including order, limiter mode and frequency display; the MIDI mappings
    // live outside the parameters and stay.
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            vellicor::setNormalisedWithGesture (*ranged, ranged->getDefaultValue());

    // Init starts from silence, not from whatever the old settings left ringing.
    dspResetRequested.store (true);
}
