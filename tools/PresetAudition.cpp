/*
 * Renders a buffer in memory through one preset and returns the audio with its summary.
 * auditionPreset sets up a processor of its own, applies the preset, prepares it, wraps the input
 * as WAV bytes, runs renderOffline from those bytes into a second block and decodes that into the
 * result. The preset has to be in place before the check for note-driven stages, since that check
 * reads the current parameter values.
 */
#include "PresetAudition.h"

#include "DemoChords.h"
#include "MidiFileLoading.h"
#include "modulation/RawValue.h"
#include "processor/PluginProcessor.h"

namespace vellicor::render
{
namespace
{
// The renderer streams between audio files; for a buffer in memory the same path runs over an
// in-memory WAV image, written as 32-bit float so nothing is clipped or rounded on the way.
juce::MemoryBlock floatWavBytes (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::MemoryBlock bytes;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::MemoryOutputStream (bytes, false), sampleRate,
                             (unsigned int) audio.getNumChannels(), 32, {}, 0));
    jassert (writer != nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return bytes;
}

// Whether either stage takes its pitch from MIDI notes: such a preset only shows what it does
// while notes are held.
bool playsFromNotes (const VellicorAudioProcessor& processor)
{
    const auto& parameters = processor.parameters;
    return rawSwitch (parameters.getRawParameterValue (ParameterId::combKeyTrack))
        || rawSwitch (parameters.getRawParameterValue (ParameterId::resKeyTrack));
}

// The stream refers to the bytes without copying them, so the block must outlive the reader.
std::unique_ptr<juce::AudioFormatReader> wavReaderOver (const juce::MemoryBlock& bytes)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (bytes, false), true));
}
} // namespace

AuditionResult auditionPreset (const juce::MemoryBlock& presetBytes, const juce::AudioBuffer<float>& input,
                               const Audition& audition)
{
    AuditionResult result;
    VellicorAudioProcessor processor;

    // One channel is rendered as mono; other counts ask for a stereo layout on both sides.
    const auto channels = input.getNumChannels() == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    // The layout is tried first, and a refusal of either step returns with applied still false and
    // the output empty.
    if (! processor.setBusesLayout (layout) || ! processor.pluginState.applyPresetKeepingMappings (presetBytes))
        return result;

    result.applied = true;
    TransportPlayHead transport (audition.sampleRate, audition.tempoBpm);
    processor.setPlayHead (&transport);
    processor.setNonRealtime (true);
    // prepareToPlay does not store the rate and block size in the base class, so they are set
    // separately for code that asks the processor for them.
    processor.setRateAndBufferSizeDetails (audition.sampleRate, audition.blockSize);
    processor.prepareToPlay (audition.sampleRate, audition.blockSize);

    const auto inputBytes = floatWavBytes (input, audition.sampleRate);
    const auto reader = wavReaderOver (inputBytes);

    RenderRequest request;
    request.blockSize = audition.blockSize;
    // The default 3 seconds at 48000 Hz give 144000 samples, so one second of input comes back as
    // 192000.
    request.tailSamples = (juce::int64) std::llround (audition.tailSeconds * audition.sampleRate);
    request.transport = &transport;

    // Declared outside the branch because the request keeps only a pointer to it, which must stay
    // valid through the render.
    juce::MidiMessageSequence chords;
    if (playsFromNotes (processor))
    {
        chords = channelEventsInSeconds (makeDemoChords());
        request.midi = &chords;
    }

    juce::MemoryBlock outputBytes;
    {
        // The inner scope destroys the writer before the bytes are read back. Its destruction
        // completes the WAV header with the final length and releases the stream over outputBytes.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::MemoryOutputStream (outputBytes, false), audition.sampleRate,
                                 (unsigned int) input.getNumChannels(), 32, {}, 0));
        const auto rendered = renderOffline (processor, *reader, *writer, request, result.summary);
        jassertquiet (rendered.wasOk()); // memory streams and no progress callback: nothing can fail
    }

    processor.releaseResources();
    // The transport is destroyed before the processor, being declared after it, so it is detached
    // here to leave no dangling pointer.
    processor.setPlayHead (nullptr);

    const auto outputReader = wavReaderOver (outputBytes);
    result.output.setSize ((int) outputReader->numChannels, (int) outputReader->lengthInSamples);
    outputReader->read (&result.output, 0, result.output.getNumSamples(), 0, true, true);
    return result;
}
} // namespace vellicor::render
