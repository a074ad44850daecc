#pragma once

#include "dsp/CombDSP.h"
#include "dsp/OutputLimiter.h"
#include "dsp/ResonatorDSP.h"
#include "modulation/KeyTracker.h"
#include "modulation/ModulationEngine.h"
#include "parameters/ParameterIds.h"
#include "processor/MessageThreadLockedDestruction.h"
#include "state/BatchEdits.h"
#include "state/GeneratorFamily.h"
#include "state/MatrixRoutes.h"
#include "state/MidiCcEngine.h"
#include "state/PluginState.h"
#include "state/Randomiser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

// The plug-in's AudioProcessor. It owns the parameter state and undo history, the three DSP
// stages and the engines that do the rest: the modulation (modulation/), the MIDI CC mappings,
// the saved state, the randomiser, the matrix routes and the batch edits (state/). The audio path
// runs each host block in control-rate sub-blocks of 16 samples.
//
// Members that the editor, the tests and the message-thread operations read are public: they are
// hand-over points (atomics, parameters) rather than internals. Many of them are the engines'
// own members, reached here under the names the rest of the plug-in knows them by.
class VellicorAudioProcessor : private vellicor::MessageThreadLockedDestruction,
                               public juce::AudioProcessor
{
public:
    using CombDSP = vellicor::CombDSP;
    using ResonatorDSP = vellicor::ResonatorDSP;
    using OutputLimiter = vellicor::OutputLimiter;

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

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================================
    // Parameter catalogue
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    static juce::String lfoID (int index, const juce::String& suffix);
    static juce::String wanderID (int index, const juce::String& suffix);
    static juce::String modID (int index, const juce::String& suffix);
    static juce::StringArray midiLearnableParameterIDs();
    static const std::array<const char*, vellicor::numModDestinations> targetIDs;

    // The LFOs and the Wander generators as the edits that walk their settings see them.
    static const vellicor::GeneratorFamily& lfoFamily();
    static const vellicor::GeneratorFamily& wanderFamily();

    //==============================================================================================
    // State
    static constexpr int currentStateVersion = vellicor::PluginState::currentVersion;

    // Sets one parameter from a plain value as a host-visible edit (one gesture), unless it would
    // not change the parameter.
    void setParameterPlain (const juce::String& parameterID, float plainValue);

    // The bytes of a user preset: the host state without its MIDI mappings.
    juce::MemoryBlock getPresetStateInformation() { return pluginState.savePreset(); }

    //==============================================================================================
    // MIDI CC mapping
    void setMidiCcSlot (int slotIndex, OrloMidiCc::Slot slot) { midiCc.setSlot (slotIndex, slot); }
    void syncMidiCcMappingsFromState() { midiCc.syncFromState(); }
    int getMidiCcForParameter (const juce::String& parameterID) const { return midiCc.ccForParameter (parameterID); }

    //==============================================================================================
    // Batch edits, each one named undo step
    void randomiseEffectParameters() { batchEdits.randomiseEffectParameters(); }
    void randomiseLfoTiming (bool withMode) { batchEdits.randomiseLfoTiming (withMode); }
    void randomiseWanderTiming (bool withMode) { batchEdits.randomiseWanderTiming (withMode); }
    void randomiseMatrixAssignments() { batchEdits.randomiseMatrixAssignments(); }
    void randomiseLfoShapeAndTiming (int lfoIndex) { batchEdits.randomiseLfoShapeAndTiming (lfoIndex); }
    void randomiseWanderTimingFor (int wanderIndex) { batchEdits.randomiseWanderTimingFor (wanderIndex); }
    void requestOrderSwap() { batchEdits.requestOrderSwap(); }
    void resetToInit() { batchEdits.resetToInit(); }
    void enableMatrixRow (int row) { matrixRoutes.enableRow (row); }
    void randomiseAll() { batchEdits.randomiseAll(); }
    void scrambleMatrixRoutes() { batchEdits.scrambleMatrixRoutes(); }
    void randomiseMatrixContiguous() { batchEdits.randomiseMatrixContiguous(); }

    //==============================================================================================
    // User presets
    juce::File getUserPresetFolder();

    //==============================================================================================
    // Modulation
    float renderWander (int index, float rateHz, float feel, float smooth, float range,
                        bool unipolar, bool retrigger, float offset, int numSamples);

    // Reads the play head once per block: tempo, play state and musical position, and whether
    // the generators must restart (transport start, or a jump or loop away from where the
    // previous block predicted). processBlock calls it; it is public so the transport handling
    // can be driven without running audio.
    void readTransport (int numSamples) { modulation.transport.read (getPlayHead(), numSamples); }

    //==============================================================================================
    juce::UndoManager undoManager { 50000, 64 };
    juce::AudioProcessorValueTreeState parameters;

    // One-shot request from the message thread to silence the comb and resonator at the start
    // of the next block (after Init, a state restore, a preset audition, an undo or redo).
    std::atomic<bool> dspResetRequested { false };

    //==============================================================================================
    // The engines
    vellicor::ModulationEngine modulation;
    vellicor::MidiCcEngine midiCc { parameters, midiLearnableParameterIDs() };
    vellicor::PluginState pluginState { parameters, midiCc, lfoFamily(), wanderFamily(), dspResetRequested };
    vellicor::Randomiser randomiser { parameters };
    vellicor::MatrixRouteModel matrixRoutes { parameters, &modID, modulation.parameters.matrix };
    vellicor::BatchEdits batchEdits { parameters, randomiser, matrixRoutes, lfoFamily(), wanderFamily(), dspResetRequested };

    // MIDI CC mapping table and learn hand-over (message thread writes, audio thread reads).
    std::vector<juce::RangedAudioParameter*>& learnableParameters = midiCc.learnableParameters;
    std::array<std::atomic<uint64_t>, vellicor::numMatrixSlots>& midiCcSlots = midiCc.slots;
    std::atomic<int>& mappingGeneration = midiCc.generation;
    std::atomic<int>& midiLearnSlot = midiCc.learnSlot;
    std::atomic<int>& midiLearnResult = midiCc.learnResult;
    std::atomic<int>& midiLearnTarget = midiCc.learnTarget;
    vellicor::MappedParameterNotifier& mappedParameterNotifier = midiCc.notifier;

    CombDSP comb;
    ResonatorDSP resonator;
    OutputLimiter limiter;

    std::atomic<float>* limiterModeValue = nullptr;
    juce::AudioBuffer<float> dryBuffer;

    // The parameters the modulation reads.
    vellicor::DestinationParameters& targetParameters = modulation.parameters.targets;
    vellicor::DestinationRawValues& targetRawValues = modulation.parameters.targetRawValues;
    std::array<vellicor::GeneratorSettingValues, vellicor::numLfos>& lfoValues = modulation.parameters.lfos;
    std::array<vellicor::GeneratorSettingValues, vellicor::numWanders>& wanderValues = modulation.parameters.wanders;
    vellicor::MatrixSlotValues& matrixValues = modulation.parameters.matrix;
    std::atomic<float>* resModesValue = nullptr;
    std::atomic<float>* effectOrderValue = nullptr;
    std::atomic<float>* combKeyTrackValue = nullptr;
    std::atomic<float>* resKeyTrackValue = nullptr;
    std::atomic<float>* keyGlideValue = nullptr;
    std::atomic<float>* keyBendRangeValue = nullptr;
    std::atomic<float>* keyTransposeValue = nullptr;

    // Published for the editor once per sub-block: the matrix result per destination (-1 when no
    // enabled route reached it) and the current value of every modulation source.
    std::array<std::atomic<float>, vellicor::numModDestinations>& modulatedDisplayValues = modulation.modulatedDisplayValues;
    std::array<std::atomic<float>, vellicor::numModSources>& modSourceValues = modulation.sourceValues;

    std::array<vellicor::LfoState, vellicor::numLfos>& lfoStates = modulation.lfoStates;
    std::array<vellicor::WanderState, vellicor::numWanders>& wanderStates = modulation.wanderStates;

    // The modulation's random source and the randomiser's are apart, so editing never shifts
    // the modulation.
    juce::Random& modulationRandom = modulation.random;
    juce::Random& randomiserRandom = randomiser.random;

    // Oscilloscope rings of the signal after each stage, for the editor's stage displays.
    std::array<std::atomic<float>, scopeSize> combScope;
    std::array<std::atomic<float>, scopeSize> resonatorScope;
    std::atomic<int> combScopeWritePos { 0 };
    std::atomic<int> resonatorScopeWritePos { 0 };

    // Transport and tempo as last reported by the host.
    double& sampleRate = modulation.transport.sampleRate;
    double& bpm = modulation.transport.bpm;
    bool& isPlaying = modulation.transport.isPlaying;
    bool& wasPlaying = modulation.transport.wasPlaying;
    double& ppqPosition = modulation.transport.ppqPosition;
    bool& ppqValid = modulation.transport.ppqValid;
    double& expectedPpq = modulation.transport.expectedPpq;
    bool& retriggerPending = modulation.transport.retriggerPending;

    // The pitch played from MIDI notes, and the frequency each stage plays from it (comb first,
    // then resonator; NaN while a stage plays its own frequency), published once per block.
    vellicor::KeyTracker keyTracker;
    std::array<std::atomic<float>, 2> trackedFrequencies;

    // Set while an enclosing batch edit has already named the undo transaction.
    bool& batchEditActive = batchEdits.batchEditActive;

private:
    void lookUpParameterPointers();
    void handleMidi (const juce::MidiBuffer& midi);
    juce::MidiBufferIterator followKeys (juce::MidiBufferIterator event, const juce::MidiBuffer& midi, int endSample);
    void playTrackedFrequencies (bool combTracks, bool resonatorTracks);
    void resetModulationState (double newSampleRate);
    void runStages (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numModes,
                    int order, const std::array<float, vellicor::numModDestinations>& p);
    void captureScope (const juce::AudioBuffer<float>& buffer, int start, int numSamples,
                       std::array<std::atomic<float>, scopeSize>& ring, std::atomic<int>& writePos);
    void applyMasterMix (juce::AudioBuffer<float>& buffer, int numChannels, int start, int numSamples,
                         float mixPercent, float outputDb);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellicorAudioProcessor)
};

namespace vellicor
{
// Applies the bytes of a preset file as a complete state restore that keeps the MIDI mappings in
// force (see PluginState::applyPresetKeepingMappings).
bool applyPresetKeepingMappings (VellicorAudioProcessor& processor, const juce::MemoryBlock& presetBytes);
} // namespace vellicor
