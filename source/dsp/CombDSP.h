#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <vector>

namespace vellicor
{
// Tunable stereo feedback comb filter: the input is written into a delay line together with a
// filtered, optionally saturated copy of the delay output. The delay is one period of the comb
// frequency, so the teeth sit on that frequency and its harmonics. The processor calls
// process() once per control-rate sub-block with constant settings; frequency and feedback are
// smoothed per sample inside the stage.
class CombDSP
{
public:
    // What one call plays. Fractions are plain fractions (0.5, not 50 %); the default is a plain,
    // uncoloured delay of one 220 Hz period, fully wet.
    struct Settings
    {
        float frequencyHz = 220.0f; // 22 Hz .. 20 kHz, before fine tune
        float feedback = 0.0f;      // -0.98 .. 0.98; negative feedback inverts every other echo
        float resonance = 0.0f;     // 0 .. 1: the two-pole section on the fundamental
        float damping = 0.0f;       // 0 .. 1: the loop low-pass from 20 kHz down to 80 Hz
        float lowCutHz = 10.0f;     // the loop high-pass, at least 10 Hz
        float highCutHz = 20000.0f; // a second loop low-pass
        float fineCents = 0.0f;     // applies after the 20 kHz limit
        float driveDb = 0.0f;       // saturates what is fed back, above 0 dB
        float spreadCents = 0.0f;   // left tuned down and right up by half of it
        float width = 1.0f;         // scales the side of the wet pair
        float mix = 1.0f;           // linear blend, 0 dry .. 1 wet
    };

    void prepare (double newSampleRate);
    void reset();

    // Processes [startSample, startSample + numSamples) of the buffer in place: channel 0 alone,
    // or channels 0 and 1 as a stereo pair.
    void process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const Settings& settings);

    // True once the ramps have reached the last call's settings. Calls that repeat those settings
    // then play the same samples whether they come one sub-block at a time or as one longer call.
    bool isSettled() const noexcept;

private:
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

    // Everything the sample loop needs that is fixed for one call. The part that depends only on
    // the call's settings is kept between calls and recomputed when one of them changes.
    struct LoopCoefficients
    {
        float damping = std::numeric_limits<float>::quiet_NaN(), lowCutHz = 0.0f, highCutHz = 0.0f;
        float driveDb = 0.0f, spreadCents = 0.0f;
        int numChannels = 0;

        float maxFrequency = 0.0f;
        double maxDelay = 1.0;
        float dampingCoefficient = 0.0f, highCutCoefficient = 0.0f, lowCutAlpha = 0.0f;
        float driveGain = 1.0f, driveScale = 1.0f;
        bool saturate = false;
        float tuning[2] { 1.0f, 1.0f };
    };

    // The resonance section's coefficients, kept while the comb frequency holds still.
    struct ResonanceCoefficients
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

    void updateLoopCoefficients (const Settings& settings, int numChannels);
    void updateResonanceCoefficients (float resonance, int numChannels);

    template <size_t NumChannels>
    void processSamples (float* const* channels, int numSamples, float width, float mix);

    void clearFilterStates();

    LoopCoefficients loopCoefficients;
    ResonanceCoefficients resonanceCoefficients;
};
} // namespace vellicor
