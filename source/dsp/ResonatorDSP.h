#pragma once

#include "dsp/ChordModeSharing.h"
#include "dsp/OversampledSaturators.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <limits>
#include <optional>

namespace vellicor
{
// Modal resonator bank: up to eight band-pass modes per channel on a fundamental and its
// (optionally stretched or compressed) partials, or shared among the notes of a chord, each note
// ringing on a group of them. Coefficients move at control rate: they are recomputed at most once
// per process() call, and only when a smoothed input changed or a chord's notes change or glide.
class ResonatorDSP
{
public:
    static constexpr int maxModes = 8;

    // How long the fundamental takes to follow a new frequency, and a mode at least to move to
    // another note of a chord: short enough to be heard as a change of note, long enough not to
    // click.
    static constexpr double frequencyRampSeconds = 0.03;

    // How the two saturators run, in the item order of the "Drive Quality" parameter. Classic
    // runs them at the sample rate, as the resonator always has: their harmonics above half the
    // sample rate fold back into the audio band as inharmonic tones. Clean runs them oversampled
    // and filters those harmonics out before coming back to the sample rate.
    enum class DriveQuality
    {
        classic,
        clean
    };

    // The notes a bank rings in. Each note owns a group of at least numModes / numNotes modes,
    // from its fundamental upward, and the group plays the partial series, harmonicity, damping
    // and brightness as a bank of that many modes on that note would, at a level that keeps the
    // chord as loud as one note. When the notes change, only the modes that must change hands
    // move (see shareModes), each gliding from where it was over the glide time, never faster
    // than frequencyRampSeconds; the ratio moves every note at once, smoothed as the single
    // frequency is.
    struct Chord
    {
        int numNotes = 0;                   // 0 .. maxModes; 0: the bank rings on frequencyHz alone
        std::array<int, maxModes> notes {}; // distinct MIDI note numbers (69 is 440 Hz)
        float ratio = 1.0f;                 // scales every note's frequency: transpose, bend, the matrix
        float glideSeconds = 0.0f;          // how long a mode takes to move to another note

        bool operator== (const Chord& other) const noexcept
        {
            return numNotes == other.numNotes && notes == other.notes && ratio == other.ratio
                && glideSeconds == other.glideSeconds;
        }
    };

    // What one call plays. Fractions are plain fractions (0.5, not 50 %); the default is a
    // four-mode bank on 220 Hz that rings for 1.2 s, fully wet.
    struct Settings
    {
        float frequencyHz = 220.0f; // the fundamental, 22 Hz .. 0.45 x the sample rate
        float decaySeconds = 1.2f;  // 0.01 .. 10 s for a 60 dB fall (at Q multiplier 1)
        float qMultiplier = 1.0f;   // 0.25 .. 4
        int numModes = 4;           // 1 .. maxModes
        float harmonicity = 0.0f;   // -1 .. 1: compresses (-) or stretches (+) the partial series
        float damping = 0.35f;      // 0 .. 1: tilts the upper modes down
        float brightness = 0.55f;   // 0 .. 1: how slowly the partials fall off
        float driveDb = 0.0f;       // saturates the excitation above 0 dB
        float spreadCents = 0.0f;   // 0 .. 100: left bank down and right bank up by half of it
        float width = 1.0f;         // scales the side of the wet pair
        float mix = 1.0f;           // equal-power blend, 0 dry .. 1 wet
        DriveQuality driveQuality = DriveQuality::classic;
        Chord chord {};             // rung instead of frequencyHz when it has notes
    };

    // One mode's band-pass section, normalised so a0 = 1, and its level.
    struct ModeTuning
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        float gain = 0.0f;
    };

    void prepare (double newSampleRate);
    void reset();

    // Processes [startSample, startSample + numSamples) of the buffer in place: channel 0 alone,
    // or channels 0 and 1 as a stereo pair.
    void process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const Settings& settings);

    // True once the ramps, a chord's glides and a switch between the drive's paths have reached
    // the last call's settings. Calls that repeat those settings then play the same samples
    // whether they come one sub-block at a time or as one longer call.
    bool isSettled() const noexcept;

    // The rules the bank is tuned and weighted by, applied to the smoothed settings at the start
    // of each call.

    // Where mode k (0 = the fundamental) sits, as a multiple of the fundamental:
    // (k + 1)^(1 + 0.18 harmonicity), so harmonicity 0 is the harmonic series.
    static double partialRatio (int mode, float harmonicity);

    // The band-pass section and level of a mode at modeHz, or nothing for a mode at or above
    // 0.45 x the sample rate, which would alias and stays silent. The Q makes the mode fall by
    // 60 dB in decaySeconds at Q multiplier 1, held within 0.35 .. 320; narrow modes are boosted
    // (1 + 2 sqrt (Q), at most 24) so a sharp, long-ringing mode is not quieter than a broad one.
    static std::optional<ModeTuning> tuneMode (double modeHz, float decaySeconds, float qMultiplier, double sampleRate);

    // Level of each requested mode relative to the fundamental, written to weights[0 .. numModes),
    // and the factor that normalises their sum to 1.5, which is returned.
    static float modeWeights (float damping, float brightness, int numModes, float (&weights)[maxModes]);

private:
    // One second-order band-pass section with its state, transposed direct form II. Its numerator
    // is always b0 (1 - z^-2), as tuneMode makes it, so b0 stands for all three coefficients. A
    // record that was never tuned is silent.
    struct ModeFilter
    {
        float b0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        float z1 = 0.0f, z2 = 0.0f;
    };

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

    // Where each mode was last tuned (before the spread's detune), 0 for a silent one: a mode that
    // moves to another note glides from there.
    double tunedModeHz[maxModes] {};

    // The partial ratios for the harmonicity they were last worked out for. A glide or a
    // modulated frequency retunes on every sub-block, mostly with the harmonicity unchanged, and
    // each ratio is a power function.
    float cachedPartialRatiosHarmonicity = std::numeric_limits<float>::quiet_NaN();
    double cachedPartialRatios[maxModes] {};

    // The chord's state: who owns each mode, each mode's glide (in octaves from its note's
    // partial, moving to 0) and level (its weight in the bank).
    struct ChordState
    {
        bool playing = false;
        std::array<int, maxModes> notes {};
        int numNotes = 0, numModes = 0;
        ModeOwner owners[maxModes];
        float glide[maxModes] {}, glideStep[maxModes] {};
        float level[maxModes] {};
        float damping = -1.0f, brightness = -1.0f;
        float ratio = 0.0f, harmonicity = 0.0f;
        float decay = 0.0f, qMultiplier = 0.0f, spread = 0.0f;
        int channelMode = 0;
    };
    ChordState chordState;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> chordRatioSmoother;

    // Samples per pass of the per-channel loops; their scratch arrays live on the stack.
    static constexpr int chunkSize = 32;

    // Drive, weights and mix law depend only on the call's settings; they are kept between calls
    // and recomputed when one of them changes.
    struct CallCoefficients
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
    //
    // With the numerator b0 (1 - z^-2) the bank keeps b0, a1 and a2, and the states with their
    // signs turned (s1 = -z1, s2 = -z2). The recursion then reads
    //     y = b0 x - s1,   s1 <- s2 + a1 y,   s2 <- b0 x + a2 y,
    // which rounds every step as the transposed direct form II does with those coefficients
    // (negation is exact), in six operations instead of nine.
    struct ModeBank
    {
        int count = 0;
        int modeIndex[maxModes] {};
        float b0[maxModes] {}, a1[maxModes] {}, a2[maxModes] {};
        float s1[maxModes] {}, s2[maxModes] {};
        float gain[maxModes] {};
    };

    void updateCallCoefficients (const Settings& settings);
    // Recomputes the coefficients when a tuning input changed; returns whether it did.
    bool updateCoefficients (float frequency, float decay, float qMultiplier, float harmonicity,
                             float spread, int numModes, int channelMode);
    // The same for a chord: shares the modes among its notes, moves the glides and levels on by
    // numSamples and retunes while a mode moves.
    bool updateChordCoefficients (const Chord& chord, const Settings& settings, int numSamples, float decay,
                                  float qMultiplier, float harmonicity, float spread, int channelMode, bool startRamps);
    // Tunes the first numModes modes of each channel to modeHz (before the spread's detune).
    void tuneModes (const double* modeHz, int numModes, float decay, float qMultiplier, float spread, int channelMode);
    void updateChordLevels (const Settings& settings);
    double chordModeTarget (int mode, float ratio, float harmonicity);
    // partialRatio of every mode at this harmonicity.
    const double* partialRatios (float harmonicity);

    void arrangeBank (ModeBank& bank, const ModeFilter* modes, const float* modeGains) const;
    void gatherBank (ModeBank& bank, const ModeFilter* modes, const float* modeGains) const;
    static void scatterBank (const ModeBank& bank, ModeFilter* modes);
    static bool bankIsFinite (const ModeBank& bank);

    // The excitation of one or two channels over a chunk (right is null for one), and the wet
    // saturation of what the banks made of it, on the path the fade between them stands at.
    void excite (const float* left, const float* right, float* excitationLeft, float* excitationRight, int numSamples);
    void saturateWet (float* left, float* right, int numSamples);

    // Runs the banks of one or two channels over a chunk and leaves their wet signals, before
    // the wet saturator, in wet.
    template <size_t Lanes, size_t Channels>
    static void runBanks (ModeBank* const* banks, const float* const* excitation, float* const* wet, int numSamples);
    template <size_t Channels>
    static void runModes (ModeBank* const* banks, const float* const* excitation, float* const* wet, int numSamples);

    CallCoefficients callCoefficients;
    ModeBank banks[2];

    // The Clean quality oversamples only while the input drive is on. With the drive off, the wet
    // saturator, fed at most a little above full scale, folds back only 100 dB down at the sample
    // rate: Clean then plays exactly what Classic plays and costs no more. The oversampled path
    // delays the wet signal by about a sample and a half more than the direct one, so a switch
    // between the two is a short crossfade, with both paths running while it lasts.
    static constexpr int fadeLength = 32;

    // The direct path's recent input and wet signal (before the wet saturator), per channel, the
    // newest at historyWrite - 1. The oversampled path's filters sit idle while the direct path
    // plays; when it starts again they are first run over this history, so they join in settled
    // on what is playing rather than ringing from silence or from what they last held. Keeping
    // them running all along would cost what the drive being off is meant to save. 128 samples
    // bring the slowest filter (the drive's last step down) within 30 dB of settled before the
    // fade starts, and the fade hides the rest.
    static constexpr int historyLength = 128;

    void rememberChunk (const float* left, const float* right, const float* wetLeft, const float* wetRight, int numSamples);
    void primeOversampled();

    OversampledSaturators oversampled;
    float inputHistory[2][historyLength] {};
    float wetHistory[2][historyLength] {};
    int historyWrite = 0;

    // How far the fade has moved towards the oversampled path, 0 .. fadeLength, and the per-sample
    // weights of that path over the current chunk. The oversampled drive keeps the last gain it
    // ran with while it fades out after the drive was turned off.
    int fadePosition = 0;
    bool oversampledTarget = false;

    // Where the fade is heading: fadeLength while the oversampled path is to play, else 0.
    int fadeTarget() const noexcept { return oversampledTarget ? fadeLength : 0; }

    bool pathsStartAtNextCall = true;
    float oversampledDriveGain = 1.0f, oversampledDriveScale = 1.0f;
    float oversampledWeight[chunkSize] {};
    bool chunkIsFading = false;

};
} // namespace vellicor
