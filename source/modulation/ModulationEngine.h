#pragma once

#include "modulation/GeneratorStates.h"
#include "modulation/LfoGenerator.h"
#include "modulation/ModulationMatrix.h"
#include "modulation/TransportTracker.h"
#include "modulation/WanderGenerator.h"
#include "parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace vellicor
{
using GeneratorSettingValues = std::array<std::atomic<float>*, numGeneratorSettings>;

// The parameters the modulation step reads, looked up once by the engine's owner: the
// destinations, every generator setting and every matrix slot.
struct ModulationParameters
{
    DestinationParameters targets {};
    DestinationRawValues targetRawValues {};
    std::array<GeneratorSettingValues, numLfos> lfos {};
    std::array<GeneratorSettingValues, numWanders> wanders {};
    MatrixSlotValues matrix {};
};

// The control-rate modulation of the audio path: the LFOs and Wander generators with their one
// random source, the performance values captured from MIDI, the input envelope follower and the
// matrix that turns the sources into destination values. It runs on the audio thread; what it
// publishes for the editor are atomics.
//
// Per host block: beginBlock() once, then for every sub-block followInput(), advanceSources() and
// computeDestinationValues().
class ModulationEngine
{
public:
    ModulationEngine();

    // Once the parameters are looked up: every destination shows its own value until a block ran.
    void publishUnmodulatedValues() noexcept;

    // Back to the state after prepareToPlay at this sample rate.
    void prepare (double sampleRate) noexcept;

    // Takes the mod wheel, velocity or pressure a message carries.
    void capturePerformance (const juce::MidiMessage& message);

    // Gathers the generators' settings and the matrix routing of this block, and puts the values of
    // the destinations no route reaches into `values` for the whole block.
    void beginBlock (std::array<float, numModDestinations>& values) noexcept;

    // Moves the input envelope on by one sub-block of the dry input's first numChannels channels.
    void followInput (const juce::AudioBuffer<float>& dry, int numChannels, int start, int numSamples) noexcept;

    // Advances every source by one sub-block and publishes its value. The value of an LFO or a
    // Wander no route takes is only worked out on the block's last sub-block: only the editor reads
    // it, far less often than blocks come.
    void advanceSources (int start, int numSamples, bool lastOfBlock) noexcept;

    // Puts the modulated value of every destination a route reaches into `values`, in the
    // parameter's own units, and publishes it for the editor.
    void computeDestinationValues (std::array<float, numModDestinations>& values) noexcept;

    // A value destination d plays from in this and the following sub-blocks instead of its
    // parameter's, in the parameter's units (clamped to its range); NaN returns it to the
    // parameter. Routes still add to it. Key tracking plays the stages' frequencies this way.
    void setPlayedValue (size_t destination, float plainValue) noexcept;

    // How the matrix scales destination d in this sub-block: `value` (what computeDestinationValues
    // gave it) over the value it would play without routes, its played value or its parameter's.
    // Exactly 1 where no route reaches it. A stage playing several pitches from one destination
    // scales each of them by this.
    float modulationRatio (size_t destination, float value) const noexcept;

    ModulationParameters parameters;
    TransportTracker transport;

    // Published for the editor: the matrix result per destination (-1 when no enabled route
    // reached it) once per sub-block, and the current value of every modulation source, at least
    // once per block.
    std::array<std::atomic<float>, numModDestinations> modulatedDisplayValues;
    std::array<std::atomic<float>, numModSources> sourceValues;

    std::array<LfoState, numLfos> lfoStates {};
    std::array<WanderState, numWanders> wanderStates {};

    // The only random source of the LFOs and Wander generators, so a given sequence of blocks
    // always produces the same modulation.
    juce::Random random;

    // Performance sources captured from MIDI, and the input envelope follower.
    float modWheel = 0.0f;
    float velocity = 0.0f;
    float aftertouch = 0.0f;
    float inputEnvelope = 0.0f;

private:
    // The generators' settings and the matrix routing, gathered once per block: parameters only
    // change between blocks, while the sources move on every sub-block.
    std::array<LfoSettings, numLfos> lfoBlockSettings {};
    std::array<WanderSettings, numWanders> wanderBlockSettings {};

    // Each LFO's free-running phase step over a sub-block of freeStepSamples, for this block.
    std::array<double, numLfos> lfoFreeSteps {};
    int freeStepSamples = 0;

    ModulationMatrix matrix;

    // Normalised, and the plain values they were converted from; NaN where the parameter's own
    // value plays.
    std::array<float, numModDestinations> playedValues;
    std::array<float, numModDestinations> playedPlainValues;
    std::array<float, numModDestinations> playedHeardValues; // the normalised ones converted back
    int numPlayedValues = 0;

    JUCE_DECLARE_NON_COPYABLE (ModulationEngine)
};
} // namespace vellicor
