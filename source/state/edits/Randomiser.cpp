/*
 * Turns one sequence of random numbers into parameter writes. All draws come from the shared
 * generator, so adding, removing or reordering one changes the results of those after it. The LFO
 * methods build on each other: drawWholeLfo calls drawLfoShapeAndTiming, which passes through
 * drawTimingForCurrentSync to drawTiming. Sync decides there whether a division or a rate is
 * drawn. No undo step is opened here.
 */
#include "state/edits/Randomiser.h"

#include "modulation/RawValue.h"
#include "parameters/ParameterCatalogue.h"
#include "state/tree/BatchEditing.h"

namespace vellicor
{
namespace
{
// Fixed seed, the four ASCII bytes most significant first.
constexpr juce::int64 randomiserSeed = ('V' << 24) | ('L' << 16) | ('O' << 8) | 'R';

//==================================================================================================
// Effect parameters. Each draw is offset + scale × r, written in the parameter's plain units or
// along its normalised travel. The ranges keep random patches usable: feedback short of the
// self-oscillating extremes, a high cut that never muffles, a low cut that never thins out
// everything, drives in the lower quarter of their range and mixes of at least 20 %.
enum class Travel { plain, normalised };

using namespace Destination;

// One row of the table below. As r runs from 0 up to but not including 1, offset is the lowest
// value and offset + scale the upper bound.
struct EffectDraw
{
    int destination;
    Travel travel;
    float offset;
    float scale;
};

// Row order is draw order, so moving a row changes which random number each later setting
// receives. For combFeedback, r = 0.75 gives -92 + 184 × 0.75 = 46.
constexpr EffectDraw effectDraws[] {
    { combFrequency,    Travel::normalised, 0.0f,    1.0f },
    { combFeedback,     Travel::plain,      -92.0f,  184.0f },
    { combResonance,    Travel::plain,      0.0f,    100.0f },
    { combDamping,      Travel::plain,      0.0f,    100.0f },
    { combLowCut,       Travel::plain,      10.0f,   890.0f },
    { combHighCut,      Travel::plain,      2500.0f, 17500.0f },
    { combFine,         Travel::plain,      -100.0f, 200.0f },
    { combDrive,        Travel::plain,      0.0f,    3.0f },
    { combSpread,       Travel::plain,      0.0f,    100.0f },
    { combWidth,        Travel::plain,      20.0f,   180.0f },
    { combMix,          Travel::plain,      20.0f,   80.0f },
    { resFrequency,     Travel::normalised, 0.0f,    1.0f },
    { resDecay,         Travel::normalised, 0.04f,   0.88f },
    { resQ,             Travel::plain,      0.35f,   3.15f },
    { resHarmonicity,   Travel::plain,      -90.0f,  180.0f },
    { resDamping,       Travel::plain,      0.0f,    95.0f },
    { resBrightness,    Travel::plain,      5.0f,    95.0f },
    { resDrive,         Travel::plain,      0.0f,    6.0f },
    { resSpread,        Travel::plain,      0.0f,    100.0f },
    { resWidth,         Travel::plain,      20.0f,   180.0f },
    { resMix,           Travel::plain,      20.0f,   80.0f },
};
} // namespace

Randomiser::Randomiser (juce::AudioProcessorValueTreeState& stateToEdit)
    : random (randomiserSeed), state (stateToEdit)
{
}

void Randomiser::setPlain (const juce::String& id, float plainValue)
{
    setPlainWithGesture (state, id, plainValue);
}

void Randomiser::setNormalised (const juce::String& id, float normalised)
{
    // An unknown ID writes nothing, but its number has already been drawn by the caller, so the
    // draws that follow do not shift.
    if (auto* parameter = state.getParameter (id))
        setNormalisedWithGesture (*parameter, normalised);
}

void Randomiser::drawEffectParameters()
{
    for (const auto& draw : effectDraws)
    {
        // Drawn before the kind of travel is looked at, so each row takes its number in the same
        // way.
        const float value = draw.offset + draw.scale * random.nextFloat();

        const auto* id = destinationIDs()[(size_t) draw.destination];

        if (draw.travel == Travel::normalised)
            setNormalised (id, value);
        else
            setPlain (id, value);
    }

    // Writes a position in resonatorModeCounts, 0 to size - 1, not the mode count stored there.
    setPlain (ParameterId::resModes, (float) random.nextInt ((int) resonatorModeCounts.size()));
}

void Randomiser::drawTiming (const GeneratorFamily& family, int index, bool sync)
{
    // Only the setting in force is drawn; the other keeps its value and returns unchanged when
    // Sync is switched.
    if (sync)
        setPlain (family.id (index, family.division), (float) random.nextInt (family.numDivisions));
    else
        setNormalised (family.id (index, family.rate), random.nextFloat());
}

void Randomiser::drawTimingForCurrentSync (const GeneratorFamily& family, int index)
{
    drawTiming (family, index, rawSwitch (state.getRawParameterValue (family.id (index, family.sync))));
}

void Randomiser::drawTimingForAll (const GeneratorFamily& family, bool withMode)
{
    for (int i = 0; i < family.count; ++i)
    {
        bool sync = rawSwitch (state.getRawParameterValue (family.id (i, family.sync)));

        if (withMode)
        {
            // The new Sync is also passed straight to drawTiming, so the timing drawn fits the new
            // mode rather than the one read above.
            sync = random.nextBool();
            setPlain (family.id (i, family.sync), sync ? 1.0f : 0.0f);
        }

        drawTiming (family, i, sync);
    }
}

void Randomiser::drawLfoShapeAndTiming (const GeneratorFamily& lfos, int index)
{
    setPlain (lfos.id (index, LfoSetting::wave), (float) random.nextInt (lfoWaveNames().size()));
    drawTimingForCurrentSync (lfos, index);
}

void Randomiser::drawWholeLfo (const GeneratorFamily& lfos, int index)
{
    // Sync itself is not drawn here; the timing follows whichever mode the LFO is already in.
    drawLfoShapeAndTiming (lfos, index);
    setPlain (lfos.id (index, LfoSetting::phase), 360.0f * random.nextFloat());
    // Fade stays within the first 65 % of the control's travel.
    setNormalised (lfos.id (index, LfoSetting::fade), 0.65f * random.nextFloat());
    // Centred on zero: r = 0 gives -65, r = 0.5 gives 0, and 65 is approached but not reached.
    setPlain (lfos.id (index, LfoSetting::offset), -65.0f + 130.0f * random.nextFloat());
    setPlain (lfos.id (index, LfoSetting::retrigger), random.nextBool() ? 1.0f : 0.0f);
}

void Randomiser::drawRoute (MatrixRouteModel& routes, int slot, const std::vector<int>& candidateSources)
{
    // The list must not be empty. Each draw has its own statement because C++ does not fix the
    // order in which function arguments are evaluated, which would leave the sequence undefined.
    const int sourceItem = candidateSources[(size_t) random.nextInt ((int) candidateSources.size())];
    // nextInt starts at 0, so adding 1 skips "Off" and reaches every destination up to
    // numModDestinations.
    const int destinationItem = random.nextInt (numModDestinations) + 1;
    const float magnitude = 12.0f + 83.0f * random.nextFloat();
    // The sign is drawn apart from the size, which keeps depths between -12 and 12 out: r = 0.5
    // gives 53.5 or -53.5.
    const float depthPercent = random.nextBool() ? magnitude : -magnitude;

    routes.setRoute (slot, sourceItem, destinationItem, depthPercent);
    // Enabled comes last, so a slot that was off becomes active only once its route is complete.
    routes.setEnabled (slot, true);
}
} // namespace vellicor
