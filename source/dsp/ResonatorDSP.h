#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor
{
// Modal resonator bank: up to eight band-pass modes per channel on a fundamental and its
// (optionally stretched or compressed) partials. Coefficients move at control rate: they are
// recomputed at most once per process() call, and only when a smoothed input changed.
class ResonatorDSP
{
public:
    static constexpr int maxModes = 8;

    // One second-order band-pass section, transposed direct form II, normalised so a0 = 1.
    // A default record passes its input unchanged.
    struct ModeFilter
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        float z1 = 0.0f, z2 = 0.0f;
    };

    void prepare (double newSampleRate);
    void reset();

    void process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                  float frequencyHz, float decaySeconds, float q, int numModes,
                  float harmonicity, float damping, float brightness, float driveDb,
                  float spread, float width, float mix);

    double sampleRate = 44100.0;
    ModeFilter leftModes[maxModes];
    ModeFilter rightModes[maxModes];
    float leftModeGains[maxModes] {};
    float rightModeGains[maxModes] {};
    int modeCount = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> frequencySmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> decaySmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> qSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> harmonicitySmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> spreadSmoother;
    float cachedFrequency = 0.0f, cachedDecay = 0.0f, cachedQ = 0.0f, cachedHarmonicity = 0.0f, cachedSpread = 0.0f;
    int cachedModeCount = -1;
    int cachedChannelMode = 0;

private:
    // Samples per pass of the per-channel loops; their scratch arrays live on the stack.
    static constexpr int chunkSize = 32;

    struct Excitation
    {
        float gain = 1.0f, scale = 1.0f;
        bool saturate = false;
    };

    // The modes that run this call, in ascending order, with their level including weighting.
    struct ActiveModes
    {
        int count = 0;
        int index[maxModes] {};
        float gain[maxModes] {};
    };

    void updateCoefficients (float frequency, float decay, float qMultiplier, float harmonicity,
                             float spread, int numModes, int channelMode);
    void processChannel (ModeFilter* modes, const ActiveModes& active, const float* input, float* wet,
                         int numSamples, const Excitation& excitation);
};
} // namespace vellicor
