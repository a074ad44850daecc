#pragma once

#include "processor/PluginProcessor.h"
#include "state/tree/BatchEditing.h"

// The costliest patch the plug-in can run, in one place for the tests that check the audio path
// under load (allocation, real-time safety) and the benchmarks that measure it. Header-only so the
// benchmarks use it without the test framework.
namespace vellicor::test
{
// Every per-sample cost of the stages and the output at once: eight resonator modes, both drives
// (a tanh per sample and channel in each stage), comb resonance (one more), spread so the two
// channels are tuned apart, the look-ahead limiter, and key tracking with glide.
inline void setHeaviestStages (VellicorAudioProcessor& processor)
{
    vellicor::setPlainWithGesture (processor.parameters, "resModes", 5.0f); // "8"
    vellicor::setPlainWithGesture (processor.parameters, "combResonance", 100.0f);
    vellicor::setPlainWithGesture (processor.parameters, "combDrive", 12.0f);
    vellicor::setPlainWithGesture (processor.parameters, "resDrive", 24.0f);
    vellicor::setPlainWithGesture (processor.parameters, "combSpread", 100.0f);
    vellicor::setPlainWithGesture (processor.parameters, "resSpread", 100.0f);
    vellicor::setPlainWithGesture (processor.parameters, "limiterMode", 2.0f); // "Punch"

    // Both stages follow played notes, gliding, so notes move their frequencies on every sub-block.
    vellicor::setPlainWithGesture (processor.parameters, "combKeyTrack", 1.0f);
    vellicor::setPlainWithGesture (processor.parameters, "resKeyTrack", 1.0f);
    vellicor::setPlainWithGesture (processor.parameters, "keyGlide", 30.0f);
}

// All eight generators busy (four LFO shapes, a random one among them, synced and free, fading in;
// fast, lively Wander walks) and every matrix slot routed from a generator, covering every
// destination.
inline void setHeaviestModulation (VellicorAudioProcessor& processor)
{
    constexpr int generators = vellicor::numLfos + vellicor::numWanders;

    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        vellicor::setPlainWithGesture (processor.parameters, vellicor::lfoID (i, "Wave"), (float) (i * 2 % 7)); // Sine, Saw Up, Square, Smooth Random
        vellicor::setPlainWithGesture (processor.parameters, vellicor::lfoID (i, "Sync"), (float) (i % 2));
        vellicor::setPlainWithGesture (processor.parameters, vellicor::lfoID (i, "Rate"), 1.5f + 3.0f * (float) i);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::lfoID (i, "Division"), (float) (4 + 2 * i));
        vellicor::setPlainWithGesture (processor.parameters, vellicor::lfoID (i, "Unipolar"), (float) (i / 2));
        vellicor::setPlainWithGesture (processor.parameters, vellicor::lfoID (i, "Fade"), 0.5f);
    }

    for (int i = 0; i < vellicor::numWanders; ++i)
    {
        vellicor::setPlainWithGesture (processor.parameters, vellicor::wanderID (i, "Rate"), 2.0f);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::wanderID (i, "Sync"), (float) (i % 2));
        vellicor::setPlainWithGesture (processor.parameters, vellicor::wanderID (i, "Division"), (float) (2 + i));
        vellicor::setPlainWithGesture (processor.parameters, vellicor::wanderID (i, "Feel"), 80.0f);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::wanderID (i, "Smooth"), 20.0f * (float) i);
    }

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
    {
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (slot, "Enabled"), 1.0f);
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (slot, "Source"), (float) (1 + slot % generators)); // LFO 1-4, Wander 1-4
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (slot, "Destination"), (float) (1 + slot % vellicor::numModDestinations));
        vellicor::setPlainWithGesture (processor.parameters, vellicor::modID (slot, "Depth"), slot % 2 == 0 ? 35.0f : -25.0f);
    }
}

inline void setHeaviestPatch (VellicorAudioProcessor& processor)
{
    setHeaviestStages (processor);
    setHeaviestModulation (processor);
}
} // namespace vellicor::test
