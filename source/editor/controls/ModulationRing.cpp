/*
 * Works out whether a parameter has a modulation ring and draws it as an arc between two
 * normalised values. findModulationRing combines the matrix slots with the modulated value the
 * processor publishes; drawModulationRing turns the resulting pair into angles. Both ends are 0..1
 * positions in the parameter's range, not values in its unit.
 */
#include "editor/controls/ModulationRing.h"

#include <algorithm>

#include "editor/layout/ControlGeometry.h"
#include "editor/look/Palette.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
// The ring has its own angular mapping (clockwise from twelve o'clock over 270 degrees), which
// meets the knob pointer only at mid-travel.
float ringAngle (float value)
{
    // In radians clockwise from the top: 0 gives 225 degrees, 0.5 gives 360 (twelve o'clock) and 1
    // gives 495, which is 135 after a full turn.
    return 1.25f * juce::MathConstants<float>::pi + value * 1.5f * juce::MathConstants<float>::pi;
}

// The stored destination is one higher than the index: index 0 matches a stored 1, and a stored 0
// matches no valid index. A slot with a missing pointer counts as not targeting.
bool slotTargets (const std::array<std::atomic<float>*, 4>& slot, int destinationIndex)
{
    const auto* enabled = slot[(size_t) MatrixSetting::enabled];
    const auto* destination = slot[(size_t) MatrixSetting::destination];

    return enabled != nullptr && destination != nullptr && enabled->load (std::memory_order_relaxed) > 0.5f
        && (int) destination->load (std::memory_order_relaxed) == destinationIndex + 1;
}
} // namespace

std::optional<RingValues> findModulationRing (const VellicorAudioProcessor& processor, int destinationIndex,
                                              const juce::RangedAudioParameter* parameter, bool playedFromNotes)
{
    if (parameter == nullptr || destinationIndex < 0 || destinationIndex >= numModDestinations)
        return std::nullopt;

    const bool targeted = std::any_of (processor.modulation.parameters.matrix.begin(), processor.modulation.parameters.matrix.end(),
                                       [&] (const auto& slot) { return slotTargets (slot, destinationIndex); });

    // A parameter played from notes gets a ring even when no slot targets it.
    if (! targeted && ! playedFromNotes)
        return std::nullopt;

    const auto index = (size_t) destinationIndex;
    float modulated = processor.modulation.modulatedDisplayValues[index].load (std::memory_order_relaxed);

    // A negative published value is not a position on the ring; the end then falls back to the
    // target's own value, or to 0 without a target.
    if (modulated < 0.0f)
    {
        const auto* target = processor.modulation.parameters.targets[index];
        modulated = target != nullptr ? target->getValue() : 0.0f;
    }

    return RingValues { parameter->getValue(), modulated };
}

void drawModulationRing (juce::Graphics& g, juce::Rectangle<int> sliderBounds, RingValues values)
{
    // The outer halo is the widest part; the knob layout keeps the name clear of it.
    constexpr float ringGrowth = 2.5f, haloGrowth = 4.5f, haloWidth = 5.5f;
    // 2.5 + 4.5 + half of 5.5 makes 9.75 pixels beyond the face, which the overlay reach must
    // cover.
    static_assert (ringGrowth + haloGrowth + haloWidth / 2.0f <= (float) geometry::knobOverlayReach);

    const auto area = sliderBounds.toFloat().expanded (ringGrowth);
    const float r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto c = area.getCentre();

    g.setColour (palette::accent (0x0E));
    g.drawEllipse (area.expanded (haloGrowth), haloWidth);
    g.setColour (palette::accent (0x24));
    g.drawEllipse (area.expanded (2.0f), 3.0f);

    const float baseAngle = ringAngle (values.base);
    const float modulatedAngle = ringAngle (values.modulated);
    juce::Path arc;
    // Ordering the angles lets one call draw modulation in either direction: base 0.5 with
    // modulated 0.25 sweeps from 292.5 to 360 degrees.
    arc.addCentredArc (c.x, c.y, r, r, 0.0f, juce::jmin (baseAngle, modulatedAngle),
                       juce::jmax (baseAngle, modulatedAngle), true);

    g.setColour (palette::accent (0x2E));
    g.strokePath (arc, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (palette::accent (0xF5));
    g.strokePath (arc, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The angle starts at the top and y grows downwards, hence sine for x and negative cosine for
    // y. At 360 degrees the dot sits straight above the centre. It marks the modulated end, which
    // the arc alone would not tell from the base.
    const auto dot = c + juce::Point<float> (r * std::sin (modulatedAngle), -r * std::cos (modulatedAngle));
    g.setColour (palette::lightPink (0xF2));
    g.fillEllipse (juce::Rectangle<float> (5.5f, 5.5f).withCentre (dot));
}
} // namespace vellicor
