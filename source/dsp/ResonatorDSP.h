#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>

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

    // Level of each requested mode relative to the fundamental, written to weights[0 .. numModes),
    // and the factor that normalises their sum to 1.5, which is returned.
    static float modeWeights (float damping, float brightness, int numModes, float (&weights)[maxModes]);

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
    bool rampsStartAtNextCall = true;

private:
    // Samples per pass of the per-channel loops; their scratch arrays live on the stack.
    static constexpr int chunkSize = 32;

    // Drive, weights and mix law depend only on the call's arguments; they are kept between calls
    // and recomputed when an argument changes.
    struct CallSettings
    {
        float driveDb = std::numeric_limits<float>::quiet_NaN();
        float damping = std::numeric_limits<float>::quiet_NaN(), brightness = 0.0f;
        int weightedModes = 0;
        float mix = std::numeric_limits<float>::quiet_NaN();

        float driveGain = 1.0f, driveScale = 1.0f;
        bool saturate = false;
        float weights[maxModes] {};
        float norm = 1.0f;
        float wetGain = 1.0f, dryGain = 0.0f;
    };

    // The running modes of one channel side by side, so that their independent recursions
    // advance together; lanes beyond `count` hold a silent filter with zero gain. The lanes are
    // arranged whenever the coefficients are recomputed; the filter states and gains are
    // gathered from the mode records for every call and the states written back after it.
    struct ModeBank
    {
        int count = 0;
        int modeIndex[maxModes] {};
        float b0[maxModes] {}, b1[maxModes] {}, b2[maxModes] {}, a1[maxModes] {}, a2[maxModes] {};
        float z1[maxModes] {}, z2[maxModes] {};
        float gain[maxModes] {};
    };

    void updateCallSettings (float driveDb, float damping, float brightness, float mix);
    // Recomputes the coefficients when a tuning input changed; returns whether it did.
    bool updateCoefficients (float frequency, float decay, float qMultiplier, float harmonicity,
                             float spread, int numModes, int channelMode);

    void arrangeBank (ModeBank& bank, const ModeFilter* modes, const float* modeGains) const;
    void gatherBank (ModeBank& bank, const ModeFilter* modes, const float* modeGains) const;
    static void scatterBank (const ModeBank& bank, ModeFilter* modes);
    static bool bankIsFinite (const ModeBank& bank);

    void excite (const float* input, float* excitation, int numSamples) const;

    // Runs the banks of one or two channels over a chunk and leaves their wet signals in wet.
    template <size_t Lanes, size_t Channels>
    static void runBanks (ModeBank* const* banks, const float* const* excitation, float* const* wet, int numSamples);
    template <size_t Channels>
    static void runModes (ModeBank* const* banks, const float* const* excitation, float* const* wet, int numSamples);

    CallSettings callSettings;
    ModeBank banks[2];
};
} // namespace vellicor
