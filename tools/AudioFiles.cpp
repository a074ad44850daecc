/*
 * Opens, reads and writes audio files for the tools and reports each failure as a juce::Result
 * with a readable reason. Reading a whole file goes through openAudioFile, and so does the check
 * after writing, so a finished file must pass the same header tests as an input. A complete write
 * runs inside writeFileAtomically: create the writer on the temporary file, write the samples,
 * then close and verify.
 */
#include "AudioFiles.h"

#include "SafeOutputFile.h"

namespace vellicor::render
{
namespace
{
// Far beyond any real recording; a header claiming more than this is damaged, not long.
constexpr double maxSampleRate = 1536000.0;
// Both limits are inclusive.
constexpr double minSampleRate = 1000.0;
} // namespace

juce::Result openAudioFile (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader)
{
    const auto name = file.getFullPathName();

    // Must come before the next check, since existsAsFile is also false for a folder and the
    // message would then claim that it does not exist.
    if (file.isDirectory())
        return juce::Result::fail (name + " is a folder, not an audio file");

    if (! file.existsAsFile())
        return juce::Result::fail ("audio file " + name + " does not exist");

    // Opening the file once by itself separates a file that cannot be read, for example for lack
    // of permission, from one whose contents are not audio. The format manager returns null for
    // both.
    if (juce::FileInputStream probe (file); probe.failedToOpen())
        return juce::Result::fail ("cannot read audio file " + name + ": " + probe.getStatus().getErrorMessage());

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    reader.reset (formats.createReaderFor (file));

    if (reader == nullptr)
        return juce::Result::fail (name + " is not a WAV or AIFF audio file");

    // The rate test is written as "not inside the range" so that a NaN fails it too; comparing for
    // "below or above" would let NaN through. A length of 0 is accepted.
    if (reader->numChannels < 1 || reader->lengthInSamples < 0
        || ! (reader->sampleRate >= minSampleRate && reader->sampleRate <= maxSampleRate))
    {
        // Clears the caller's pointer so that a failed result never comes with a usable reader.
        reader.reset();
        return juce::Result::fail (name + " has a damaged header (channels, length or sample rate out of range)");
    }

    return juce::Result::ok();
}

juce::Result readAudioFile (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate)
{
    std::unique_ptr<juce::AudioFormatReader> reader;

    if (const auto result = openAudioFile (file, reader); result.failed())
        return result;

    // Sample counts in an AudioBuffer are int, so the 64-bit length has to be tested before the
    // cast below; a larger value would be cut to a wrong size. The caller's buffer and rate are
    // still untouched at this point.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        return juce::Result::fail (file.getFullPathName() + " is too long to read into memory");

    const auto length = (int) reader->lengthInSamples;
    audio.setSize ((int) reader->numChannels, length);
    sampleRate = reader->sampleRate;

    if (! reader->read (&audio, 0, length, 0, true, true))
        return juce::Result::fail ("cannot read the samples of " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result createWavWriter (const juce::File& file, double sampleRate, int numChannels, int bitsPerSample,
                              std::unique_ptr<juce::AudioFormatWriter>& writer)
{
    // The stream continues at the end of an existing file, so the path has to be new or empty.
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (stream->failedToOpen())
        return juce::Result::fail ("cannot write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage());

    // The WAV writer stores 32-bit samples as IEEE floats, which keeps overs above full scale intact.
    juce::WavAudioFormat wav;
    // Only lends the stream. If no writer can be made for this format, the unique_ptr still owns
    // the stream and closes it on return; after success it must let go, or the stream would be
    // deleted twice.
    writer.reset (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bitsPerSample, {}, 0));

    if (writer == nullptr)
        return juce::Result::fail ("cannot write a " + juce::String (bitsPerSample) + "-bit WAV file with "
                                   + juce::String (numChannels) + " channel(s) at " + juce::String (sampleRate) + " Hz");

    stream.release(); // now owned by the writer
    return juce::Result::ok();
}

juce::Result finishWavFile (std::unique_ptr<juce::AudioFormatWriter>& writer, const juce::File& file,
                            int numChannels, juce::int64 numSamples)
{
    // Has to come first, because the header gets its final sizes only when the writer is
    // destroyed.
    writer.reset();

    std::unique_ptr<juce::AudioFormatReader> check;
    if (openAudioFile (file, check).failed() || (int) check->numChannels != numChannels
        || check->lengthInSamples != numSamples)
        return juce::Result::fail ("the WAV file could not be completed (disk full?)");

    return juce::Result::ok();
}

juce::Result writeWavFile (const juce::File& target, const juce::AudioBuffer<float>& audio, double sampleRate,
                           int bitsPerSample)
{
    // The lambda works on the temporary path only, and any failure it returns keeps the target
    // from being replaced.
    return writeFileAtomically (target, [&] (const juce::File& temporary)
    {
        // Declared inside the lambda, so an early return also closes the temporary file.
        std::unique_ptr<juce::AudioFormatWriter> writer;

        if (const auto result = createWavWriter (temporary, sampleRate, audio.getNumChannels(), bitsPerSample, writer);
            result.failed())
            return result;

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return juce::Result::fail ("cannot write the samples of " + target.getFullPathName());

        // The writer must be closed and checked before the lambda succeeds, since success is what
        // lets the temporary file take the target's place.
        return finishWavFile (writer, temporary, audio.getNumChannels(), audio.getNumSamples());
    });
}
} // namespace vellicor::render
