#include "dsp/ResonatorDSP.h"

#include "dsp/FastTanh.h"
#include "dsp/FiniteSamples.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace vellicor
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double ln1000 = 6.907755278982137;

// The wet saturator maps 1.0 to 1.0: 1.178851 is 1 / tanh (1.25).
constexpr float wetDrive = 1.25f;
constexpr float wetNormaliser = 1.178851f;
constexpr float excitationBleed = 0.18f;

// Sets a ramp's target; the first call after prepare starts the ramp there instead of gliding.
template <typename Smoother>
void aim (Smoother& smoother, float target, bool startThere)
{
    if (startThere)
        smoother.setCurrentAndTargetValue (target);
    else
        smoother.setTargetValue (target);
}

// Advances a smoother by numSamples steps and returns the value after the first step, which is
// what this call's coefficients are computed from.
template <typename Smoother>
float advance (Smoother& smoother, int numSamples)
{
    const float first = smoother.getNextValue();
    if (numSamples > 1)
        smoother.skip (numSamples - 1);
    return first;
}

// While the paths fade, moves each sample toward the oversampled path's by that sample's weight.
void fadeToward (float* samples, const float* oversampledSamples, const float* weights, int n)
{
    for (int i = 0; i < n; ++i)
        samples[i] += weights[i] * (oversampledSamples[i] - samples[i]);
}

// Moves value towards target by at most step.
float approach (float value, float target, float step)
{
    return std::abs (target - value) <= step ? target : value + (target > value ? step : -step);
}

// Each note's group is normalised as one note's bank is; the groups' sum is then scaled so that a
// broadband input rings about as loud through a chord as through one note. The groups sound at
// different frequencies, so their powers add (1 / sqrt (notes)); a chord's upper notes also ring
// with more energy per mode than its lowest, which the steeper 1 / notes^(3/4) takes up: one to
// four notes stay within about a decibel of one note.
float chordLevel (int numNotes)
{
    return std::pow ((float) juce::jmax (1, numNotes), -0.75f);
}
} // namespace

void ResonatorDSP::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    frequencySmoother.reset ((int) std::floor (frequencyRampSeconds * sampleRate));
    chordRatioSmoother.reset ((int) std::floor (frequencyRampSeconds * sampleRate));
    decaySmoother.reset ((int) std::floor (0.04 * sampleRate));
    qSmoother.reset ((int) std::floor (0.04 * sampleRate));
    harmonicitySmoother.reset ((int) std::floor (0.05 * sampleRate));
    spreadSmoother.reset ((int) std::floor (0.05 * sampleRate));
    rampsStartAtNextCall = true;

    reset();
}

void ResonatorDSP::reset()
{
    for (int k = 0; k < maxModes; ++k)
    {
        leftModes[k].z1 = leftModes[k].z2 = 0.0f;
        rightModes[k].z1 = rightModes[k].z2 = 0.0f;
    }

    cachedModeCount = -1;
    oversampled.reset();

    for (int c = 0; c < 2; ++c)
    {
        std::fill (std::begin (inputHistory[c]), std::end (inputHistory[c]), 0.0f);
        std::fill (std::begin (wetHistory[c]), std::end (wetHistory[c]), 0.0f);
    }

    fadePosition = 0;
    pathsStartAtNextCall = true;

    // A chord played after this starts on its notes instead of gliding from where the modes were.
    std::fill (std::begin (tunedModeHz), std::end (tunedModeHz), 0.0);
    chordState.playing = false;
}

float ResonatorDSP::modeWeights (float damping, float brightness, int numModes, float (&weights)[maxModes])
{
    // Brightness sets how slowly the partials fall off, damping tilts the upper ones down
    // further. The sum is normalised so the bank's level stays put; it counts every requested
    // mode, also those too high to run.
    const double rollOff = 2.2 - 2.05 * brightness;
    double sum = 0.0;

    for (int k = 0; k < juce::jlimit (0, maxModes, numModes); ++k)
    {
        weights[k] = k == 0 ? 1.0f : (float) (std::exp (-0.45 * damping * k) / std::pow ((double) (k + 1), rollOff));
        sum += weights[k];
    }

    return sum > 0.0 ? (float) (1.5 / sum) : 1.0f;
}

double ResonatorDSP::partialRatio (int mode, float harmonicity)
{
    // Harmonicity bends the partial series away from 1, 2, 3, ...: positive values stretch it,
    // negative values compress it.
    return std::pow ((double) (mode + 1), 1.0 + 0.18 * harmonicity);
}

std::optional<ResonatorDSP::ModeTuning> ResonatorDSP::tuneMode (double modeHz, float decaySeconds, float qMultiplier,
                                                                double sampleRate)
{
    if (modeHz >= 0.45 * sampleRate)
        return std::nullopt;

    // Q chosen so the mode decays by 60 dB in the decay time (at Q multiplier 1).
    const double modeQ = juce::jlimit (0.35, 320.0, pi * modeHz * decaySeconds / ln1000 * qMultiplier);
    const double omega = 2.0 * pi * juce::jmax (modeHz, 5.0) / sampleRate;
    const double alpha = std::sin (omega) / (2.0 * modeQ);
    const double a0 = 1.0 + alpha;

    ModeTuning tuning;
    tuning.b0 = (float) (alpha / a0);
    tuning.b1 = 0.0f;
    tuning.b2 = (float) (-alpha / a0);
    tuning.a1 = (float) (-2.0 * std::cos (omega) / a0);
    tuning.a2 = (float) ((1.0 - alpha) / a0);

    // The band-pass has unity gain at its centre; narrow modes get a boost so that a sharp,
    // long-ringing resonance is not quieter than a broad one.
    tuning.gain = (float) juce::jlimit (1.0, 24.0, 1.0 + 2.0 * std::sqrt (modeQ));
    return tuning;
}

void ResonatorDSP::updateCallCoefficients (const Settings& settings)
{
    auto& s = callCoefficients;

    if (settings.driveDb != s.driveDb)
    {
        s.driveDb = settings.driveDb;
        s.driveGain = s.driveDb > -100.0f ? std::pow (10.0f, s.driveDb / 20.0f) : 0.0f;
        s.saturate = s.driveDb > 0.001f;
        s.driveScale = 1.0f / juce::jmax (std::tanh (s.driveGain), 0.001f);
    }

    // While a chord plays on, its own levels stand in for the weights (updateChordCoefficients);
    // working the single frequency's out would be thrown away.
    const bool chordWeighs = chordState.playing && settings.chord.numNotes > 0;

    if (! chordWeighs
        && (settings.damping != s.damping || settings.brightness != s.brightness || modeCount != s.weightedModes))
    {
        s.damping = settings.damping;
        s.brightness = settings.brightness;
        s.weightedModes = modeCount;

        s.norm = modeWeights (s.damping, s.brightness, modeCount, s.weights);
    }

    if (settings.mix != s.mix)
    {
        // Equal-power law: a half mix keeps the loudness of either end.
        s.mix = settings.mix;
        const double m = juce::jlimit (0.0, 1.0, (double) s.mix);
        s.wetGain = (float) std::sin (m * pi * 0.5);
        s.dryGain = (float) std::cos (m * pi * 0.5);
    }
}

bool ResonatorDSP::updateCoefficients (float frequency, float decay, float qMultiplier, float harmonicity,
                                       float spread, int numModes, int channelMode)
{
    const bool unchanged = frequency == cachedFrequency && decay == cachedDecay && qMultiplier == cachedQ
                        && harmonicity == cachedHarmonicity && spread == cachedSpread
                        && numModes == cachedModeCount && channelMode == cachedChannelMode;
    if (unchanged)
        return false;

    cachedFrequency = frequency;
    cachedDecay = decay;
    cachedQ = qMultiplier;
    cachedHarmonicity = harmonicity;
    cachedSpread = spread;
    cachedModeCount = numModes;
    cachedChannelMode = channelMode;

    const double* partials = partialRatios (harmonicity);
    double modeHz[maxModes];
    for (int k = 0; k < numModes; ++k)
        modeHz[k] = partials[k] * frequency;

    tuneModes (modeHz, numModes, decay, qMultiplier, spread, channelMode);
    return true;
}

void ResonatorDSP::tuneModes (const double* modeHz, int numModes, float decay, float qMultiplier, float spread,
                              int channelMode)
{
    // Spread detunes the banks symmetrically; a single channel has no partner to detune against.
    const double detune[2] = { channelMode == 2 ? std::exp2 (-(spread * 0.5) / 1200.0) : 1.0,
                               std::exp2 ((spread * 0.5) / 1200.0) };

    for (int c = 0; c < channelMode; ++c)
    {
        auto* modes = c == 0 ? leftModes : rightModes;
        auto* gains = c == 0 ? leftModeGains : rightModeGains;

        for (int k = 0; k < maxModes; ++k)
        {
            gains[k] = 0.0f;

            if (k >= numModes)
                continue;

            // A mode that would alias stays silent and keeps its filter as it was.
            if (const auto tuning = tuneMode (modeHz[k] * detune[c], decay, qMultiplier, sampleRate))
            {
                // The mode records and the banks keep b0 for the whole numerator.
                jassert (tuning->b1 == 0.0f && tuning->b2 == -tuning->b0);
                auto& mode = modes[k];
                mode.b0 = tuning->b0;
                mode.a1 = tuning->a1;
                mode.a2 = tuning->a2;
                gains[k] = tuning->gain;
            }
        }
    }

    for (int k = 0; k < maxModes; ++k)
        tunedModeHz[k] = k < numModes ? modeHz[k] : 0.0;
}

double ResonatorDSP::chordModeTarget (int mode, float ratio, float harmonicity)
{
    const auto& owner = chordState.owners[mode];

    // Each note is held within the range the single frequency plays in.
    const double noteHz = juce::jlimit (22.0, 0.45 * sampleRate, 440.0 * std::exp2 ((owner.note - 69) / 12.0) * ratio);
    return partialRatios (harmonicity)[owner.partial] * noteHz;
}

const double* ResonatorDSP::partialRatios (float harmonicity)
{
    if (harmonicity != cachedPartialRatiosHarmonicity)
    {
        cachedPartialRatiosHarmonicity = harmonicity;
        for (int k = 0; k < maxModes; ++k)
            cachedPartialRatios[k] = partialRatio (k, harmonicity);
    }

    return cachedPartialRatios;
}

void ResonatorDSP::updateChordLevels (const Settings& settings)
{
    auto& c = chordState;
    c.damping = settings.damping;
    c.brightness = settings.brightness;

    int groupSize[maxModes] {};
    int numGroups = 0;

    for (int m = 0; m < c.numModes; ++m)
    {
        for (int other = 0; other < c.numModes; ++other)
            groupSize[m] += c.owners[other].note == c.owners[m].note ? 1 : 0;

        numGroups += c.owners[m].partial == 0 ? 1 : 0;
    }

    for (int m = 0; m < c.numModes; ++m)
    {
        float weights[maxModes] {};
        const float norm = modeWeights (c.damping, c.brightness, groupSize[m], weights);
        const float level = weights[c.owners[m].partial] * norm * chordLevel (numGroups);

        // A mode's level weighs what excites it from now on; what it rings with already keeps its
        // loudness, so a mode handed to another note neither jumps nor swells: its state is
        // scaled by the inverse of the change.
        if (c.level[m] > 0.0f && level > 0.0f && level != c.level[m])
        {
            const float keep = c.level[m] / level;
            for (auto* mode : { &leftModes[m], &rightModes[m] })
            {
                mode->z1 *= keep;
                mode->z2 *= keep;
            }
        }

        c.level[m] = level;
    }
}

bool ResonatorDSP::updateChordCoefficients (const Chord& chord, const Settings& settings, int numSamples, float decay,
                                            float qMultiplier, float harmonicity, float spread, int channelMode,
                                            bool startRamps)
{
    auto& c = chordState;
    auto& s = callCoefficients;
    const bool entering = ! std::exchange (c.playing, true);

    aim (chordRatioSmoother, juce::jlimit (1.0e-3f, 1.0e3f, chord.ratio), startRamps || entering);
    const float ratio = advance (chordRatioSmoother, numSamples);

    if (entering)
    {
        // The modes start from the levels the single frequency gave them, and glide from where it
        // had tuned them.
        for (int m = 0; m < maxModes; ++m)
        {
            c.level[m] = m < s.weightedModes ? s.weights[m] * s.norm : 0.0f;
            c.owners[m] = {};
        }

        c.numNotes = 0;
    }

    const int numNotes = juce::jlimit (0, maxModes, chord.numNotes);
    const bool notesChanged = numNotes != c.numNotes || modeCount != c.numModes
                           || ! std::equal (chord.notes.begin(), chord.notes.begin() + numNotes, c.notes.begin());
    bool moving = notesChanged || ratio != c.ratio || harmonicity != c.harmonicity;

    if (notesChanged)
    {
        std::copy (chord.notes.begin(), chord.notes.begin() + numNotes, c.notes.begin());
        c.numNotes = numNotes;
        c.numModes = modeCount;

        const auto moved = shareModes (c.owners, maxModes, modeCount, c.notes.data(), numNotes);
        const double glideSamples = juce::jmax ((double) chord.glideSeconds, frequencyRampSeconds) * sampleRate;

        for (int m = 0; m < modeCount; ++m)
        {
            if ((moved & (1u << m)) == 0)
                continue;

            // A mode that rang glides from there; a silent one starts on its note.
            const double from = tunedModeHz[m];
            c.glide[m] = from > 0.0 ? (float) std::log2 (from / chordModeTarget (m, ratio, harmonicity)) : 0.0f;
            c.glideStep[m] = (float) (std::abs (c.glide[m]) / glideSamples);
        }
    }

    if (notesChanged || settings.damping != c.damping || settings.brightness != c.brightness)
        updateChordLevels (settings);

    for (int m = 0; m < maxModes; ++m)
    {
        s.weights[m] = c.level[m];
        moving = moving || c.glide[m] != 0.0f;
    }

    s.norm = 1.0f;
    s.weightedModes = -1; // the single frequency's weights are worked out again when it plays
    cachedModeCount = -1; // and so are its coefficients

    c.ratio = ratio;
    c.harmonicity = harmonicity;

    if (! moving && ! startRamps && decay == c.decay && qMultiplier == c.qMultiplier && spread == c.spread
        && channelMode == c.channelMode)
        return false;

    c.decay = decay;
    c.qMultiplier = qMultiplier;
    c.spread = spread;
    c.channelMode = channelMode;

    // This call's glides are those after its first sample, as for the smoothed inputs.
    double modeHz[maxModes];
    for (int m = 0; m < modeCount; ++m)
    {
        const float glide = approach (c.glide[m], 0.0f, c.glideStep[m]);
        c.glide[m] = approach (c.glide[m], 0.0f, c.glideStep[m] * (float) numSamples);
        modeHz[m] = chordModeTarget (m, ratio, harmonicity) * std::exp2 ((double) glide);
    }

    tuneModes (modeHz, modeCount, decay, qMultiplier, spread, channelMode);
    return true;
}

void ResonatorDSP::arrangeBank (ModeBank& bank, const ModeFilter* modes, const float* modeGains) const
{
    size_t lane = 0;

    for (int k = 0; k < modeCount; ++k)
    {
        if (modeGains[k] <= 0.0f)
            continue;

        const auto& mode = modes[k];
        bank.modeIndex[lane] = k;
        bank.b0[lane] = mode.b0;
        bank.a1[lane] = mode.a1;
        bank.a2[lane] = mode.a2;
        ++lane;
    }

    bank.count = (int) lane;

    for (; lane < (size_t) maxModes; ++lane)
    {
        bank.modeIndex[lane] = 0;
        bank.b0[lane] = bank.a1[lane] = bank.a2[lane] = 0.0f;
        bank.s1[lane] = bank.s2[lane] = bank.gain[lane] = 0.0f;
    }
}

void ResonatorDSP::gatherBank (ModeBank& bank, const ModeFilter* modes, const float* modeGains) const
{
    const auto& s = callCoefficients;

    for (size_t lane = 0; lane < (size_t) bank.count; ++lane)
    {
        const int k = bank.modeIndex[lane];
        bank.s1[lane] = -modes[k].z1;
        bank.s2[lane] = -modes[k].z2;
        bank.gain[lane] = modeGains[k] * s.weights[k] * s.norm;
    }
}

void ResonatorDSP::scatterBank (const ModeBank& bank, ModeFilter* modes)
{
    for (size_t lane = 0; lane < (size_t) bank.count; ++lane)
    {
        auto& mode = modes[bank.modeIndex[lane]];
        mode.z1 = -bank.s1[lane];
        mode.z2 = -bank.s2[lane];
    }
}

bool ResonatorDSP::bankIsFinite (const ModeBank& bank)
{
    return allFinite (bank.s1, (size_t) maxModes) && allFinite (bank.s2, (size_t) maxModes);
}

void ResonatorDSP::excite (const float* left, const float* right, float* excitationLeft, float* excitationRight, int n)
{
    const auto& s = callCoefficients;

    if (fadePosition == fadeLength && ! chunkIsFading)
    {
        // One channel runs as a pair with itself; the copy's output is not used.
        float unused[chunkSize];
        oversampled.drive (left, right != nullptr ? right : left, excitationLeft, right != nullptr ? excitationRight : unused,
                           n, oversampledDriveGain, oversampledDriveScale);
        return;
    }

    // The direct path, as Classic plays it.
    if (! s.saturate)
    {
        std::copy (left, left + n, excitationLeft);
        if (right != nullptr)
            std::copy (right, right + n, excitationRight);
    }
    else
    {
        for (int i = 0; i < n; ++i)
            excitationLeft[i] = fastTanh (s.driveGain * left[i]) * s.driveScale;

        if (right != nullptr)
            for (int i = 0; i < n; ++i)
                excitationRight[i] = fastTanh (s.driveGain * right[i]) * s.driveScale;
    }

    if (! chunkIsFading)
        return;

    float drivenLeft[chunkSize], drivenRight[chunkSize];
    oversampled.drive (left, right != nullptr ? right : left, drivenLeft, drivenRight, n, oversampledDriveGain,
                       oversampledDriveScale);

    fadeToward (excitationLeft, drivenLeft, oversampledWeight, n);
    if (right != nullptr)
        fadeToward (excitationRight, drivenRight, oversampledWeight, n);
}

void ResonatorDSP::saturateWet (float* left, float* right, int n)
{
    if (fadePosition == fadeLength && ! chunkIsFading)
    {
        // In place; one channel runs as a pair with a copy of itself, whose output is not used.
        float unused[chunkSize];
        if (right == nullptr)
            std::copy (left, left + n, unused);

        oversampled.saturateWet (left, right != nullptr ? right : unused, n, wetNormaliser);
        return;
    }

    // While the paths fade, both run: the oversampled one on copies.
    float oversampledLeft[chunkSize], oversampledRight[chunkSize];
    const bool oversample = chunkIsFading;

    if (oversample)
    {
        std::copy (left, left + n, oversampledLeft);
        std::copy (right != nullptr ? right : left, (right != nullptr ? right : left) + n, oversampledRight);
        oversampled.saturateWet (oversampledLeft, oversampledRight, n, wetNormaliser);
    }

    for (int i = 0; i < n; ++i)
        left[i] = fastTanh (left[i]) * wetNormaliser;

    if (right != nullptr)
        for (int i = 0; i < n; ++i)
            right[i] = fastTanh (right[i]) * wetNormaliser;

    if (! oversample)
        return;

    fadeToward (left, oversampledLeft, oversampledWeight, n);
    if (right != nullptr)
        fadeToward (right, oversampledRight, oversampledWeight, n);
}

void ResonatorDSP::rememberChunk (const float* left, const float* right, const float* wetLeft, const float* wetRight, int n)
{
    // A single channel is remembered as the pair it runs as.
    if (right == nullptr)
    {
        right = left;
        wetRight = wetLeft;
    }

    // A chunk is shorter than the history, so it goes in as at most two runs: up to the end of
    // the ring, then on from its start.
    static_assert (chunkSize <= historyLength);
    const auto copyRun = [&] (int from, int to, int count)
    {
        std::copy_n (left + from, count, inputHistory[0] + to);
        std::copy_n (right + from, count, inputHistory[1] + to);
        std::copy_n (wetLeft + from, count, wetHistory[0] + to);
        std::copy_n (wetRight + from, count, wetHistory[1] + to);
    };

    const int untilEnd = juce::jmin (n, historyLength - historyWrite);
    copyRun (0, historyWrite, untilEnd);
    copyRun (untilEnd, 0, n - untilEnd);

    historyWrite = (historyWrite + n) % historyLength;
}

void ResonatorDSP::primeOversampled()
{
    float input[2][historyLength], wet[2][historyLength], unused[2][historyLength];

    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < historyLength; ++i)
        {
            const int at = (historyWrite + i) % historyLength;
            input[c][i] = inputHistory[c][at];
            wet[c][i] = wetHistory[c][at];
        }
    }

    oversampled.reset();
    oversampled.drive (input[0], input[1], unused[0], unused[1], historyLength, oversampledDriveGain, oversampledDriveScale);
    oversampled.saturateWet (wet[0], wet[1], historyLength, wetNormaliser);
}

template <size_t Lanes, size_t Channels>
void ResonatorDSP::runBanks (ModeBank* const* banks, const float* const* excitation, float* const* wet, int n)
{
    // Local copies keep the recursions in registers.
    float b0[Channels][Lanes], a1[Channels][Lanes], a2[Channels][Lanes];
    float s1[Channels][Lanes], s2[Channels][Lanes], gain[Channels][Lanes];

    for (size_t c = 0; c < Channels; ++c)
    {
        for (size_t j = 0; j < Lanes; ++j)
        {
            const auto& bank = *banks[c];
            b0[c][j] = bank.b0[j];
            a1[c][j] = bank.a1[j];
            a2[c][j] = bank.a2[j];
            s1[c][j] = bank.s1[j];
            s2[c][j] = bank.s2[j];
            gain[c][j] = bank.gain[j];
        }
    }

    // The modes' outputs, sample by sample. They are summed in a second pass: summing them inside
    // the recursion loop took a chain of shuffles per sample, while across samples the sums
    // vectorise.
    float y[Channels][chunkSize][Lanes];

    const auto step = [&] (size_t c, int i)
    {
        const float x = excitation[c][i];

        for (size_t j = 0; j < Lanes; ++j)
        {
            const float driven = b0[c][j] * x;
            y[c][i][j] = driven - s1[c][j];
            s1[c][j] = s2[c][j] + a1[c][j] * y[c][i][j];
            s2[c][j] = driven + a2[c][j] * y[c][i][j];
        }
    };

    // Each sample waits for the one before through a multiply and two additions, so a channel's
    // loop is bound by that latency rather than by its arithmetic. With four modes both channels
    // step through the samples together, and their independent recursions overlap; with eight
    // they would no longer fit the vector registers, and each channel's two groups of four
    // overlap instead.
    if constexpr (Lanes * Channels <= 8)
    {
        for (int i = 0; i < n; ++i)
            for (size_t c = 0; c < Channels; ++c)
                step (c, i);
    }
    else
    {
        for (size_t c = 0; c < Channels; ++c)
            for (int i = 0; i < n; ++i)
                step (c, i);
    }

    for (size_t c = 0; c < Channels; ++c)
    {
        for (int i = 0; i < n; ++i)
        {
            // The modes are summed in ascending order; silent lanes add exact zeros.
            float sum = 0.0f;
            for (size_t j = 0; j < Lanes; ++j)
                sum += gain[c][j] * y[c][i][j];

            wet[c][i] = wetDrive * (excitationBleed * excitation[c][i] + sum);
        }
    }

    for (size_t c = 0; c < Channels; ++c)
    {
        for (size_t j = 0; j < Lanes; ++j)
        {
            banks[c]->s1[j] = s1[c][j];
            banks[c]->s2[j] = s2[c][j];
        }
    }
}

template <size_t Channels>
void ResonatorDSP::runModes (ModeBank* const* banks, const float* const* excitation, float* const* wet, int n)
{
    int lanesNeeded = 0;
    for (size_t c = 0; c < Channels; ++c)
        lanesNeeded = juce::jmax (lanesNeeded, banks[c]->count);

    if (lanesNeeded <= 4)
        runBanks<4, Channels> (banks, excitation, wet, n);
    else
        runBanks<maxModes, Channels> (banks, excitation, wet, n);
}

void ResonatorDSP::process (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const Settings& settings)
{
    const int numBufferChannels = buffer.getNumChannels();
    if (numBufferChannels == 0)
        return;

    startSample = juce::jlimit (0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit (0, buffer.getNumSamples() - startSample, numSamples);

    const float maxFrequency = (float) (0.45 * sampleRate);

    // After prepare the ramps start where the parameters stand: a host that prepares again on
    // every transport start must not hear a glide in from somewhere else.
    const bool startRamps = std::exchange (rampsStartAtNextCall, false);
    aim (frequencySmoother, juce::jlimit (22.0f, maxFrequency, settings.frequencyHz), startRamps);
    aim (decaySmoother, juce::jlimit (0.01f, 10.0f, settings.decaySeconds), startRamps);
    aim (qSmoother, juce::jlimit (0.25f, 4.0f, settings.qMultiplier), startRamps);
    aim (harmonicitySmoother, juce::jlimit (-1.0f, 1.0f, settings.harmonicity), startRamps);
    aim (spreadSmoother, juce::jlimit (0.0f, 100.0f, settings.spreadCents), startRamps);

    modeCount = juce::jlimit (1, maxModes, settings.numModes);
    updateCallCoefficients (settings);

    // The oversampled path plays while Clean drives the input; a switch fades between the paths.
    const auto& s = callCoefficients;
    if (s.saturate)
    {
        oversampledDriveGain = s.driveGain;
        oversampledDriveScale = s.driveScale;
    }

    const bool wasTarget = std::exchange (oversampledTarget, settings.driveQuality == DriveQuality::clean && s.saturate);
    if (std::exchange (pathsStartAtNextCall, false))
        fadePosition = fadeTarget(); // after a reset the filters start from silence, as everything does
    else if (oversampledTarget && ! wasTarget && fadePosition == 0)
        primeOversampled();

    // The tuning moves at control rate: one coefficient set per call, from the first smoothed
    // step, while the ramps still advance by the whole sub-block.
    const float frequency = advance (frequencySmoother, numSamples);
    const float decay = advance (decaySmoother, numSamples);
    const float qMultiplier = advance (qSmoother, numSamples);
    const float stretch = advance (harmonicitySmoother, numSamples);
    const float detune = advance (spreadSmoother, numSamples);

    const int channelMode = numBufferChannels == 1 ? 1 : 2;
    ModeBank& leftBank = banks[0];
    ModeBank& rightBank = banks[1];

    const bool retuned = settings.chord.numNotes > 0
                           ? updateChordCoefficients (settings.chord, settings, numSamples, decay, qMultiplier, stretch,
                                                      detune, channelMode, startRamps)
                           : updateCoefficients (frequency, decay, qMultiplier, stretch, detune, modeCount, channelMode);
    if (settings.chord.numNotes == 0)
        chordState.playing = false;

    if (retuned)
    {
        arrangeBank (leftBank, leftModes, leftModeGains);
        if (channelMode == 2)
            arrangeBank (rightBank, rightModes, rightModeGains);
    }

    const float wetGain = callCoefficients.wetGain;
    const float dryGain = callCoefficients.dryGain;
    const float width = settings.width;
    auto* left = buffer.getWritePointer (0, startSample);
    auto* right = channelMode == 2 ? buffer.getWritePointer (1, startSample) : nullptr;

    gatherBank (leftBank, leftModes, leftModeGains);
    if (right != nullptr)
        gatherBank (rightBank, rightModes, rightModeGains);

    float excitationLeft[chunkSize], excitationRight[chunkSize], wetLeft[chunkSize], wetRight[chunkSize];
    ModeBank* bankPointers[2] = { &leftBank, &rightBank };
    const float* excitation[2] = { excitationLeft, excitationRight };
    float* wet[2] = { wetLeft, wetRight };

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, numSamples - start);
        float* xL = left + start;
        float* xR = right != nullptr ? right + start : nullptr;

        // The fade moves one step per sample; its weights for this chunk are set before it runs.
        const int target = fadeTarget();
        chunkIsFading = fadePosition != target;
        if (chunkIsFading)
        {
            for (int i = 0; i < n; ++i)
            {
                fadePosition += fadePosition < target ? 1 : (fadePosition > target ? -1 : 0);
                oversampledWeight[i] = (float) fadePosition / (float) fadeLength;
            }
        }

        if (right == nullptr)
        {
            excite (xL, nullptr, excitationLeft, nullptr, n);
            runModes<1> (bankPointers, excitation, wet, n);
            rememberChunk (xL, nullptr, wetLeft, nullptr, n);
            saturateWet (wetLeft, nullptr, n);

            for (int i = 0; i < n; ++i)
                xL[i] = wetLeft[i] * wetGain + xL[i] * dryGain;
            continue;
        }

        excite (xL, xR, excitationLeft, excitationRight, n);
        runModes<2> (bankPointers, excitation, wet, n);
        rememberChunk (xL, xR, wetLeft, wetRight, n);
        saturateWet (wetLeft, wetRight, n);

        // Width scales the side of the wet pair; the dry signal keeps its own image.
        for (int i = 0; i < n; ++i)
        {
            const float mid = (wetLeft[i] + wetRight[i]) * 0.5f;
            const float side = (wetLeft[i] - wetRight[i]) * 0.5f * width;
            xL[i] = (mid + side) * wetGain + xL[i] * dryGain;
            xR[i] = (mid - side) * wetGain + xR[i] * dryGain;
        }
    }

    scatterBank (leftBank, leftModes);
    if (right != nullptr)
        scatterBank (rightBank, rightModes);

    // The mode recursions keep whatever non-finite value reached them (extreme automation can
    // make a narrow mode blow up), and so do the Clean saturators' filters; starting over from
    // silence is the only way back.
    if (! (bankIsFinite (leftBank) && (right == nullptr || bankIsFinite (rightBank)))
        || (fadePosition > 0 && ! oversampled.isFinite()))
        reset();
}

bool ResonatorDSP::isSettled() const noexcept
{
    const bool smoothing = frequencySmoother.isSmoothing() || decaySmoother.isSmoothing() || qSmoother.isSmoothing()
                        || harmonicitySmoother.isSmoothing() || spreadSmoother.isSmoothing()
                        || (chordState.playing && chordRatioSmoother.isSmoothing());
    const bool gliding = chordState.playing && std::any_of (std::begin (chordState.glide), std::end (chordState.glide),
                                                            [] (float glide) { return glide != 0.0f; });
    const bool fading = fadePosition != fadeTarget();

    return ! (rampsStartAtNextCall || pathsStartAtNextCall || smoothing || gliding || fading);
}
} // namespace vellicor
