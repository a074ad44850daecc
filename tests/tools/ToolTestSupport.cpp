/*
 * Supplies the tests with scratch folders, WAV and preset files, two ways to run the renderer and
 * a measurement of the processor's plain delay. Both ways of running return the same CommandRun,
 * so a test can check status, stdout and stderr alike whether the command ran in this process or
 * as a child. The audio helpers go through JUCE's readers and writers, and presets come from a
 * real processor instance. Captured output of a child is kept outside the scratch folder so that
 * it never shows up in the folder's listing.
 */
#include "ToolTestSupport.h"

#include "RenderCommand.h"
#include "support/ProcessorHarness.h"
#include "state/tree/BatchEditing.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace vellicor::test
{
namespace
{
// The tests run in parallel processes; mkdtemp picks and creates the name in one step, so two
// processes can never end up sharing (and deleting) one folder.
juce::File makeUniqueFolder()
{
    // mkdtemp overwrites the six X characters in place, so the string must be writable, and
    // afterwards it holds the name of the folder that was created.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("vellicor-tools-test-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (pattern);
}
} // namespace

TemporaryFolder::TemporaryFolder() : folder (makeUniqueFolder())
{
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

juce::StringArray TemporaryFolder::entries() const
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    // Directory order is not defined, so the names are sorted to let tests compare the list with a
    // fixed one.
    names.sort (false);
    return names;
}

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    // A JUCE file stream opened on an existing file continues at its end, so without this the new
    // WAV would be appended to the old contents.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate,
                                                                          (unsigned int) audio.getNumChannels(),
                                                                          bitsPerSample, {}, 0));
    jassert (writer != nullptr);
    // The writer is destroyed on return, which completes the header and closes the file, so
    // callers can read it straight away.
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    // A missing or unreadable file gives an empty buffer, so a test sees 0 samples and fails on
    // its length check.
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

juce::MemoryBlock wavBytes (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // The writer lives in an inner scope because its destructor completes the header and flushes
    // the stream; returning the bytes any earlier could hand out an unfinished WAV.
    juce::MemoryBlock bytes;
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::MemoryOutputStream (bytes, false),
                                                                              sampleRate, (unsigned int) audio.getNumChannels(),
                                                                              32, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    return bytes;
}

std::unique_ptr<juce::AudioFormatReader> readerFor (const juce::MemoryBlock& wav)
{
    juce::WavAudioFormat format;
    // The stream refers to the caller's block without copying it, so the block must outlive the
    // reader. The last argument has the stream deleted if no reader can be made.
    return std::unique_ptr<juce::AudioFormatReader> (format.createReaderFor (new juce::MemoryInputStream (wav, false), true));
}

void writePreset (const juce::File& file, const std::vector<std::pair<juce::String, float>>& values)
{
    // A fresh processor starts from its defaults, so parameters that are not listed are saved with
    // their default values.
    VellicorAudioProcessor processor;
    for (const auto& [id, value] : values)
        vellicor::setPlainWithGesture (processor.parameters, id, value);

    const auto state = processor.pluginState.savePreset();
    file.replaceWithData (state.getData(), state.getSize());
}

CommandRun runRenderCommand (const juce::StringArray& arguments, const std::atomic<bool>* interrupted)
{
    std::ostringstream out, err;
    render::CommandConsole console { out, err, false, interrupted };
    CommandRun run;
    run.status = render::runRenderCommand (arguments, console);
    run.out = out.str();
    run.err = err.str();
    return run;
}

CommandRun runRenderExecutable (const juce::StringArray& arguments, const TemporaryFolder& scratch)
{
    // The capture files lie beside the scratch folder and borrow its unique name, which keeps
    // parallel tests apart and leaves entries() unaffected.
    const auto outFile = scratch.folder.getSiblingFile (scratch.folder.getFileName() + "-stdout.txt");
    const auto errFile = scratch.folder.getSiblingFile (scratch.folder.getFileName() + "-stderr.txt");

    std::vector<std::string> words { VELLICOR_RENDER_EXECUTABLE };
    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());

    // The pointers refer to the strings in words, so that vector must not change from here until
    // the child has been started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // Descriptors 1 and 2 are opened in the child only; the test's own stdout and stderr stay as
    // they are.
    posix_spawn_file_actions_addopen (&actions, 1, outFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen (&actions, 2, errFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    CommandRun run;
    pid_t child = 0;
    if (posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    {
        int waitStatus = 0;
        // The files are complete only after the child has ended, so this wait must come before
        // they are read.
        waitpid (child, &waitStatus, 0);
        // A child ended by a signal has no exit code and is reported as -1, the value that also
        // remains if it could not be started.
        run.status = WIFEXITED (waitStatus) ? WEXITSTATUS (waitStatus) : -1;
    }
    posix_spawn_file_actions_destroy (&actions);

    run.out = outFile.loadFileAsString();
    run.err = errFile.loadFileAsString();
    outFile.deleteFile();
    errFile.deleteFile();
    return run;
}

DryPath measureDryPath (double sampleRate, int numChannels)
{
    constexpr int impulseAt = 10;
    ProcessorHarness harness (sampleRate, 512, numChannels);
    harness.setPlain ("masterMix", 0.0f);
    harness.setPlain ("limiterMode", 0.0f);

    auto audio = makeImpulse (numChannels, 4096, impulseAt);
    harness.process (audio);

    DryPath path;
    path.reportedLatency = harness.processor->getLatencySamples();
    // Stays at -1 if no output sample exceeds the threshold.
    path.measuredDelay = -1;

    // The first sample above 0.5 marks the impulse: found at index 250, it means a delay of 250 -
    // 10 = 240. If the processor reported 241, the shift would be 1, and rendered sample i would
    // equal input sample i + 1.
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        if (std::abs (audio.getSample (0, i)) > 0.5f)
        {
            path.measuredDelay = i - impulseAt;
            break;
        }
    }

    return path;
}
} // namespace vellicor::test
