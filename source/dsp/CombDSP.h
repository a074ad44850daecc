#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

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

private:
    // Everything the sample loop needs that is fixed for one call.
    struct LoopSettings
    {
        float maxFrequency = 0.0f;
        double maxDelay = 1.0;
        float dampingCoefficient = 0.0f, highCutCoefficient = 0.0f, lowCutAlpha = 0.0f;
        float driveGain = 1.0f, driveScale = 1.0f;
        bool saturate = false;
        float tuning[2] { 1.0f, 1.0f };
        float resonanceAmount = 0.0f, poleRadius = 0.0f;
        float resonanceB[2] {};
        bool resonanceOn = false;
    };

    LoopSettings prepareLoopSettings (float frequencyHz, float feedback, float resonance, float damping,
                                      float lowCutHz, float highCutHz, float fineCents, float driveDb,
                                      float spread, int numChannels);

    // Runs one channel's loop for one sample and returns its wet output.
    float processLoop (int channel, float x, float frequencyHz, float feedbackGain, const LoopSettings& settings);

    void clearFilterStates();

    void advanceWriteIndex() noexcept
    {
        if (++writeIndex >= bufferLength)
            writeIndex = 0;
    }
};
} // namespace vellicor
