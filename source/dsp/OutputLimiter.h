#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace vellicor
{
// Last stage of the audio path: a stereo-linked look-ahead peak limiter ("Transparent",
// "Punch"), three memoryless clippers, or a plain delay ("Limiter Off"). Every mode delays by the
// same 1.5 ms look-ahead, which the processor reports as its latency, so changing the mode never
// changes the latency a host compensates.
class OutputLimiter
{
public:
    static constexpr float ceiling = 0.96605f; // -0.3 dBFS

    // The item indices of the limiter mode parameter.
    enum Mode
    {
        limiterOff = 0,
        transparent,
        punch,
        softClip,
        hardClip,
        saturate,
        numModes
    };

    // Look-ahead in samples for a sample rate: 1.5 ms, rounded half to even, at least 1.
    static int lookaheadForSampleRate (double sampleRate);

    void prepare (double newSampleRate, int numOutputChannels);
    void reset();

    // Processes samples [0, numSamples) of the buffer's first numChannels channels (at most two,
    // limited together) in place. mode is a Mode; values outside the list are taken as the
    // nearest end of it.
    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, int mode);

    // The delay every mode adds, for the sample rate last prepared: the processor's latency.
    int lookaheadSamples() const noexcept { return lookahead; }

private:
    double sampleRate = 44100.0;
    int lookahead = 0;
    int ringSize = 0;
    int ringMask = 0;
    std::vector<std::vector<float>> delayLines;
    int writeIndex = 0;

    // The minimum of the required gains over the look-ahead window, taken in runs as long as the
    // window: the gains of the run under way and the smallest of them so far, and for the run
    // before it the smallest gain from each of its positions to its end (one more entry, 1, past
    // the end). A window ending in the run under way spans the end of the run before and the
    // start of this one.
    std::vector<float> runGains, previousRunTails;
    int runFill = 0;
    float runMinimum = 1.0f;
    bool previousRunAtUnity = true; // previousRunTails holds nothing but 1
    float lastWindowMinimum = 1.0f;
    std::vector<float> gainHistory;
    double gainSum = 0.0;
    int gainHistoryIndex = 0;
    int averageLength = 0;
    int steadyGainRun = 0; // how many of the newest gainHistory entries equal smoothedGain
    float smoothedGain = 1.0f;
    int lastMode = -1;

    struct GainTracker;

    void clearGainState();
};
} // namespace vellicor
