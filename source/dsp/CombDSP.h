#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <vector>

namespace vellicor
{
// Tunable stereo feedback comb filter: the input is written into a delay line together with a
// filtered, optionally saturated copy of the delay output. The delay is one period of the comb
// frequency, so the teeth sit on that frequency and its harmonics. The processor calls
// process() once per control-rate sub-block with constant arguments; frequency and feedback are
// smoothed per sample inside the stage.
class CombDSP
{
public:
    void prepare (double newSampleRate);
    void reset();

    void process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                  float frequencyHz, float feedback, float resonance, float damping,
                  float lowCutHz, float highCutHz, float fineCents, float driveDb,
                  float spread, float width, float mix);

    double sampleRate = 44100.0;
    std::vector<std::vector<float>> delayLines;
    float dampingState[2] {};
    float highCutState[2] {};
    float lowCutOutput[2] {};
    float lowCutInput[2] {};
    float resonanceY1[2] {};
    float resonanceY2[2] {};
    int writeIndex = 0;
    int bufferLength = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> frequencySmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> feedbackSmoother;
    bool resonanceActive = false;
    bool rampsStartAtNextCall = true;

private:
    // Everything the sample loop needs that is fixed for one call. The part that depends only on
    // the call's arguments is kept between calls and recomputed when an argument changes.
    struct LoopSettings
    {
        float damping = std::numeric_limits<float>::quiet_NaN(), lowCutHz = 0.0f, highCutHz = 0.0f;
        float driveDb = 0.0f, spread = 0.0f;
        int numChannels = 0;

        float maxFrequency = 0.0f;
        double maxDelay = 1.0;
        float dampingCoefficient = 0.0f, highCutCoefficient = 0.0f, lowCutAlpha = 0.0f;
        float driveGain = 1.0f, driveScale = 1.0f;
        bool saturate = false;
        float tuning[2] { 1.0f, 1.0f };
    };

    // The resonance section's coefficients, kept while the comb frequency holds still.
    struct ResonanceSettings
    {
        float amount = 0.0f, frequencyHz = std::numeric_limits<float>::quiet_NaN();
        float tuning[2] {};
        int numChannels = 0;

        bool on = false;
        float poleRadius = 0.0f;
        float feedbackB[2] {};
    };

    template <size_t NumChannels>
    struct ChannelLoops;

    void updateLoopSettings (float damping, float lowCutHz, float highCutHz, float driveDb, float spread, int numChannels);
    void updateResonanceSettings (float resonance, int numChannels);

    template <size_t NumChannels>
    void processSamples (float* const* channels, int numSamples, float width, float mix);

    void clearFilterStates();

    LoopSettings settings;
    ResonanceSettings resonanceSettings;
};
} // namespace vellicor
