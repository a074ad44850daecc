#include "DemoCommand.h"

#include "AudioFiles.h"
#include "CommandLineValues.h"
#include "ComparisonPicture.h"
#include "DemoExcitation.h"
#include "SafeOutputFile.h"

namespace vellicor::render
{
namespace
{
constexpr const char* usage = "usage: vellicor-demo excitation OUTPUT.wav [--rate HZ] | "
                              "vellicor-demo compare INPUT.wav OUTPUT.wav PICTURE.png [--title TEXT]";

juce::File fileFromArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Splits "--name value" pairs from the positional words; only the given names are accepted.
juce::Result splitArguments (const juce::StringArray& arguments, const juce::StringArray& optionNames,
                             juce::StringArray& words, juce::StringPairArray& options)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        if (! arguments[i].startsWith ("--"))
        {
            words.add (arguments[i]);
            continue;
        }

        if (! optionNames.contains (arguments[i]))
            return juce::Result::fail ("unknown option " + arguments[i] + "; " + usage);

        if (i + 1 >= arguments.size())
            return juce::Result::fail (arguments[i] + " needs a value");

        options.set (arguments[i], arguments[i + 1]);
        ++i;
    }

    return juce::Result::ok();
}

int writeExcitation (const juce::StringArray& arguments, CommandConsole& console, juce::Result& result)
{
    juce::StringArray words;
    juce::StringPairArray options;
    result = splitArguments (arguments, { "--rate" }, words, options);
    if (result.failed())
        return exitBadCommandLine;

    if (words.size() != 1)
    {
        result = juce::Result::fail (usage);
        return exitBadCommandLine;
    }

    double sampleRate = 48000.0;
    if (options.containsKey ("--rate"))
    {
        const auto rate = parseNumber (options["--rate"]);
        if (! rate || *rate < 8000.0 || *rate > 192000.0)
        {
            result = juce::Result::fail ("--rate expects a sample rate from 8000 to 192000 Hz");
            return exitBadCommandLine;
        }
        sampleRate = *rate;
    }

    const auto target = fileFromArgument (words[0]);
    result = checkOutputPath (target, {});
    if (result.wasOk())
        result = writeWavFile (target, makeDemoExcitation (sampleRate), sampleRate, 32);
    if (result.failed())
        return exitFileProblem;

    console.out << "Wrote the demo input " << target.getFullPathName() << "\n";
    return exitSuccess;
}

int writeComparison (const juce::StringArray& arguments, CommandConsole& console, juce::Result& result)
{
    juce::StringArray words;
    juce::StringPairArray options;
    result = splitArguments (arguments, { "--title" }, words, options);
    if (result.failed())
        return exitBadCommandLine;

    if (words.size() != 3)
    {
        result = juce::Result::fail (usage);
        return exitBadCommandLine;
    }

    juce::AudioBuffer<float> input, output;
    double inputRate = 0.0, outputRate = 0.0;
    result = readAudioFile (fileFromArgument (words[0]), input, inputRate);
    if (result.wasOk())
        result = readAudioFile (fileFromArgument (words[1]), output, outputRate);
    if (result.wasOk() && inputRate != outputRate)
        result = juce::Result::fail ("the two files have different sample rates (" + formatNumber (inputRate)
                                     + " and " + formatNumber (outputRate) + " Hz)");

    const auto target = fileFromArgument (words[2]);
    if (result.wasOk())
        result = checkOutputPath (target, { fileFromArgument (words[0]), fileFromArgument (words[1]) });
    if (result.wasOk())
    {
        const auto title = options.getValue ("--title", "Vellicor: input and output");
        result = writePng (target, drawComparison (input, output, inputRate, title));
    }
    if (result.failed())
        return exitFileProblem;

    console.out << "Wrote the comparison picture " << target.getFullPathName() << "\n";
    return exitSuccess;
}
} // namespace

int runDemoCommand (const juce::StringArray& arguments, CommandConsole& console)
{
    auto result = juce::Result::ok();
    const auto rest = juce::StringArray (arguments.begin() + juce::jmin (1, arguments.size()), juce::jmax (0, arguments.size() - 1));
    int status = exitBadCommandLine;

    if (arguments[0] == "excitation")
        status = writeExcitation (rest, console, result);
    else if (arguments[0] == "compare")
        status = writeComparison (rest, console, result);
    else
        result = juce::Result::fail (usage);

    if (result.failed())
        console.err << "vellicor-demo: error: " << result.getErrorMessage() << "\n";

    return status;
}
} // namespace vellicor::render
