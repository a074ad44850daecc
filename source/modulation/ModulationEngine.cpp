#include "modulation/ModulationEngine.h"

#include "modulation/PerformanceSources.h"
#include "modulation/RawValue.h"

#include <cmath>
#include <limits>

namespace vellicor
{
namespace
{
// Fixed seed, the four ASCII bytes most significant first: a fresh engine always modulates alike.
constexpr juce::int64 modulationSeed = ('V' << 24) | ('L' << 16) | ('O' << 8) | 'M';
} // namespace

ModulationEngine::ModulationEngine()
    : random (modulationSeed)
{
    for (auto& value : sourceValues)
        value.store (0.0f, std::memory_order_relaxed);

    for (auto& value : modulatedDisplayValues)
        value.store (0.0f, std::memory_order_relaxed);

    playedValues.fill (std::numeric_limits<float>::quiet_NaN());
    playedPlainValues.fill (std::numeric_limits<float>::quiet_NaN());
    playedHeardValues.fill (std::numeric_limits<float>::quiet_NaN());
}

void ModulationEngine::publishUnmodulatedValues() noexcept
{
    for (size_t d = 0; d < parameters.targets.size(); ++d)
        modulatedDisplayValues[d].store (parameters.targets[d] != nullptr ? parameters.targets[d]->getValue() : 0.0f,
                                         std::memory_order_relaxed);
}

void ModulationEngine::prepare (double sampleRate) noexcept
{
    lfoStates.fill ({});
    wanderStates.fill ({});
    transport.prepare (sampleRate);
    inputEnvelope = 0.0f;
}

void ModulationEngine::capturePerformance (const juce::MidiMessage& message)
{
    const auto performance = performanceValueOf (message);

    if (! performance.has_value())
        return;

    switch (performance->source)
    {
        case modWheelSource:
            modWheel = performance->value;
            break;
        case velocitySource:
            velocity = performance->value;
            break;
        case aftertouchSource:
            aftertouch = performance->value;
            break;
        default:
            break;
    }
}

void ModulationEngine::followInput (const juce::AudioBuffer<float>& dry, int numChannels, int start, int numSamples) noexcept
{
    // Only the channels copied for this block hold this block's input; a buffer may bring fewer
    // channels than the bus layout, and the rest of the dry copy is then stale.
    inputEnvelope = followInputEnvelope (inputEnvelope, peakOfSubBlock (dry, numChannels, start, numSamples));
}

void ModulationEngine::advanceSources (int start, int numSamples, bool lastOfBlock) noexcept
{
    const auto now = transport.current();

    // The tempo and the settings hold for the block, and so does the phase step of a sub-block.
    if (start == 0 || numSamples != freeStepSamples)
    {
        for (size_t i = 0; i < lfoStates.size(); ++i)
            lfoFreeSteps[i] = freePhaseStep (lfoBlockSettings[i], now, numSamples);

        freeStepSamples = numSamples;
    }

    // The order of evaluation is the order of random draws: LFOs 1-4, then Wander 1-4.
    for (size_t i = 0; i < lfoStates.size(); ++i)
    {
        const auto source = (size_t) firstLfoSource + i;

        if (lastOfBlock || matrix.listensTo (source))
            sourceValues[source].store (renderLfo (lfoStates[i], lfoBlockSettings[i], now, start, numSamples, random),
                                        std::memory_order_relaxed);
        else if (! skipWithinCycle (lfoStates[i], lfoBlockSettings[i], now, lfoFreeSteps[i]))
            skipLfo (lfoStates[i], lfoBlockSettings[i], now, start, numSamples, random);
    }

    for (size_t i = 0; i < wanderStates.size(); ++i)
    {
        const auto source = (size_t) firstWanderSource + i;
        advanceWanderWalk (wanderStates[i], wanderBlockSettings[i], numSamples, now.sampleRate, now.retriggerPending, random);

        if (lastOfBlock || matrix.listensTo (source))
            sourceValues[source].store (wanderOutput (wanderStates[i], wanderBlockSettings[i]), std::memory_order_relaxed);
    }

    sourceValues[(size_t) modWheelSource].store (modWheel, std::memory_order_relaxed);
    sourceValues[(size_t) velocitySource].store (velocity, std::memory_order_relaxed);
    sourceValues[(size_t) aftertouchSource].store (aftertouch, std::memory_order_relaxed);
    sourceValues[(size_t) inputEnvelopeSource].store (inputEnvelope, std::memory_order_relaxed);

    // Every generator has now seen the restart of this block.
    transport.restartHandled();
}

void ModulationEngine::beginBlock (std::array<float, numModDestinations>& values) noexcept
{
    for (size_t i = 0; i < lfoBlockSettings.size(); ++i)
        lfoBlockSettings[i] = LfoSettings::read (parameters.lfos[i]);

    for (size_t i = 0; i < wanderBlockSettings.size(); ++i)
        wanderBlockSettings[i] = WanderSettings::read (parameters.wanders[i], transport.bpm);

    matrix.prepareBlock (parameters.matrix, parameters.targets, parameters.targetRawValues);

    // Destinations no route reaches keep their own value for the whole block; the editor sees -1
    // for them, meaning "not modulated".
    for (size_t d = 0; d < values.size(); ++d)
    {
        if (matrix.isTouched (d))
            continue;

        modulatedDisplayValues[d].store (-1.0f, std::memory_order_relaxed);
        values[d] = rawValue (parameters.targetRawValues[d]);
    }
}

void ModulationEngine::computeDestinationValues (std::array<float, numModDestinations>& values) noexcept
{
    // With no route and no played value every destination keeps the value beginBlock gave it.
    const bool routed = matrix.hasRoutes();
    if (! routed && numPlayedValues == 0)
        return;

    std::array<float, numModDestinations> modulated;
    if (routed)
        matrix.apply (sourceValues, modulated, numPlayedValues > 0 ? &playedValues : nullptr);

    for (size_t d = 0; d < values.size(); ++d)
    {
        if (routed && matrix.isTouched (d))
        {
            // The parameter's own mapping: its range, skew and interval.
            modulatedDisplayValues[d].store (modulated[d], std::memory_order_relaxed);
            values[d] = parameters.targets[d]->convertFrom0to1 (modulated[d]);
        }
        else if (numPlayedValues > 0 && ! std::isnan (playedValues[d]))
        {
            // The editor shows where the played value puts the control, as it shows modulation;
            // setPlayedValue mapped it already.
            modulatedDisplayValues[d].store (playedValues[d], std::memory_order_relaxed);
            values[d] = playedHeardValues[d];
        }
    }
}

void ModulationEngine::setPlayedValue (size_t destination, float plainValue) noexcept
{
    auto* parameter = destination < parameters.targets.size() ? parameters.targets[destination] : nullptr;

    if (parameter == nullptr)
        return;

    const float previous = playedPlainValues[destination];

    // Runs on every sub-block for each tracking stage: a held note keeps its value, and converting
    // to the control's travel is a power function on skewed ranges.
    if (plainValue == previous || (std::isnan (plainValue) && std::isnan (previous)))
        return;

    numPlayedValues += (std::isnan (previous) ? 1 : 0) - (std::isnan (plainValue) ? 1 : 0);
    playedPlainValues[destination] = plainValue;
    playedValues[destination] = std::isnan (plainValue) ? plainValue : parameter->convertTo0to1 (plainValue);
    playedHeardValues[destination] = std::isnan (plainValue) ? plainValue : parameter->convertFrom0to1 (playedValues[destination]);
}

float ModulationEngine::modulationRatio (size_t destination, float value) const noexcept
{
    if (destination >= parameters.targets.size() || ! matrix.isTouched (destination))
        return 1.0f;

    const float unmodulated = std::isnan (playedHeardValues[destination])
                                ? rawValue (parameters.targetRawValues[destination])
                                : playedHeardValues[destination];
    return unmodulated != 0.0f ? value / unmodulated : 1.0f;
}
} // namespace vellicor
