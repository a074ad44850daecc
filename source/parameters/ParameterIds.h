#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace vellicor
{
// Sizes of the parameter families. Everything that walks a family derives its bounds from these.
constexpr int numLfos = 4;
constexpr int numWanders = 4;
constexpr int numMatrixSlots = 24;
constexpr int numModDestinations = 23;
constexpr int numModSources = 12;
constexpr int numGeneratorSettings = 9;
constexpr int numLearnableParameters = 24;

// Matrix source indices (the Source choice item is the index + 1; item 0 is "Off").
constexpr int firstLfoSource = 0;
constexpr int firstWanderSource = 4;
constexpr int modWheelSource = 8;
constexpr int velocitySource = 9;
constexpr int aftertouchSource = 10;
constexpr int inputEnvelopeSource = 11;

// Positions of the settings inside one generator's suffix table.
namespace LfoSetting
{
    enum : int { wave, rate, sync, division, phase, unipolar, retrigger, fade, offset };
}

namespace WanderSetting
{
    enum : int { rate, sync, division, feel, smooth, range, unipolar, retrigger, offset };
}

namespace MatrixSetting
{
    enum : int { enabled, source, destination, depth };
}

// The modulation destinations, in the order of the Destination choice (whose item is the index
// + 1; item 0 is "Off"). Comb resonance came in a later release, hence its place at the end.
namespace Destination
{
    enum : int
    {
        combFrequency, combFeedback, combDamping, combLowCut, combHighCut, combFine, combDrive,
        combSpread, combWidth, combMix, resFrequency, resDecay, resQ, resHarmonicity, resDamping,
        resBrightness, resDrive, resSpread, resWidth, resMix, masterMix, masterOutput, combResonance
    };
}

extern const std::array<const char*, numGeneratorSettings> lfoSettingSuffixes;
extern const std::array<const char*, numGeneratorSettings> wanderSettingSuffixes;
extern const std::array<const char*, 4> matrixSettingSuffixes;

// Choice lists shared by the parameter layout, the editor's menus and the renderer's listing.
juce::StringArray lfoWaveNames();
juce::StringArray lfoDivisionNames();
juce::StringArray wanderDivisionNames();
juce::StringArray matrixSourceNames();
juce::StringArray matrixDestinationNames();
juce::StringArray resonatorModeNames();
juce::StringArray effectOrderNames();
juce::StringArray frequencyDisplayNames();
juce::StringArray limiterModeNames();

// Number of modes run by the resonator for each item of the "Resonator Modes" choice.
constexpr std::array<int, 6> resonatorModeCounts { 1, 2, 3, 4, 6, 8 };
} // namespace vellicor
