/*
 * Runs the command from arguments to exit status. runRenderCommand parses the options, answers
 * help and parameter listing directly, and otherwise hands over to RenderJob, whose steps share
 * the reader, the loaded MIDI and preset data, the transport, the processor and the summary as
 * members. Each step returns a failure or nothing, and the first failure ends the job and is
 * printed in one place with its exit status. The warnings about the samples and the result line
 * come only after a successful render.
 */
#include "RenderCommand.h"

#include "AudioFiles.h"
#include "CommandLineValues.h"
#include "MidiFileLoading.h"
#include "OfflineRenderer.h"
#include "ParameterListing.h"
#include "ParameterSettings.h"
#include "PresetLoading.h"
#include "ProgressReport.h"
#include "RenderOptions.h"
#include "SafeOutputFile.h"

#include "processor/PluginProcessor.h"

namespace vellicor::render
{
namespace
{
constexpr const char* programName = "vellicor-render";

juce::String describeFormat (int bitsPerSample)
{
    return bitsPerSample == 32 ? "32-bit float" : juce::String (bitsPerSample) + "-bit";
}

// One render from parsed options: every check that can fail runs before the processor sees a
// sample, and the output file changes only when the whole render succeeded.
class RenderJob
{
public:
    RenderJob (const RenderOptions& renderOptions, CommandConsole& commandConsole)
        : options (renderOptions), console (commandConsole)
    {
    }

    StepResult run()
    {
        // Order matters: openInput sets the reader that configureProcessor and render dereference,
        // and loadEventsAndPreset fills the preset data that configureProcessor applies. Checking
        // the output before loading and preparing means a bad path is reported early. A new step
        // goes where its inputs are already set.
        for (auto step : { &RenderJob::openInput, &RenderJob::checkOutput, &RenderJob::loadEventsAndPreset,
                           &RenderJob::configureProcessor, &RenderJob::render })
            if (auto problem = (this->*step)())
                return problem;

        reportResult();
        return std::nullopt;
    }

private:
    StepResult openInput()
    {
        if (auto problem = failureOf (openAudioFile (options.inputFile, reader)))
            return problem;

        if (reader->numChannels > 2)
            return CommandFailure { options.inputFile.getFullPathName() + " has " + juce::String (reader->numChannels)
                                 + " channels; only mono and stereo files can be rendered" };

        return std::nullopt;
    }

    StepResult checkOutput()
    {
        if (! options.outputFile.hasFileExtension ("wav"))
            return CommandFailure { "output " + options.outputFile.getFullPathName() + " must be a .wav file",
                                 exitBadCommandLine };

        return failureOf (checkOutputPath (options.outputFile, { options.inputFile }));
    }

    StepResult loadEventsAndPreset()
    {
        if (options.midiFile != juce::File())
            if (auto problem = failureOf (loadMidiFile (options.midiFile, midiEvents)))
                return problem;

        if (options.presetFile != juce::File())
            if (auto problem = failureOf (loadPresetFile (options.presetFile, presetState)))
                return problem;

        return std::nullopt;
    }

    StepResult configureProcessor()
    {
        const auto channels = reader->numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (channels);
        layout.outputBuses.add (channels);

        if (! processor.setBusesLayout (layout))
            return CommandFailure { "the plug-in refused a " + channels.getDescription() + " layout" };

        // The preset first, so --set values refine it rather than being overwritten by it.
        if (! presetState.isEmpty())
            processor.setStateInformation (presetState.getData(), (int) presetState.getSize());

        const auto warn = [this] (const juce::String& text) { warning (text); };
        if (auto problem = failureOf (applySettings (processor, options.assignments, warn), exitBadCommandLine))
            return problem;

        // Without a tempo the transport stays null, and render hands that null on in the request.
        if (options.tempoBpm)
        {
            transport = std::make_unique<TransportPlayHead> (reader->sampleRate, *options.tempoBpm);
            processor.setPlayHead (transport.get());
        }

        // Offline mode, sample rate and block size are set before prepareToPlay so that the
        // processor can read them while it prepares.
        processor.setNonRealtime (true);
        processor.setRateAndBufferSizeDetails (reader->sampleRate, options.blockSize);
        processor.prepareToPlay (reader->sampleRate, options.blockSize);
        return std::nullopt;
    }

    StepResult render()
    {
        const auto numChannels = (int) reader->numChannels;
        // Made here so its quiet period counts from the start of the render. It outlives the
        // callback that captures it by reference, and its destructor ends the terminal line before
        // an error or the summary is printed.
        ProgressReport progress (console.err, console.errIsTerminal);

        RenderRequest request;
        request.blockSize = options.blockSize;
        // Rounded to the nearest sample: 0.0125 s at 44100 Hz is 551.25, so 551 samples.
        request.tailSamples = (juce::int64) std::llround (options.tailSeconds * reader->sampleRate);
        request.midi = options.midiFile != juce::File() ? &midiEvents : nullptr;
        request.transport = transport.get();
        request.onProgress = [this, &progress] (double fraction)
        {
            // Only the display depends on quiet; the interrupt check below runs on each call, and
            // a null flag pointer means there is nothing to interrupt the render.
            if (! options.quiet)
                progress.update (fraction);
            return console.interrupted == nullptr || ! console.interrupted->load();
        };

        // The writer lives inside this callback, so an early return destroys it and closes its
        // stream before writeFileAtomically deals with the temporary file. On success
        // finishWavFile takes it to complete the file, and its result decides whether the target
        // is replaced.
        const auto result = writeFileAtomically (options.outputFile, [&] (const juce::File& temporary)
        {
            std::unique_ptr<juce::AudioFormatWriter> writer;

            if (const auto opened = createWavWriter (temporary, reader->sampleRate, numChannels,
                                                     options.bitsPerSample, writer);
                opened.failed())
                return opened;

            if (const auto rendered = renderOffline (processor, *reader, *writer, request, summary); rendered.failed())
                return rendered;

            return finishWavFile (writer, temporary, numChannels, summary.samplesWritten);
        });

        processor.releaseResources();
        processor.setPlayHead (nullptr);

        if (result.failed())
            return CommandFailure { result.getErrorMessage() + "; " + options.outputFile.getFullPathName()
                                 + (options.outputFile.existsAsFile() ? " was left unchanged" : " was not written") };

        return std::nullopt;
    }

    void reportResult()
    {
        // Both warnings come before the quiet check, since --quiet hides only progress and the
        // summary line.
        if (! summary.allFinite)
            warning ("the plug-in produced non-finite samples (NaN or infinity); they were written as they are");

        // peak is a linear gain: 2.0 is about +6.02 dB over full scale. Float files hold such
        // values, so 32 bits needs no warning.
        if (options.bitsPerSample < 32 && summary.peak > 1.0f)
            warning ("the output peaks at +" + formatNumber (juce::Decibels::gainToDecibels (summary.peak))
                     + " dBFS and was clipped in the " + juce::String (options.bitsPerSample)
                     + "-bit file; --bits 32 keeps the overs");

        if (options.quiet)
            return;

        // The length includes the tail and is rounded to milliseconds for display: 132301 samples
        // at 44100 Hz come to 3 s. A silent output shows a peak of -100 dB, the default floor of
        // gainToDecibels.
        const auto seconds = (double) summary.samplesWritten / reader->sampleRate;
        console.out << "Wrote " << options.outputFile.getFullPathName() << " ("
                    << formatNumber (std::round (seconds * 1000.0) / 1000.0) << " s, "
                    << (reader->numChannels == 1 ? "mono" : "stereo") << ", " << formatNumber (reader->sampleRate)
                    << " Hz, " << describeFormat (options.bitsPerSample) << ", peak "
                    << formatNumber (std::round (juce::Decibels::gainToDecibels (summary.peak) * 10.0f) / 10.0f)
                    << " dBFS; latency of " << summary.latencySamples << " samples compensated)\n";
    }

    void warning (const juce::String& text)
    {
        console.err << programName << ": warning: " << text << "\n";
    }

    const RenderOptions& options;
    CommandConsole& console;
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::MidiMessageSequence midiEvents;
    juce::MemoryBlock presetState;
    std::unique_ptr<TransportPlayHead> transport;
    // Declared after transport so that it is destroyed first and never holds a pointer to a
    // deleted play head.
    VellicorAudioProcessor processor;
    RenderSummary summary;
};
} // namespace

int runRenderCommand (const juce::StringArray& arguments, CommandConsole& console)
{
    const auto fail = [&] (const CommandFailure& problem)
    {
        console.err << programName << ": error: " << problem.message << "\n";
        return (int) problem.status;
    };

    RenderOptions options;

    if (const auto parsed = parseRenderArguments (arguments, options); parsed.failed())
        return fail ({ parsed.getErrorMessage(), exitBadCommandLine });

    // Help wins when both --help and --list-params are given, and neither needs the file
    // arguments, which parseRenderArguments leaves unchecked in these cases.
    if (options.showHelp)
    {
        console.out << renderUsage();
        return exitSuccess;
    }

    if (options.listParameters)
    {
        const VellicorAudioProcessor processor;
        console.out << listParameters (processor);
        return exitSuccess;
    }

    RenderJob job (options, console);

    if (const auto problem = job.run())
        return fail (*problem);

    return exitSuccess;
}
} // namespace vellicor::render
