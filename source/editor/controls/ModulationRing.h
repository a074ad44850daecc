#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class VellicorAudioProcessor;

namespace vellicor
{
// The two ends of a knob's modulation ring, as normalised values: the parameter itself and where
// the matrix currently takes it.
struct RingValues
{
    float base = 0.0f;
    float modulated = 0.0f;
};

// The ring of a modulation destination, when an enabled matrix slot targets it. The first such
// slot decides; the modulated end is the published matrix result (the parameter's own target
// value when the audio thread has not published one), so several slots still draw one ring.
// A destination played from MIDI notes (`playedFromNotes`) draws its ring without a slot, from
// where the played pitch puts it.
std::optional<RingValues> findModulationRing (const VellicorAudioProcessor& processor, int destinationIndex,
                                              const juce::RangedAudioParameter* parameter, bool playedFromNotes = false);

// Draws the ring around a knob face: a soft halo, then a bright arc from the parameter value to
// the modulated value with a dot at the modulated end.
void drawModulationRing (juce::Graphics& g, juce::Rectangle<int> sliderBounds, RingValues values);
} // namespace vellicor
