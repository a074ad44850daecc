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

// The IDs of the parameters outside the families, each written once: the catalogue's rows and
// every lookup by ID use these names.
namespace ParameterId
{
    inline constexpr const char* combFrequency = "combFrequency";
    inline constexpr const char* combFeedback = "combFeedback";
    inline constexpr const char* combDamping = "combDamping";
    inline constexpr const char* combLowCut = "combLowCut";
    inline constexpr const char* combHighCut = "combHighCut";
    inline constexpr const char* combFine = "combFine";
    inline constexpr const char* combDrive = "combDrive";
    inline constexpr const char* combSpread = "combSpread";
    inline constexpr const char* combWidth = "combWidth";
    inline constexpr const char* combMix = "combMix";
    inline constexpr const char* resFrequency = "resFrequency";
    inline constexpr const char* resDecay = "resDecay";
    inline constexpr const char* resQ = "resQ";
    inline constexpr const char* resHarmonicity = "resHarmonicity";
    inline constexpr const char* resDamping = "resDamping";
    inline constexpr const char* resBrightness = "resBrightness";
    inline constexpr const char* resDrive = "resDrive";
    inline constexpr const char* resSpread = "resSpread";
    inline constexpr const char* resWidth = "resWidth";
    inline constexpr const char* resMix = "resMix";
    inline constexpr const char* masterMix = "masterMix";
    inline constexpr const char* masterOutput = "masterOutput";
    inline constexpr const char* resModes = "resModes";
    inline constexpr const char* effectOrder = "effectOrder";
    inline constexpr const char* frequencyDisplay = "frequencyDisplay";
    inline constexpr const char* combResonance = "combResonance";
    inline constexpr const char* limiterMode = "limiterMode";
    inline constexpr const char* combKeyTrack = "combKeyTrack";
    inline constexpr const char* resKeyTrack = "resKeyTrack";
    inline constexpr const char* keyGlide = "keyGlide";
    inline constexpr const char* keyBendRange = "keyBendRange";
    inline constexpr const char* keyTranspose = "keyTranspose";
    inline constexpr const char* driveQuality = "driveQuality";
    inline constexpr const char* resChord = "resChord";
    inline constexpr const char* keyPriority = "keyPriority";
}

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
juce::StringArray driveQualityNames();
juce::StringArray keyPriorityNames();

// Number of modes run by the resonator for each item of the "Resonator Modes" choice (the items
// are these numbers).
constexpr std::array<int, 6> resonatorModeCounts { 1, 2, 3, 4, 6, 8 };

// The items of the choices the audio path reads as enumerations, in their stored order; the audio
// path bounds a raw value by their count.
constexpr std::array<const char*, 2> driveQualityItems { "Classic", "Clean" };
constexpr std::array<const char*, 3> keyPriorityItems { "Last", "Lowest", "Highest" };

// The item index a raw choice value stands for, kept within the items.
template <size_t NumItems>
int choiceItemOf (float rawValue, const std::array<const char*, NumItems>&) noexcept
{
    return juce::jlimit (0, (int) NumItems - 1, (int) rawValue);
}
} // namespace vellicor
