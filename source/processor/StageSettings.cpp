/*
 * Converts raw parameter and modulation values into the settings that the comb, resonator and
 * master stages run on. The result of blockChoicesFor is an input to stageSettingsFor, which
 * copies it into the resonator's settings. Neither function keeps state between calls.
 */
#include "processor/StageSettings.h"

#include <cmath>

namespace vellicor
{
BlockChoices blockChoicesFor (float resonatorModesItem, float driveQualityItem) noexcept
{
    const int lastModesItem = (int) resonatorModeCounts.size() - 1;
    const int qualityItem = choiceItemOf (driveQualityItem, driveQualityItems);

    BlockChoices choices;
    // Truncated to an index and clamped, so an item past the end picks the last count instead of
    // reading outside the table.
    choices.numResonatorModes = resonatorModeCounts[(size_t) juce::jlimit (0, lastModesItem, (int) resonatorModesItem)];
    // The cast goes by number, so the enumerators must stay in the order of the parameter's items.
    choices.driveQuality = static_cast<ResonatorDSP::DriveQuality> (qualityItem);
    return choices;
}

StageSettings stageSettingsFor (const std::array<float, numModDestinations>& p, const BlockChoices& choices) noexcept
{
    using namespace Destination;
    // Signs survive the scaling: a feedback of -92 % becomes -0.92.
    constexpr float percent = 0.01f;

    StageSettings settings;

    auto& comb = settings.comb;
    comb.frequencyHz = p[combFrequency];
    comb.feedback = p[combFeedback] * percent;
    comb.resonance = p[combResonance] * percent;
    comb.damping = p[combDamping] * percent;
    comb.lowCutHz = p[combLowCut];
    comb.highCutHz = p[combHighCut];
    comb.fineCents = p[combFine];
    comb.driveDb = p[combDrive];
    comb.spreadCents = p[combSpread]; // full spread, 100 %, detunes the pair by 100 cents
    comb.width = p[combWidth] * percent;
    comb.mix = p[combMix] * percent;

    auto& resonator = settings.resonator;
    resonator.frequencyHz = p[resFrequency];
    resonator.decaySeconds = p[resDecay];
    resonator.qMultiplier = p[resQ];
    resonator.numModes = choices.numResonatorModes;
    resonator.harmonicity = p[resHarmonicity] * percent;
    resonator.damping = p[resDamping] * percent;
    resonator.brightness = p[resBrightness] * percent;
    resonator.driveDb = p[resDrive];
    resonator.spreadCents = p[resSpread]; // as the comb's
    resonator.width = p[resWidth] * percent;
    resonator.mix = p[resMix] * percent;
    resonator.driveQuality = choices.driveQuality;

    auto& master = settings.master;
    master.mix = p[masterMix] * percent;
    // The formula alone would give 0.00001 at -100 dB, not zero; -20 dB gives 0.1.
    master.gain = p[masterOutput] <= -100.0f ? 0.0f : std::pow (10.0f, p[masterOutput] * 0.05f); // -100 dB is silence

    return settings;
}
} // namespace vellicor
