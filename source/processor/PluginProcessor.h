#pragma once

#include "dsp/CombDSP.h"
#include "dsp/OutputLimiter.h"
#include "dsp/ResonatorDSP.h"
#include "modulation/KeyTracker.h"
#include "modulation/ModulationEngine.h"
#include "parameters/ParameterCatalogue.h"
#include "processor/FactoryPrograms.h"
#include "processor/MessageThreadLockedDestruction.h"
#include "processor/StageSettings.h"
#include "state/edits/BatchEdits.h"
#include "state/edits/GeneratorFamily.h"
#include "state/edits/MatrixRoutes.h"
#include "state/midi/MidiCcEngine.h"
#include "state/persistence/PluginState.h"
#include "state/edits/Randomiser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

// The plug-in's AudioProcessor. It owns the parameter state and undo history, the three DSP
// stages and the engines that do the rest: the modulation (modulation/), the MIDI CC mappings,
// the saved state, the randomiser, the matrix routes and the batch edits (state/), and the
// programs hosts list (FactoryPrograms). The audio path runs each host block in control-rate
// sub-blocks of 16 samples.
//
// Members that the editor, the tests and the message-thread operations use are public: the
// engines, reached by their own names and APIs, and the hand-over points (atomics, parameters)
// the processor itself publishes.
class VellicorAudioProcessor : private vellicor::MessageThreadLockedDestruction,
                               public juce::AudioProcessor
{
public:
    static constexpr int subBlockSize = 16;
    static constexpr int scopeSize = 128;

    VellicorAudioProcessor();
    ~VellicorAudioProcessor() override;

    //==============================================================================================
    // AudioProcessor
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;
    using AudioProcessor::processBlockBypassed;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "Vellicor"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 10.0; }

    int getNumPrograms() override { return programs.count(); }
    int getCurrentProgram() override { return programs.current(); }
    void setCurrentProgram (int index) override { programs.select (index); }
    const juce::String getProgramName (int index) override { return programs.nameOf (index); }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================================
    juce::UndoManager undoManager { 50000, 64 };
    juce::AudioProcessorValueTreeState parameters;

    // One-shot request from the message thread to silence the comb and resonator at the start
    // of the next block (after Init, a state restore, a preset audition, an undo or redo).
    std::atomic<bool> dspResetRequested { false };

    //==============================================================================================
    // The engines
    vellicor::ModulationEngine modulation;
    vellicor::MidiCcEngine midiCc { parameters, vellicor::learnableParameterIDs() };
    vellicor::PluginState pluginState { parameters, midiCc, dspResetRequested };
    vellicor::FactoryPrograms programs { pluginState, parameters.state.getType() };
    vellicor::Randomiser randomiser { parameters };
    vellicor::MatrixRouteModel matrixRoutes { parameters, &vellicor::modID, modulation.parameters.matrix };
    vellicor::BatchEdits batchEdits { parameters, randomiser, matrixRoutes, vellicor::lfoFamily(), vellicor::wanderFamily(),
                                      dspResetRequested };

    vellicor::CombDSP comb;
    vellicor::ResonatorDSP resonator;
    vellicor::OutputLimiter limiter;

    // The processing order as the audio path reads it: 0 for comb first, 1 for resonator first.
    int effectOrder() const;

    // The input of the current block, for the dry side of the stages' and the master mix.
    juce::AudioBuffer<float> dryBuffer;

    // Oscilloscope rings of the signal after each stage, for the editor's stage displays.
    std::array<std::atomic<float>, scopeSize> combScope;
    std::array<std::atomic<float>, scopeSize> resonatorScope;
    std::atomic<int> combScopeWritePos { 0 };
    std::atomic<int> resonatorScopeWritePos { 0 };

    // The pitch played from MIDI notes, and the frequency each stage plays from it (comb first,
    // then resonator; NaN while a stage plays its own frequency), published once per block.
    vellicor::KeyTracker keyTracker;
    std::array<std::atomic<float>, 2> trackedFrequencies;

    // The chord the resonator rings in, published once per sub-block: its notes as MIDI note
    // numbers with transpose and bend (not the matrix), lowest first, NaN in the unused entries.
    // All NaN while the resonator plays one pitch or its own frequency.
    std::array<std::atomic<float>, vellicor::ResonatorDSP::maxModes> playedChordNotes;

private:
    // The settings the audio path reads outside the modulation, looked up once.
    std::atomic<float>* limiterModeValue = nullptr;
    std::atomic<float>* resModesValue = nullptr;
    std::atomic<float>* driveQualityValue = nullptr;
    std::atomic<float>* effectOrderValue = nullptr;
    std::atomic<float>* combKeyTrackValue = nullptr;
    std::atomic<float>* resKeyTrackValue = nullptr;
    std::atomic<float>* keyGlideValue = nullptr;
    std::atomic<float>* keyBendRangeValue = nullptr;
    std::atomic<float>* keyTransposeValue = nullptr;
    std::atomic<float>* resChordValue = nullptr;
    std::atomic<float>* keyPriorityValue = nullptr;

    // Whether playedChordNotes holds any note: while no chord plays, the audio path leaves the
    // NaNs already there alone instead of writing them again on every sub-block.
    bool chordNotesPublished = false;

    void lookUpParameterPointers();
    void handleMidi (const juce::MidiBuffer& midi);
    juce::MidiBufferIterator followKeys (juce::MidiBufferIterator event, const juce::MidiBuffer& midi, int endSample);
    void playTrackedFrequencies (bool combTracks, bool resonatorTracks);
    vellicor::ResonatorDSP::Chord playChord (bool resonatorPlaysChord, int numModes, float modulatedFrequency,
                                             float glideSeconds);
    void resetModulationState (double newSampleRate);
    void runStages (juce::AudioBuffer<float>& buffer, int start, int numSamples, int order,
                    const vellicor::StageSettings& settings);
    void captureScope (const juce::AudioBuffer<float>& buffer, int start, int numSamples,
                       std::array<std::atomic<float>, scopeSize>& ring, std::atomic<int>& writePos);
    void applyMasterMix (juce::AudioBuffer<float>& buffer, int numChannels, int start, int numSamples,
                         const vellicor::MasterSettings& master);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellicorAudioProcessor)
};
