/*
 * Runs one of four small jobs chosen by the first word: write a test signal, a melody, chords or a
 * picture comparing two audio files. runDemoCommand hands the remaining words to a writer, which
 * parses them through readArguments, resolves the paths and checks the target before writing. A
 * step's outcome becomes a StepResult, where an empty value means success, and the first failure
 * ends the job. Only runDemoCommand prints errors and turns them into an exit status, while each
 * writer prints its own success line last.
 */
#include "DemoCommand.h"

#include "AudioFiles.h"
#include "CommandLineValues.h"
#include "ComparisonPicture.h"
#include "DemoChords.h"
#include "DemoExcitation.h"
#include "DemoMelody.h"
#include "SafeOutputFile.h"

namespace vellicor::render
{
namespace
{
constexpr const char* usage = "usage: vellicor-demo excitation OUTPUT.wav [--rate HZ] | "
                              "vellicor-demo melody OUTPUT.mid | "
                              "vellicor-demo chords OUTPUT.mid | "
                              "vellicor-demo compare INPUT.wav OUTPUT.wav PICTURE.png [--title TEXT]";

juce::File fileFromArgument (const juce::String& path)
{
    // A relative path is taken from the working directory; an absolute one is used as it stands.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// The words and "--name value" options after a subcommand.
struct DemoArguments
{
    juce::StringArray words;
    juce::StringPairArray options;
};

// Options may stand before, between or after the words, and the word count is checked at the end.
// The argument after a known option is always taken as its value, so "--title --x" sets the title
// to "--x". A repeated option keeps its last value. On failure parsed may be partly filled.
StepResult readArguments (const juce::StringArray& arguments, const juce::StringArray& optionNames, int numWords,
                          DemoArguments& parsed)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        if (! arguments[i].startsWith ("--"))
            parsed.words.add (arguments[i]);
        else if (! optionNames.contains (arguments[i]))
            return CommandFailure { "unknown option " + arguments[i] + "; " + usage, exitBadCommandLine };
        else if (i + 1 >= arguments.size())
            return CommandFailure { arguments[i] + " needs a value", exitBadCommandLine };
        else
        {
            parsed.options.set (arguments[i], arguments[i + 1]);
            ++i;
        }
    }

    if (parsed.words.size() != numWords)
        return CommandFailure { usage, exitBadCommandLine };

    return std::nullopt;
}

StepResult writeExcitation (const juce::StringArray& arguments, CommandConsole& console)
{
    DemoArguments parsed;
    if (auto problem = readArguments (arguments, { "--rate" }, 1, parsed))
        return problem;

    double sampleRate = 48000.0;
    if (parsed.options.containsKey ("--rate"))
    {
        const auto rate = parseNumber (parsed.options["--rate"]);
        // An unreadable number is caught first, so *rate is read only when there is one; both
        // limits are allowed.
        if (! rate || *rate < 8000.0 || *rate > 192000.0)
            return CommandFailure { "--rate expects a sample rate from 8000 to 192000 Hz", exitBadCommandLine };
        sampleRate = *rate;
    }

    const auto target = fileFromArgument (parsed.words[0]);
    if (auto problem = failureOf (checkOutputPath (target, {})))
        return problem;
    // The signal is generated only after the path check, so a rejected target fails before that
    // work.
    if (auto problem = failureOf (writeWavFile (target, makeDemoExcitation (sampleRate), sampleRate, 32)))
        return problem;

    console.out << "Wrote the demo input " << target.getFullPathName() << "\n";
    return std::nullopt;
}

// The melody or the chord progression as a standard MIDI file; `what` names it in the report.
StepResult writeMidiFile (const juce::StringArray& arguments, const juce::MidiFile& midi, const char* what,
                          CommandConsole& console)
{
    DemoArguments parsed;
    if (auto problem = readArguments (arguments, {}, 1, parsed))
        return problem;

    const auto target = fileFromArgument (parsed.words[0]);
    if (auto problem = failureOf (checkOutputPath (target, {})))
        return problem;

    // Written next to the target and moved into place, like every file the tools write.
    juce::TemporaryFile temporary (target);
    {
        // The inner scope closes the stream, and so writes out its buffer, before the file is
        // moved over the target. On an early return the TemporaryFile deletes its file and the
        // target keeps its old content.
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk() || ! midi.writeTo (stream))
            return CommandFailure { "could not write " + target.getFullPathName() };
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return CommandFailure { "could not write " + target.getFullPathName() };

    console.out << "Wrote the demo " << what << " " << target.getFullPathName() << "\n";
    return std::nullopt;
}

StepResult writeComparison (const juce::StringArray& arguments, CommandConsole& console)
{
    DemoArguments parsed;
    if (auto problem = readArguments (arguments, { "--title" }, 3, parsed))
        return problem;

    const auto inputFile = fileFromArgument (parsed.words[0]);
    const auto outputFile = fileFromArgument (parsed.words[1]);
    const auto target = fileFromArgument (parsed.words[2]);
    juce::AudioBuffer<float> input, output;
    double inputRate = 0.0, outputRate = 0.0;

    if (auto problem = failureOf (readAudioFile (inputFile, input, inputRate)))
        return problem;
    if (auto problem = failureOf (readAudioFile (outputFile, output, outputRate)))
        return problem;
    // drawComparison takes one rate for both signals, so different rates would put one of them at
    // the wrong times. Lengths may differ.
    if (inputRate != outputRate)
        return CommandFailure { "the two files have different sample rates (" + formatNumber (inputRate) + " and "
                                 + formatNumber (outputRate) + " Hz)" };
    if (auto problem = failureOf (checkOutputPath (target, { inputFile, outputFile })))
        return problem;

    const auto title = parsed.options.getValue ("--title", "Vellicor: input and output");
    if (auto problem = failureOf (writePng (target, drawComparison (input, output, inputRate, title))))
        return problem;

    console.out << "Wrote the comparison picture " << target.getFullPathName() << "\n";
    return std::nullopt;
}
} // namespace

int runDemoCommand (const juce::StringArray& arguments, CommandConsole& console)
{
    // Everything after the subcommand. With no arguments the offset and the count are both 0,
    // giving an empty list, and arguments[0] below reads as an empty string, which matches no
    // subcommand.
    const juce::StringArray rest (arguments.begin() + juce::jmin (1, arguments.size()), juce::jmax (0, arguments.size() - 1));
    // An unknown subcommand leaves this usage error in place; a writer's result replaces it, empty
    // on success.
    StepResult problem = CommandFailure { usage, exitBadCommandLine };

    if (arguments[0] == "excitation")
        problem = writeExcitation (rest, console);
    else if (arguments[0] == "melody")
        problem = writeMidiFile (rest, makeDemoMelody(), "melody", console);
    else if (arguments[0] == "chords")
        problem = writeMidiFile (rest, makeDemoChords(), "chord progression", console);
    else if (arguments[0] == "compare")
        problem = writeComparison (rest, console);

    if (! problem)
        return exitSuccess;

    console.err << "vellicor-demo: error: " << problem->message << "\n";
    return problem->status;
}
} // namespace vellicor::render
