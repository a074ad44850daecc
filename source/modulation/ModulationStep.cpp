#include "processor/PluginProcessor.h"

#include "modulation/LfoGenerator.h"
#include "modulation/ModulationMatrix.h"
#include "modulation/PerformanceSources.h"
#include "modulation/RawValue.h"
#include "modulation/WanderGenerator.h"

// The processor's control-rate modulation step, run once per sub-block: the input envelope, the
// LFOs and Wander generators, the performance values and the matrix. The generators themselves
// live in their own files; this file only hands them the processor's parameters and state.

void VellicorAudioProcessor::capturePerformanceSources (const juce::MidiMessage& message)
{
    const auto performance = vellicor::performanceValueOf (message);

    if (! performance.has_value())
        return;

    switch (performance->source)
    {
        case vellicor::modWheelSource:
            modWheel = performance->value;
            break;
        case vellicor::velocitySource:
            velocity = performance->value;
            break;
        case vellicor::aftertouchSource:
            aftertouch = performance->value;
            break;
        default:
            break;
    }
}

void VellicorAudioProcessor::updateInputEnvelope (int numDryChannels, int start, int numSamples)
{
    // Only the channels copied for this block hold this block's input; a buffer may bring fewer
    // channels than the bus layout, and the rest of the dry copy is then stale.
    inputEnvelope = vellicor::followInputEnvelope (inputEnvelope,
                                                   vellicor::peakOfSubBlock (dryBuffer, numDryChannels, start, numSamples));
}

void VellicorAudioProcessor::advanceModulationSources (int start, int numSamples)
{
    const vellicor::HostTransport transport { sampleRate, bpm, ppqPosition, isPlaying, ppqValid, retriggerPending };

    // The order of evaluation is the order of random draws: LFOs 1-4, then Wander 1-4.
    for (size_t i = 0; i < lfoStates.size(); ++i)
    {
        const float value = vellicor::renderLfo (lfoStates[i], lfoBlockSettings[i], transport, start, numSamples, modulationRandom);
        modSourceValues[(size_t) vellicor::firstLfoSource + i].store (value, std::memory_order_relaxed);
    }

    for (size_t i = 0; i < wanderStates.size(); ++i)
    {
        const auto& s = wanderBlockSettings[i];
        const float value = renderWander ((int) i, s.rateHz, s.feel, s.smooth, s.range, s.unipolar, s.retrigger,
                                          s.offset, numSamples);
        modSourceValues[(size_t) vellicor::firstWanderSource + i].store (value, std::memory_order_relaxed);
    }

    modSourceValues[(size_t) vellicor::modWheelSource].store (modWheel, std::memory_order_relaxed);
    modSourceValues[(size_t) vellicor::velocitySource].store (velocity, std::memory_order_relaxed);
    modSourceValues[(size_t) vellicor::aftertouchSource].store (aftertouch, std::memory_order_relaxed);
    modSourceValues[(size_t) vellicor::inputEnvelopeSource].store (inputEnvelope, std::memory_order_relaxed);
}

void VellicorAudioProcessor::beginModulationBlock (std::array<float, vellicor::numModDestinations>& values)
{
    for (size_t i = 0; i < lfoBlockSettings.size(); ++i)
        lfoBlockSettings[i] = vellicor::LfoSettings::read (lfoValues[i]);

    for (size_t i = 0; i < wanderBlockSettings.size(); ++i)
        wanderBlockSettings[i] = vellicor::WanderSettings::read (wanderValues[i], bpm);

    modulationMatrix.prepareBlock (matrixValues, targetParameters, targetRawValues);

    // Destinations no route reaches keep their own value for the whole block; the editor sees -1
    // for them, meaning "not modulated".
    for (size_t d = 0; d < values.size(); ++d)
    {
        if (modulationMatrix.isTouched (d))
            continue;

        modulatedDisplayValues[d].store (-1.0f, std::memory_order_relaxed);
        values[d] = vellicor::rawValue (targetRawValues[d]);
    }
}

void VellicorAudioProcessor::computeDestinationValues (std::array<float, vellicor::numModDestinations>& values)
{
    std::array<float, vellicor::numModDestinations> modulated;
    modulationMatrix.apply (modSourceValues, modulated);

    for (size_t d = 0; d < values.size(); ++d)
    {
        if (! modulationMatrix.isTouched (d))
            continue;

        // The parameter's own mapping: its range, skew and interval.
        modulatedDisplayValues[d].store (modulated[d], std::memory_order_relaxed);
        values[d] = targetParameters[d]->convertFrom0to1 (modulated[d]);
    }
}

float VellicorAudioProcessor::renderWander (int index, float rateHz, float feel, float smooth, float range,
                                            bool unipolar, bool retrigger, float offset, int numSamples)
{
    const vellicor::WanderSettings settings { rateHz, feel, smooth, range, unipolar, retrigger, offset };
    auto& state = wanderStates[(size_t) juce::jlimit (0, vellicor::numWanders - 1, index)];
    return vellicor::renderWanderWalk (state, settings, numSamples, sampleRate, retriggerPending, modulationRandom);
}
