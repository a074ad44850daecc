#include "processor/PluginProcessor.h"

#include "dsp/FiniteSamples.h"
#include "modulation/RawValue.h"
#include "processor/StageSettings.h"

#include <utility>

namespace
{
template <typename Atomic, size_t N>
void fillAtomics (std::array<Atomic, N>& values, float value)
{
    for (auto& v : values)
        v.store (value, std::memory_order_relaxed);
}

// Equal as floats, like ==, but without stopping at the first difference: this runs on every
// sub-block, and a loop without an early exit vectorises where the element-by-element compare did
// not.
template <size_t N>
bool sameValues (const std::array<float, N>& a, const std::array<float, N>& b) noexcept
{
    int differences = 0;
    for (size_t i = 0; i < N; ++i)
        differences += a[i] != b[i] ? 1 : 0;
    return differences == 0;
}
} // namespace

VellicorAudioProcessor::VellicorAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, &undoManager, "PARAMETERS", vellicor::createParameterLayout())
{
    lookUpParameterPointers();
    modulation.publishUnmodulatedValues();

    fillAtomics (combScope, 0.0f);
    fillAtomics (resonatorScope, 0.0f);
    fillAtomics (trackedFrequencies, std::numeric_limits<float>::quiet_NaN());
    fillAtomics (playedChordNotes, std::numeric_limits<float>::quiet_NaN());

    programs.onCurrentFollowed = [this] { updateHostDisplay (ChangeDetails().withProgramChanged (true)); };
}

VellicorAudioProcessor::~VellicorAudioProcessor()
{
    // Some wrappers delete the plug-in on whatever thread the host tears it down from, while the
    // parameter state's timer fires on the message thread. Holding the message thread's lock
    // from here until the last member and base are gone means no timer callback runs on a
    // half-destroyed processor, and none is left armed on a freed one.
    holdMessageThreadUntilDestroyed();
}

void VellicorAudioProcessor::lookUpParameterPointers()
{
    auto& read = modulation.parameters;
    const auto& destinations = vellicor::destinationIDs();

    for (size_t d = 0; d < destinations.size(); ++d)
    {
        read.targets[d] = parameters.getParameter (destinations[d]);
        read.targetRawValues[d] = parameters.getRawParameterValue (destinations[d]);
    }

    for (int i = 0; i < vellicor::numLfos; ++i)
        for (int s = 0; s < vellicor::numGeneratorSettings; ++s)
            read.lfos[(size_t) i][(size_t) s] = parameters.getRawParameterValue (vellicor::lfoID (i, s));

    for (int i = 0; i < vellicor::numWanders; ++i)
        for (int s = 0; s < vellicor::numGeneratorSettings; ++s)
            read.wanders[(size_t) i][(size_t) s] = parameters.getRawParameterValue (vellicor::wanderID (i, s));

    for (int i = 0; i < vellicor::numMatrixSlots; ++i)
        for (int s = 0; s < (int) vellicor::matrixSettingSuffixes.size(); ++s)
            read.matrix[(size_t) i][(size_t) s] = parameters.getRawParameterValue (vellicor::modID (i, s));

    using namespace vellicor::ParameterId;
    limiterModeValue = parameters.getRawParameterValue (limiterMode);
    resModesValue = parameters.getRawParameterValue (resModes);
    driveQualityValue = parameters.getRawParameterValue (driveQuality);
    effectOrderValue = parameters.getRawParameterValue (vellicor::ParameterId::effectOrder);
    combKeyTrackValue = parameters.getRawParameterValue (combKeyTrack);
    resKeyTrackValue = parameters.getRawParameterValue (resKeyTrack);
    keyGlideValue = parameters.getRawParameterValue (keyGlide);
    keyBendRangeValue = parameters.getRawParameterValue (keyBendRange);
    keyTransposeValue = parameters.getRawParameterValue (keyTranspose);
    resChordValue = parameters.getRawParameterValue (resChord);
    keyPriorityValue = parameters.getRawParameterValue (keyPriority);
}

int VellicorAudioProcessor::effectOrder() const
{
    return (int) effectOrderValue->load();
}

//==================================================================================================
void VellicorAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    comb.prepare (newSampleRate);
    resonator.prepare (newSampleRate);
    limiter.prepare (newSampleRate, getTotalNumOutputChannels());

    // The limiter's look-ahead is the plug-in's only delay; hosts compensate what we report.
    if (limiter.lookaheadSamples() != getLatencySamples())
        setLatencySamples (limiter.lookaheadSamples());

    const int dryChannels = juce::jmax (1, getTotalNumInputChannels());
    const int drySamples = juce::jmax (1, samplesPerBlock);
    if (dryBuffer.getNumChannels() != dryChannels || dryBuffer.getNumSamples() != drySamples)
        dryBuffer.setSize (dryChannels, drySamples);

    resetModulationState (newSampleRate);
}

void VellicorAudioProcessor::releaseResources()
{
    comb.reset();
    resonator.reset();
    limiter.reset();
}

bool VellicorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();
    return input == output
        && (output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo());
}

//==================================================================================================
void VellicorAudioProcessor::resetModulationState (double newSampleRate)
{
    modulation.prepare (newSampleRate);
    keyTracker.reset();
    playTrackedFrequencies (false, false);
    playChord (false, 0, 0.0f, 0.0f);
    fillAtomics (combScope, 0.0f);
    fillAtomics (resonatorScope, 0.0f);
    combScopeWritePos.store (0, std::memory_order_relaxed);
    resonatorScopeWritePos.store (0, std::memory_order_relaxed);
}

void VellicorAudioProcessor::handleMidi (const juce::MidiBuffer& midi)
{
    for (const auto metadata : midi)
    {
        // Controllers, pitch bend, notes and pressure are all short messages. Skipping the long
        // (system exclusive) ones also keeps their copy into a MidiMessage, which would allocate,
        // off the audio thread.
        if (metadata.numBytes > 3)
            continue;

        const auto message = metadata.getMessage();

        if (message.isController() || message.isPitchWheel())
            midiCc.handleMessage (message);

        modulation.capturePerformance (message);
    }
}

juce::MidiBufferIterator VellicorAudioProcessor::followKeys (juce::MidiBufferIterator event, const juce::MidiBuffer& midi,
                                                             int endSample)
{
    // Notes and bend reach the key tracker at the sub-block they fall in; long messages are
    // skipped for the same reason as in handleMidi.
    for (; event != midi.end() && (*event).samplePosition < endSample; ++event)
        if ((*event).numBytes <= 3)
            keyTracker.handle ((*event).getMessage());

    return event;
}

void VellicorAudioProcessor::playTrackedFrequencies (bool combTracks, bool resonatorTracks)
{
    // The pitch is only worked out for a stage that follows it.
    const auto played = combTracks || resonatorTracks ? keyTracker.frequencyHz() : std::nullopt;
    const float nothing = std::numeric_limits<float>::quiet_NaN();
    const float combHz = combTracks && played ? *played : nothing;
    const float resonatorHz = resonatorTracks && played ? *played : nothing;

    modulation.setPlayedValue (vellicor::Destination::combFrequency, combHz);
    modulation.setPlayedValue (vellicor::Destination::resFrequency, resonatorHz);
    trackedFrequencies[0].store (combHz, std::memory_order_relaxed);
    trackedFrequencies[1].store (resonatorHz, std::memory_order_relaxed);
}

vellicor::ResonatorDSP::Chord VellicorAudioProcessor::playChord (bool resonatorPlaysChord, int numModes,
                                                                 float modulatedFrequency, float glideSeconds)
{
    vellicor::ResonatorDSP::Chord chord;

    if (resonatorPlaysChord)
    {
        chord.numNotes = keyTracker.chordNotes (chord.notes.data(), numModes);

        // Transpose, bend and the matrix move every note as they move the one pitch: the
        // resonator's frequency destination plays that pitch, and the matrix's ratio on it scales
        // each note.
        const float ratio = modulation.modulationRatio (vellicor::Destination::resFrequency, modulatedFrequency);
        chord.ratio = ratio * std::exp2 (keyTracker.playedPitch (0.0f) / 12.0f);
        chord.glideSeconds = glideSeconds;
    }

    if (chord.numNotes == 0 && ! chordNotesPublished)
        return chord;

    chordNotesPublished = chord.numNotes > 0;

    for (int i = 0; i < (int) playedChordNotes.size(); ++i)
        playedChordNotes[(size_t) i].store (i < chord.numNotes ? keyTracker.playedPitch ((float) chord.notes[(size_t) i])
                                                               : std::numeric_limits<float>::quiet_NaN(),
                                            std::memory_order_relaxed);

    return chord;
}

void VellicorAudioProcessor::runStages (juce::AudioBuffer<float>& buffer, int start, int n, int order,
                                        const vellicor::StageSettings& settings)
{
    const auto runComb = [&]
    {
        comb.process (buffer, start, n, settings.comb);
        captureScope (buffer, start, n, combScope, combScopeWritePos);
    };

    const auto runResonator = [&]
    {
        resonator.process (buffer, start, n, settings.resonator);
        captureScope (buffer, start, n, resonatorScope, resonatorScopeWritePos);
    };

    if (order == 0)
    {
        runComb();
        runResonator();
    }
    else
    {
        runResonator();
        runComb();
    }
}

void VellicorAudioProcessor::captureScope (const juce::AudioBuffer<float>& buffer, int start, int n,
                                           std::array<std::atomic<float>, scopeSize>& ring,
                                           std::atomic<int>& writePos)
{
    static_assert ((scopeSize & (scopeSize - 1)) == 0, "the ring's position wraps with a mask");

    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getNumChannels() > 1 ? buffer.getReadPointer (1) : nullptr;
    int pos = writePos.load (std::memory_order_relaxed);

    const auto capture = [&] (float v)
    {
        // A stage that has just cleared itself may have put out a non-finite sample; the editor
        // draws silence for it.
        ring[(size_t) pos].store (vellicor::isFiniteSample (v) ? juce::jlimit (-1.5f, 1.5f, v) : 0.0f,
                                  std::memory_order_relaxed);
        pos = (pos + 1) & (scopeSize - 1);
    };

    // Four points per sub-block, also when sub-blocks ran together.
    for (int piece = start; piece < start + n; piece += subBlockSize)
    {
        const int end = juce::jmin (piece + subBlockSize, start + n);
        const int step = juce::jmax (1, (end - piece) / 4);

        if (right != nullptr)
            for (int i = piece; i < end; i += step)
                capture ((left[i] + right[i]) * 0.5f);
        else
            for (int i = piece; i < end; i += step)
                capture (left[i]);
    }

    writePos.store (pos, std::memory_order_relaxed);
}

void VellicorAudioProcessor::applyMasterMix (juce::AudioBuffer<float>& buffer, int numChannels, int start, int n,
                                             const vellicor::MasterSettings& master)
{
    const float mix = master.mix;
    const float gain = master.gain;

    // A linear blend, not equal-power: the stages' own mixes already shape the wet level.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* wet = buffer.getWritePointer (ch, start);
        const auto* dry = dryBuffer.getReadPointer (ch, start);

        for (int i = 0; i < n; ++i)
            wet[i] = gain * (dry[i] + mix * (wet[i] - dry[i]));
    }
}

void VellicorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    const int numSamples = buffer.getNumSamples();

    if (dspResetRequested.exchange (false))
    {
        comb.reset();
        resonator.reset();
    }

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // Hosts send empty blocks to deliver parameters or MIDI between audio blocks. Their MIDI is
    // handled, but the transport is left for the next real block: a transport start read here
    // would set a restart that no sub-block could act on, and the next block would no longer see it.
    if (numSamples <= 0)
    {
        handleMidi (midi);
        followKeys (midi.begin(), midi, std::numeric_limits<int>::max());
        return;
    }

    // Growing the dry copy is the one allocation the audio thread may make, and only for a block
    // larger than the host announced in prepareToPlay.
    if (dryBuffer.getNumChannels() < numChannels || dryBuffer.getNumSamples() < numSamples)
        dryBuffer.setSize (juce::jmax (dryBuffer.getNumChannels(), numChannels),
                           juce::jmax (dryBuffer.getNumSamples(), numSamples), false, false, true);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        if (buffer.hasBeenCleared())
        {
            dryBuffer.clear (ch, 0, numSamples);
        }
        else
        {
            // A NaN or infinite input sample is heard as silence: let into the comb's line or
            // the resonator's modes it would stay there, and the dry copy would carry it to the
            // output even at mix 0.
            vellicor::silenceNonFinite (buffer.getWritePointer (ch), numSamples);
            dryBuffer.copyFrom (ch, 0, buffer, ch, 0, numSamples);
        }
    }

    handleMidi (midi);

    // Tempo, play state and musical position, and whether the generators must restart.
    modulation.transport.read (getPlayHead(), numSamples);

    const auto choices = vellicor::blockChoicesFor (resModesValue->load(), driveQualityValue->load());
    const int order = effectOrder();
    std::array<float, vellicor::numModDestinations> p;
    modulation.beginBlock (p);

    const bool combTracks = vellicor::rawSwitch (combKeyTrackValue);
    const bool resonatorTracks = vellicor::rawSwitch (resKeyTrackValue);
    const bool resonatorPlaysChord = resonatorTracks && vellicor::rawSwitch (resChordValue);
    const float glideSeconds = vellicor::rawValue (keyGlideValue) * 0.001f;
    const auto priority = static_cast<vellicor::KeyPriority> (vellicor::choiceItemOf (keyPriorityValue->load(), vellicor::keyPriorityItems));
    keyTracker.setSettings (modulation.transport.sampleRate, glideSeconds, vellicor::rawValue (keyBendRangeValue),
                            vellicor::rawValue (keyTransposeValue), priority);
    auto nextEvent = midi.begin();

    // While nothing moves, sub-blocks repeat the settings the stages have settled on, and the
    // stages play the same samples over one longer call as over several. Such sub-blocks are held
    // back and run together, which saves each stage's per-call set-up; the modulation still
    // advances sub-block by sub-block.
    vellicor::StageSettings settings;
    auto settingsMadeFrom = p;
    bool haveSettings = false;
    int heldStart = 0, heldLength = 0;

    const auto run = [&] (int start, int n)
    {
        runStages (buffer, start, n, order, settings);
        applyMasterMix (buffer, numChannels, start, n, settings.master);
    };

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const int n = juce::jmin (subBlockSize, numSamples - start);

        nextEvent = followKeys (nextEvent, midi, start + n);
        playTrackedFrequencies (combTracks, resonatorTracks);

        modulation.followInput (dryBuffer, numChannels, start, n);
        modulation.advanceSources (start, n, start + n >= numSamples);
        modulation.computeDestinationValues (p);

        if (numChannels > 0)
        {
            const auto chord = playChord (resonatorPlaysChord, choices.numResonatorModes,
                                          p[vellicor::Destination::resFrequency], glideSeconds);

            if (haveSettings && sameValues (p, settingsMadeFrom) && chord == settings.resonator.chord && comb.isSettled()
                && resonator.isSettled())
            {
                heldStart = heldLength == 0 ? start : heldStart;
                heldLength += n;
            }
            else
            {
                if (heldLength > 0)
                    run (heldStart, std::exchange (heldLength, 0));

                settings = vellicor::stageSettingsFor (p, choices);
                settings.resonator.chord = chord;
                settingsMadeFrom = p;
                haveSettings = true;
                run (start, n);
            }
        }

        keyTracker.advance (n);
    }

    if (heldLength > 0)
        run (heldStart, heldLength);

    // Events a host placed past the end of the block still count, at its end.
    followKeys (nextEvent, midi, std::numeric_limits<int>::max());

    limiter.process (buffer, numChannels, numSamples, (int) limiterModeValue->load());
}

void VellicorAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    limiter.process (buffer, juce::jmin (buffer.getNumChannels(), 2), buffer.getNumSamples(), 0);
}

//==================================================================================================
void VellicorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    pluginState.save (destData);
}

void VellicorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    programs.dropPendingSelection();
    pluginState.restore (data, sizeInBytes);
}

//==================================================================================================
// The plug-in formats' entry point.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VellicorAudioProcessor();
}
