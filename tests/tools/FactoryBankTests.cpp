#include "BankCommand.h"
#include "DemoExcitation.h"
#include "PresetAudition.h"
#include "Spectrogram.h"
#include "dsp/OutputLimiter.h"
#include "processor/PluginProcessor.h"
#include "state/persistence/FactoryPresets.h"
#include "state/persistence/PresetStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>

// The factory bank as a user meets it: each preset applied the way the preset browser applies it,
// played with the demo's fixed input, must sound right (finite, under the limiter's ceiling) and
// unlike Init and every other preset.

namespace
{
using namespace vellicor;
using namespace vellicor::render;

// A render seen as a sequence of short spectra, each folded into third-octave bands (dB, floored).
using BandLevels = std::vector<std::vector<float>>;

constexpr int fftSize = 4096;
constexpr float floorDb = -90.0f; // quieter than this counts as silence

// Two presets differ audibly when their band levels differ by this much on average over the whole
// render (every frame and band, the tail included). Third-octave bands at the resolution of a
// short spectrum are about what the ear separates; 1.5 dB on average across all of them and
// across time is well above the just-noticeable level difference of about 1 dB in a single band.
constexpr float audibleDistanceDb = 1.5f;

BandLevels bandLevelsOf (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    std::vector<std::pair<int, int>> bands; // bin ranges of the third-octave bands from 31.5 Hz to 16 kHz
    for (double centre = 31.5; centre < 17000.0; centre *= std::pow (2.0, 1.0 / 3.0))
    {
        const auto bin = [&] (double hz) { return (int) std::lround (hz * fftSize / sampleRate); };
        const int low = bin (centre / std::pow (2.0, 1.0 / 6.0));
        bands.emplace_back (low, juce::jmax (low + 1, bin (centre * std::pow (2.0, 1.0 / 6.0))));
    }

    BandLevels levels;
    for (juce::int64 centre = fftSize / 2; centre < audio.getNumSamples(); centre += fftSize / 2)
    {
        const auto spectrum = spectrumAt (audio, centre, fftSize);
        auto& frame = levels.emplace_back();

        for (const auto& [low, high] : bands)
        {
            double power = 0.0;
            for (int bin = low; bin < high; ++bin)
                power += std::pow (10.0, spectrum[(size_t) bin] / 10.0);
            frame.push_back (juce::jmax (floorDb, (float) (10.0 * std::log10 (power + 1.0e-30))));
        }
    }

    return levels;
}

float spectralDistanceDb (const BandLevels& a, const BandLevels& b)
{
    double sum = 0.0;
    size_t count = 0;

    // Where both are silent there is nothing to hear, so those cells do not water the mean down.
    for (size_t frame = 0; frame < juce::jmin (a.size(), b.size()); ++frame)
        for (size_t band = 0; band < a[frame].size(); ++band)
            if (juce::jmax (a[frame][band], b[frame][band]) > floorDb)
            {
                sum += std::abs (a[frame][band] - b[frame][band]);
                ++count;
            }

    return count == 0 ? 0.0f : (float) (sum / (double) count);
}

juce::Identifier stateType()
{
    const VellicorAudioProcessor processor;
    return processor.parameters.state.getType();
}

struct HeardPreset
{
    juce::String name;
    AuditionResult result;
    BandLevels levels;
};

// Rendering the bank takes a while, so every test shares one set of renders.
class FactoryBankTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const Audition audition;
        const auto input = makeDemoExcitation (audition.sampleRate);
        const auto hear = [&] (const FactoryPresetDesign& design)
        {
            HeardPreset heard { design.name,
                                auditionPreset (factoryPresetBytes (design, stateType(), vellicor::PluginState::currentVersion),
                                                input, audition),
                                {} };
            heard.levels = bandLevelsOf (heard.result.output, audition.sampleRate);
            return heard;
        };

        init = new HeardPreset (hear ({ "Init", {}, {} }));
        bank = new std::vector<HeardPreset>();
        for (const auto& design : factoryPresetDesigns())
            bank->push_back (hear (design));
    }

    static void TearDownTestSuite()
    {
        delete init;
        delete bank;
    }

    static inline HeardPreset* init = nullptr;
    static inline std::vector<HeardPreset>* bank = nullptr;
};

TEST_F (FactoryBankTest, EveryPresetLoadsAndPlaysFiniteAudioUnderTheCeiling)
{
    for (const auto& preset : *bank)
    {
        SCOPED_TRACE (preset.name);
        ASSERT_TRUE (preset.result.applied);
        EXPECT_TRUE (preset.result.summary.allFinite);
        EXPECT_LE (preset.result.summary.peak, OutputLimiter::ceiling);
        // Not silent either: every preset passes and colours the input.
        EXPECT_GT (preset.result.summary.peak, juce::Decibels::decibelsToGain (-30.0f));
    }
}

// A preset must fall quiet once its input stops: a loop that gains more than it loses (feedback
// with drive, for instance) would go on sounding at full level for ever.
TEST_F (FactoryBankTest, EveryPresetDiesAwayAfterTheInputEnds)
{
    const Audition audition;
    const int inputLength = makeDemoExcitation (audition.sampleRate).getNumSamples();
    const int window = (int) (0.5 * audition.sampleRate);

    for (const auto& preset : *bank)
    {
        const auto& output = preset.result.output;
        const auto levelDb = [&] (int start)
        {
            float sum = 0.0f;
            for (int channel = 0; channel < output.getNumChannels(); ++channel)
                sum += output.getRMSLevel (channel, start, window);
            return juce::Decibels::gainToDecibels (sum / (float) output.getNumChannels(), -200.0f);
        };

        const auto early = levelDb (inputLength);
        const auto late = levelDb (output.getNumSamples() - window);
        EXPECT_LT (late, juce::jmax (early - 6.0f, -60.0f)) << preset.name << ": " << early << " dB after the input, "
                                                            << late << " dB at the end of the tail";
    }
}

TEST_F (FactoryBankTest, EveryPresetSoundsUnlikeInitAndUnlikeEveryOther)
{
    float closest = std::numeric_limits<float>::max();
    juce::String closestPair;
    float closestToInit = std::numeric_limits<float>::max();

    for (size_t i = 0; i < bank->size(); ++i)
    {
        const auto& preset = (*bank)[i];
        const auto fromInit = spectralDistanceDb (preset.levels, init->levels);
        EXPECT_GT (fromInit, audibleDistanceDb) << preset.name << " vs Init";
        closestToInit = juce::jmin (closestToInit, fromInit);

        for (size_t j = i + 1; j < bank->size(); ++j)
        {
            const auto distance = spectralDistanceDb (preset.levels, (*bank)[j].levels);
            if (distance < closest)
            {
                closest = distance;
                closestPair = preset.name + " and " + (*bank)[j].name;
            }

            EXPECT_GT (distance, audibleDistanceDb) << preset.name << " vs " << (*bank)[j].name;
        }
    }

    std::cout << "closest pair of factory presets: " << closestPair << ", " << closest << " dB apart; closest to Init: " << closestToInit << " dB\n";
}

// The measure itself: a render is at no distance from itself, and a plain level change of 6 dB
// reads as about 6 dB.
TEST_F (FactoryBankTest, TheDistanceMeasuresLevelDifferencesInDecibels)
{
    const auto& output = bank->front().result.output;
    juce::AudioBuffer<float> quieter (output);
    quieter.applyGain (0.5f);

    const auto levels = bandLevelsOf (output, Audition {}.sampleRate);
    EXPECT_FLOAT_EQ (spectralDistanceDb (levels, levels), 0.0f);
    EXPECT_NEAR (spectralDistanceDb (levels, bandLevelsOf (quieter, Audition {}.sampleRate)), 6.0f, 1.0f);
}

TEST (FactoryBank, NamesAreUniqueAndUsableAsFileNames)
{
    std::set<juce::String> seen;

    EXPECT_GE (factoryPresetDesigns().size(), 24u);
    for (const auto& design : factoryPresetDesigns())
    {
        const juce::String name (design.name);
        EXPECT_TRUE (seen.insert (name.toLowerCase()).second) << "twice: " << name;
        EXPECT_EQ (PresetStorage::sanitisePresetName (name), name) << "would be listed under another name";
    }
}

TEST (FactoryBank, TheIndexPageShowsEveryPictureUnderItsEscapedName)
{
    const auto page = bankIndexPage ({ { "Drums & Bells <1>", "Drums & Bells _1_.png", -3.25f },
                                       { "Plain", "Plain.png", -12.0f } },
                                     "input");

    EXPECT_TRUE (page.contains ("<h2>Drums &amp; Bells &lt;1&gt;</h2>"));
    EXPECT_TRUE (page.contains ("src=\"Drums%20%26%20Bells%20_1_.png\""));
    EXPECT_TRUE (page.contains ("src=\"Plain.png\""));
    EXPECT_TRUE (page.contains ("output peak -3.2 dBFS") || page.contains ("output peak -3.3 dBFS"));
    EXPECT_FALSE (page.contains ("Drums & Bells"));
}
} // namespace
