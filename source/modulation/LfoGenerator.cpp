#include "modulation/LfoGenerator.h"

#include "modulation/RawValue.h"
#include "modulation/TempoDivisions.h"

#include <cmath>

namespace vellicor
{
namespace
{
// std::floor (x) for a phase. Without SSE4.1 the library's floor is a long sequence, and it ran
// three times per LFO and sub-block; phases stay within [0, 2), where the answer is plain. The
// result is the library's for every x.
double wholeCycles (double x) noexcept
{
    if (x >= 0.0 && x < 1.0)
        return 0.0;
    if (x >= 1.0 && x < 2.0)
        return 1.0;
    return std::floor (x);
}

float randomBipolar (juce::Random& random) noexcept
{
    return 2.0f * random.nextFloat() - 1.0f;
}

// A restart: the random shapes get fresh values and the fade-in starts over.
void restart (LfoState& state, float fadeSeconds, juce::Random& random) noexcept
{
    state.fadeProgress = fadeSeconds <= 0.0f ? 1.0 : 0.0;
    state.heldValue = randomBipolar (random);
    state.smoothStart = randomBipolar (random);
    state.smoothTarget = randomBipolar (random);
    state.lastCycle.reset();
}

// A new cycle: S&H holds a new value and Smooth Random glides on from where it arrived.
void enterNextCycle (LfoState& state, juce::Random& random) noexcept
{
    state.heldValue = randomBipolar (random);
    state.smoothStart = state.smoothTarget;
    state.smoothTarget = randomBipolar (random);
}

float shapeValue (int shape, double p, const LfoState& state) noexcept
{
    switch (shape)
    {
        case LfoSettings::triangle:
            return (float) (1.0 - 4.0 * std::abs (p - 0.5));
        case LfoSettings::sawUp:
            return (float) (2.0 * p - 1.0);
        case LfoSettings::sawDown:
            return (float) (1.0 - 2.0 * p);
        case LfoSettings::square:
            return p < 0.5 ? 1.0f : -1.0f;
        case LfoSettings::sampleAndHold:
            return state.heldValue;
        case LfoSettings::smoothRandom:
            return (float) (state.smoothStart + (state.smoothTarget - state.smoothStart) * (1.0 - std::cos (juce::MathConstants<double>::pi * p)) * 0.5);
        case LfoSettings::sine:
        default:
            return std::sin ((float) p * 6.2831855f);
    }
}

// Whether the LFO reads its phase from the song position in this sub-block.
bool locksToTransport (const LfoSettings& settings, const HostTransport& transport) noexcept
{
    return transport.isPlaying && transport.ppqValid && settings.sync;
}

// Turning Retrigger on restarts once; while it is on, every transport start or jump restarts.
bool restartDue (const LfoState& state, const LfoSettings& settings, const HostTransport& transport) noexcept
{
    return settings.retrigger && (! state.lastRetrigger || transport.retriggerPending);
}

bool fadeInDone (const LfoState& state, float fadeSeconds) noexcept
{
    return fadeSeconds <= 0.0f || state.fadeProgress >= 1.0;
}

// The fade-in runs in real time, but holds while the host reports a stopped transport, so a
// fade started by a retrigger is not used up before playback begins.
float fadeGain (LfoState& state, float fadeSeconds, const HostTransport& transport, int n) noexcept
{
    if (fadeInDone (state, fadeSeconds))
        return 1.0f;

    if (! (transport.ppqValid && ! transport.isPlaying))
        state.fadeProgress = juce::jmin (1.0, state.fadeProgress + n / (fadeSeconds * transport.sampleRate));

    return (float) state.fadeProgress;
}

// Free running: the phase moves on after the sub-block's value was taken, and each crossed cycle
// boundary (at most one per sub-block) moves the random shapes on.
void advanceFreePhase (LfoState& state, double step, juce::Random& random) noexcept
{
    const double next = state.phase + step;

    if (wholeCycles (next) != wholeCycles (state.phase))
        enterNextCycle (state, random);

    state.phase = next - wholeCycles (next);
}
} // namespace

LfoSettings LfoSettings::read (const std::array<std::atomic<float>*, numGeneratorSettings>& values) noexcept
{
    LfoSettings s;
    s.shape = juce::jlimit (0, 6, (int) rawValue (values[LfoSetting::wave]));
    s.rateHz = rawValue (values[LfoSetting::rate]);
    s.sync = rawSwitch (values[LfoSetting::sync]);
    s.division = (int) rawValue (values[LfoSetting::division]);
    s.phaseDegrees = rawValue (values[LfoSetting::phase]);
    s.unipolar = rawSwitch (values[LfoSetting::unipolar]);
    s.retrigger = rawSwitch (values[LfoSetting::retrigger]);
    s.fadeSeconds = rawValue (values[LfoSetting::fade]);
    s.offset = rawValue (values[LfoSetting::offset]) * 0.01f;
    return s;
}

namespace
{
// One sub-block of an LFO; its value is only worked out when wanted, and is 0 otherwise.
float runLfo (LfoState& state, const LfoSettings& settings, const HostTransport& transport,
              int start, int n, juce::Random& random, bool valueWanted) noexcept
{
    const double phaseOffset = settings.phaseDegrees / 360.0;

    const bool retrigger = restartDue (state, settings, transport);
    const bool lockedNow = locksToTransport (settings, transport);
    double p = 0.0;

    if (lockedNow)
    {
        // Locked to the song position: the phase is read from the position, so a synced LFO
        // lands on the same part of its cycle at the same bar however playback got there.
        if (retrigger || ! state.locked)
        {
            restart (state, settings.fadeSeconds, random);
            state.locked = true;
        }

        const double ppqNow = transport.ppqPosition + start / transport.sampleRate * transport.bpm / 60.0;
        const double cycles = ppqNow / beatsForItem (lfoDivisionBeats, settings.division);
        const double total = phaseOffset + cycles;
        const auto cycle = (int64_t) std::floor (total);

        // The restart drew the first cycle's values; every later cycle draws its own.
        if (state.lastCycle != cycle)
        {
            if (state.lastCycle.has_value())
                enterNextCycle (state, random);

            state.lastCycle = cycle;
        }

        // Keeping the fractional position lets the LFO run on from here without a jump when
        // the transport stops.
        state.phase = cycles - std::floor (cycles);
        p = total - (double) cycle;
    }
    else
    {
        state.locked = false;

        if (retrigger)
        {
            state.phase = 0.0;
            restart (state, settings.fadeSeconds, random);
        }

        // Only the shape reads where in its cycle the free LFO stands.
        if (valueWanted)
        {
            const double shifted = phaseOffset + state.phase;
            p = shifted - wholeCycles (shifted);
        }
    }

    state.lastRetrigger = settings.retrigger;

    // The shape is taken before the phase moves on and a new cycle draws its random values.
    const float shape = valueWanted ? shapeValue (settings.shape, p, state) : 0.0f;
    const float gain = fadeGain (state, settings.fadeSeconds, transport, n);

    if (! lockedNow)
        advanceFreePhase (state, freePhaseStep (settings, transport, n), random);

    if (! valueWanted)
        return 0.0f;

    const float value = settings.unipolar ? (shape + 1.0f) * 0.5f : shape;
    const float out = value * gain + settings.offset;
    return settings.unipolar ? juce::jlimit (0.0f, 1.0f, out) : juce::jlimit (-1.0f, 1.0f, out);
}
} // namespace

double freePhaseStep (const LfoSettings& settings, const HostTransport& transport, int n) noexcept
{
    const float rateHz = settings.sync ? tempoSyncedRate (transport.bpm, beatsForItem (lfoDivisionBeats, settings.division))
                                       : settings.rateHz;
    return juce::jlimit (0.0001, 250.0, (double) rateHz) * n / transport.sampleRate;
}

bool skipWithinCycle (LfoState& state, const LfoSettings& settings, const HostTransport& transport, double step) noexcept
{
    // Within the cycle the whole cycles of both phases are 0, so what skipLfo leaves is the sum.
    const double next = state.phase + step;
    if (locksToTransport (settings, transport) || restartDue (state, settings, transport)
        || ! fadeInDone (state, settings.fadeSeconds) || ! (state.phase >= 0.0 && next < 1.0))
        return false;

    state.locked = false;
    state.lastRetrigger = settings.retrigger;
    state.phase = next;
    return true;
}

float renderLfo (LfoState& state, const LfoSettings& settings, const HostTransport& transport,
                 int start, int n, juce::Random& random) noexcept
{
    return runLfo (state, settings, transport, start, n, random, true);
}

void skipLfo (LfoState& state, const LfoSettings& settings, const HostTransport& transport,
              int start, int n, juce::Random& random) noexcept
{
    runLfo (state, settings, transport, start, n, random, false);
}
} // namespace vellicor
