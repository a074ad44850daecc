#pragma once

#include "state/edits/GeneratorFamily.h"
#include "state/edits/MatrixRoutes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace vellicor
{
// The random draws of the one-click edits, written into the parameters as host-visible gestures.
// It has a random source of its own, seeded alike every time, so a fresh plug-in always produces
// the same sequence of results, and editing never shifts the modulation's random values. The draws
// happen in a fixed order; the caller names the undo step around them.
class Randomiser
{
public:
    explicit Randomiser (juce::AudioProcessorValueTreeState& state);

    // Every comb and resonator setting, then the resonator's mode count.
    void drawEffectParameters();

    // A synced generator gets a random division, a free one a random rate.
    void drawTiming (const GeneratorFamily& family, int index, bool sync);
    void drawTimingForCurrentSync (const GeneratorFamily& family, int index);

    // The timing of every generator of the family; withMode draws Sync first.
    void drawTimingForAll (const GeneratorFamily& family, bool withMode);

    // Wave and timing of one LFO.
    void drawLfoShapeAndTiming (const GeneratorFamily& lfos, int index);

    // Shape, timing, phase, fade, offset and retrigger of one LFO.
    void drawWholeLfo (const GeneratorFamily& lfos, int index);

    // A random route of audible but never extreme depth (12..95 %, either sign), switched on.
    void drawRoute (MatrixRouteModel& routes, int slot, const std::vector<int>& candidateSources);

    // Fisher-Yates, drawing nextInt (k) for k from the size down to 2.
    template <typename Item>
    void shuffle (std::vector<Item>& items)
    {
        for (int k = (int) items.size(); k >= 2; --k)
            std::swap (items[(size_t) (k - 1)], items[(size_t) random.nextInt (k)]);
    }

    juce::Random random;

private:
    void setPlain (const juce::String& id, float plainValue);

    // Used where a draw should follow the control's own (skewed) travel: frequencies, rates, decay, fade.
    void setNormalised (const juce::String& id, float normalised);

    juce::AudioProcessorValueTreeState& state;

    JUCE_DECLARE_NON_COPYABLE (Randomiser)
};
} // namespace vellicor
