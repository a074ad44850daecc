#include "modulation/WanderGenerator.h"

#include "modulation/RawValue.h"
#include "modulation/TempoDivisions.h"

#include <cmath>

namespace vellicor
{
WanderSettings WanderSettings::read (const std::array<std::atomic<float>*, numGeneratorSettings>& values, double bpm) noexcept
{
    WanderSettings s;
    s.rateHz = rawSwitch (values[WanderSetting::sync])
                   ? tempoSyncedRate (bpm, beatsForItem (wanderPeriodBeats, (int) rawValue (values[WanderSetting::division])))
                   : rawValue (values[WanderSetting::rate]);
    s.feel = rawValue (values[WanderSetting::feel]) * 0.01f;
    s.smooth = rawValue (values[WanderSetting::smooth]) * 0.01f;
    s.range = rawValue (values[WanderSetting::range]) * 0.01f;
    s.unipolar = rawSwitch (values[WanderSetting::unipolar]);
    s.retrigger = rawSwitch (values[WanderSetting::retrigger]);
    s.offset = rawValue (values[WanderSetting::offset]) * 0.01f;
    return s;
}

void takeWanderSteps (WanderState& state, const WanderSettings& settings, double sampleRate, juce::Random& random) noexcept
{
    // Feel sets the largest step; steps beyond 1 make the walk lean on its limits.
    const float stepSize = juce::jlimit (0.0f, 1.0f, settings.feel) * 1.5f;

    // At least a sample between steps, so a nonsensical sample rate can never stall the loop.
    const double samplesPerStep = juce::jmax (1.0, sampleRate / juce::jlimit (0.00005, 250.0, (double) settings.rateHz));

    while (state.countdown <= 0.0)
    {
        state.countdown += samplesPerStep;
        state.target = juce::jlimit (-1.0f, 1.0f, state.target + (2.0f * random.nextFloat() - 1.0f) * stepSize);
    }
}

void setWanderGlide (WanderState& state, float smooth, int numSamples, double sampleRate) noexcept
{
    // One-pole glide toward the target; its time constant runs from 1 ms at Smooth 0 to 2.5 s.
    const double timeConstant = smooth * smooth * 2.5 + 0.001;
    state.glideCoefficient = (float) (1.0 - std::exp (-numSamples / (timeConstant * sampleRate)));
    state.glideSmooth = smooth;
    state.glideSamples = numSamples;
    state.glideSampleRate = sampleRate;
}

float wanderOutput (const WanderState& state, const WanderSettings& settings) noexcept
{
    const float value = settings.unipolar ? (state.value + 1.0f) * 0.5f : state.value;
    const float out = value * juce::jlimit (0.0f, 1.0f, settings.range) + settings.offset;
    return settings.unipolar ? juce::jlimit (0.0f, 1.0f, out) : juce::jlimit (-1.0f, 1.0f, out);
}
} // namespace vellicor
