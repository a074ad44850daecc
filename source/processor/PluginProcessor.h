#pragma once

#include "dsp/CombDSP.h"
#include "dsp/OutputLimiter.h"
#include "dsp/ResonatorDSP.h"
#include "modulation/GeneratorStates.h"
#include "modulation/LfoGenerator.h"
#include "modulation/ModulationMatrix.h"
#include "modulation/WanderGenerator.h"
#include "processor/MessageThreadLockedDestruction.h"
#include "parameters/ParameterIds.h"
#include "state/MappedParameterNotifier.h"
#include "state/MidiCcSlot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

// The plug-in's AudioProcessor. It owns the parameter state and undo history, the three DSP
// stages, the modulation generators, the MIDI CC mapping table, and the values it publishes for
// the editor. The audio path runs each host block in control-rate sub-blocks of 16 samples.
//
// Members that the editor, the tests and the message-thread operations read are public: they are
// hand-over points (atomics, parameters) rather than internals.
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

    //==============================================================================================
    // State
    static constexpr int currentStateVersion = 4;

    // Sets one parameter from a plain value as a host-visible edit (one gesture), unless it would
    // not change the parameter.
    void setParameterPlain (const juce::String& parameterID, float plainValue);

    // The bytes of a user preset: the host state without its MIDI mappings.
    juce::MemoryBlock getPresetStateInformation();

    //==============================================================================================
    // MIDI CC mapping
    void setMidiCcSlot (int slotIndex, OrloMidiCc::Slot slot);
    void syncMidiCcMappingsFromState();
    int getMidiCcForParameter (const juce::String& parameterID) const;

    //==============================================================================================
    // Batch edits, each one named undo step
    void randomiseEffectParameters();
    void randomiseLfoTiming (bool withMode);
    void randomiseWanderTiming (bool withMode);
    void randomiseMatrixAssignments();
    void randomiseLfoShapeAndTiming (int lfoIndex);
    void randomiseWanderTimingFor (int wanderIndex);
    void requestOrderSwap();
    void resetToInit();
    void enableMatrixRow (int row);
    void randomiseAll();
    void scrambleMatrixRoutes();
    void randomiseMatrixContiguous();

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
    void readTransport (int numSamples);

    //==============================================================================================
    juce::UndoManager undoManager { 50000, 64 };
    juce::AudioProcessorValueTreeState parameters;

    // MIDI CC mapping table and learn hand-over (message thread writes, audio thread reads).
    std::vector<juce::RangedAudioParameter*> learnableParameters;
    std::array<std::atomic<uint64_t>, vellicor::numMatrixSlots> midiCcSlots;
    std::array<OrloMidiCc::PickupState, vellicor::numMatrixSlots> pickupStates {};
    std::atomic<int> mappingGeneration { 0 };
    int seenMappingGeneration = 0;
    std::atomic<int> midiLearnSlot { -1 };
    std::atomic<int> midiLearnResult { -1 };
    std::atomic<int> midiLearnTarget { -1 };

    // Mapped controllers set the parameter and its raw value on the audio thread; the host, the
    // state tree and the editor hear of it on the message thread.
    std::vector<std::atomic<float>*> learnableRawValues;
    vellicor::MappedParameterNotifier mappedParameterNotifier { parameters, learnableParameters };

    CombDSP comb;
    ResonatorDSP resonator;
    OutputLimiter limiter;

    std::atomic<float>* limiterModeValue = nullptr;
    juce::AudioBuffer<float> dryBuffer;

    std::array<juce::RangedAudioParameter*, vellicor::numModDestinations> targetParameters {};
    std::array<std::atomic<float>*, vellicor::numModDestinations> targetRawValues {};
    std::array<std::array<std::atomic<float>*, vellicor::numGeneratorSettings>, vellicor::numLfos> lfoValues {};
    std::array<std::array<std::atomic<float>*, vellicor::numGeneratorSettings>, vellicor::numWanders> wanderValues {};
    std::array<std::array<std::atomic<float>*, 4>, vellicor::numMatrixSlots> matrixValues {};
    std::atomic<float>* resModesValue = nullptr;
    std::atomic<float>* effectOrderValue = nullptr;

    // Published for the editor once per sub-block: the matrix result per destination (-1 when no
    // enabled route reached it) and the current value of every modulation source.
    std::array<std::atomic<float>, vellicor::numModDestinations> modulatedDisplayValues;
    std::array<std::atomic<float>, vellicor::numModSources> modSourceValues;

    std::array<vellicor::LfoState, vellicor::numLfos> lfoStates {};
    std::array<vellicor::WanderState, vellicor::numWanders> wanderStates {};

    // The only random source of the LFOs and Wander generators, so a given sequence of blocks
    // always produces the same modulation; the randomiser has its own, so editing never shifts it.
    juce::Random modulationRandom;
    juce::Random randomiserRandom;

    // Oscilloscope rings of the signal after each stage, for the editor's stage displays.
    std::array<std::atomic<float>, scopeSize> combScope;
    std::array<std::atomic<float>, scopeSize> resonatorScope;
    std::atomic<int> combScopeWritePos { 0 };
    std::atomic<int> resonatorScopeWritePos { 0 };

    // Transport and tempo as last reported by the host.
    double sampleRate = 44100.0;
    double bpm = 120.0;
    bool isPlaying = false;
    bool wasPlaying = false;
    double ppqPosition = 0.0;
    bool ppqValid = false;
    double expectedPpq = std::numeric_limits<double>::quiet_NaN();
    bool retriggerPending = false;

    // Performance sources captured from MIDI, and the input envelope follower.
    float modWheel = 0.0f;
    float velocity = 0.0f;
    float aftertouch = 0.0f;
    float inputEnvelope = 0.0f;

    // One-shot request from the message thread to silence the comb and resonator at the start
    // of the next block (after Init, a state restore, a preset audition, an undo or redo).
    std::atomic<bool> dspResetRequested { false };

    // Set while an enclosing batch edit has already named the undo transaction.
    bool batchEditActive = false;

private:
    void lookUpParameterPointers();
    void handleMidi (const juce::MidiBuffer& midi);
    void handleMidiCcMessage (const juce::MidiMessage& message);
    void capturePerformanceSources (const juce::MidiMessage& message);
    void resetModulationState();
    void updateInputEnvelope (int numDryChannels, int start, int numSamples);
    void beginModulationBlock (std::array<float, vellicor::numModDestinations>& values);
    void advanceModulationSources (int start, int numSamples);
    void computeDestinationValues (std::array<float, vellicor::numModDestinations>& values);
    void runStages (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numModes,
                    int order, const std::array<float, vellicor::numModDestinations>& p);
    void captureScope (const juce::AudioBuffer<float>& buffer, int start, int numSamples,
                       std::array<std::atomic<float>, scopeSize>& ring, std::atomic<int>& writePos);
    void applyMasterMix (juce::AudioBuffer<float>& buffer, int numChannels, int start, int numSamples,
                         float mixPercent, float outputDb);

    // The generators' settings and the matrix routing, gathered once per block: parameters only
    // change between blocks, while the sources move on every sub-block.
    std::array<vellicor::LfoSettings, vellicor::numLfos> lfoBlockSettings {};
    std::array<vellicor::WanderSettings, vellicor::numWanders> wanderBlockSettings {};
    vellicor::ModulationMatrix modulationMatrix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VellicorAudioProcessor)
};
