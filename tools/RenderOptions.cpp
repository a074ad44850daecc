/*
 * Turns the raw argument list into RenderOptions in one left-to-right pass. parseRenderArguments
 * sorts each argument into file, option with a value or plain flag, and parseOptionValue and
 * parseFlag check it and store it at once. Numeric ranges are checked here, while files are only
 * resolved to paths and parameter IDs are kept as text for later steps to judge. The first problem
 * ends the pass, so the options are complete only when the result is ok.
 */
#include "RenderOptions.h"

#include "CommandLineValues.h"

namespace vellicor::render
{
namespace
{
// Limits that keep an accidental extra digit from asking for hours of audio or a huge block.
constexpr int maxBlockSize = 65536;
constexpr double maxTailSeconds = 3600.0;
constexpr double minTempo = 1.0;
constexpr double maxTempo = 999.0;

juce::File fileFromArgument (const juce::String& path)
{
    // getChildFile returns an absolute path as it is, so only relative ones are joined to the
    // working directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::Result parseOptionValue (const juce::String& name, const juce::String& value, RenderOptions& options)
{
    const auto number = parseNumber (value);
    const auto badValue = [&] (const juce::String& expected)
    {
        return juce::Result::fail (name + " expects " + expected + ", got \"" + value + "\"");
    };

    if (name == "--block")
    {
        // Comparing with floor rejects fractions: 512.5 fails, while 512 passes. The range check
        // comes before the cast, so the value fits an int.
        if (! number || *number != std::floor (*number) || *number < 1.0 || *number > maxBlockSize)
            return badValue ("a whole number of samples from 1 to " + juce::String (maxBlockSize));
        options.blockSize = (int) *number;
    }
    else if (name == "--tail")
    {
        if (! number || *number < 0.0 || *number > maxTailSeconds)
            return badValue ("seconds from 0 to " + formatNumber (maxTailSeconds));
        options.tailSeconds = *number;
    }
    else if (name == "--bits")
    {
        if (! number || (*number != 16.0 && *number != 24.0 && *number != 32.0))
            return badValue ("16, 24 or 32");
        options.bitsPerSample = (int) *number;
    }
    else if (name == "--tempo")
    {
        if (! number || *number < minTempo || *number > maxTempo)
            return badValue ("beats per minute from " + formatNumber (minTempo) + " to " + formatNumber (maxTempo));
        // A repeated option replaces the earlier value; only --set adds to a list.
        options.tempoBpm = *number;
    }
    else if (name == "--set")
    {
        return parseParameterAssignment (value, options.assignments);
    }
    else if (name == "--midi")
    {
        options.midiFile = fileFromArgument (value);
    }
    else if (name == "--preset")
    {
        options.presetFile = fileFromArgument (value);
    }

    return juce::Result::ok();
}

// Decides whether the parser consumes a following argument. The names here have to match the
// branches of parseOptionValue: a name listed without a branch would be accepted and its value
// dropped, and a branch whose name is not listed would never be reached.
bool takesValue (const juce::String& name)
{
    return juce::StringArray { "--block", "--tail", "--bits", "--tempo", "--set", "--midi", "--preset" }.contains (name);
}

juce::Result parseFlag (const juce::String& name, RenderOptions& options)
{
    if (name == "--help" || name == "-h")
        options.showHelp = true;
    else if (name == "--list-params")
        options.listParameters = true;
    else if (name == "--quiet" || name == "-q")
        options.quiet = true;
    else
        return juce::Result::fail ("unknown option " + name + " (see --help)");

    return juce::Result::ok();
}
} // namespace

juce::Result parseParameterAssignment (const juce::String& text, std::vector<ParameterAssignment>& assignments)
{
    // The first "=" splits, so the value may contain others. A missing one gives -1 and a leading
    // one 0, which the check below rejects together; the test for an empty ID catches " =5". An
    // empty value, as in "masterMix=", is passed on.
    const int equals = text.indexOfChar ('=');
    const auto id = text.substring (0, equals).trim();

    if (equals <= 0 || id.isEmpty())
        return juce::Result::fail ("--set expects ID=VALUE, got \"" + text + "\"");

    assignments.push_back ({ id, text.substring (equals + 1).trim() });
    return juce::Result::ok();
}

juce::Result parseRenderArguments (const juce::StringArray& arguments, RenderOptions& options)
{
    juce::StringArray files;
    bool onlyFilesFollow = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // A lone "-" counts as a file name, as does anything after "--". An empty argument also
        // lands here and is refused at the end.
        if (onlyFilesFollow || ! argument.startsWith ("-") || argument == "-")
        {
            files.add (argument);
            continue;
        }

        if (argument == "--")
        {
            onlyFilesFollow = true;
            continue;
        }

        // Both "--tail 3" and "--tail=3" are accepted.
        const int equals = argument.indexOfChar ('=');
        // Split at the first "=", so "--set=masterMix=50" gives the name "--set" and the value
        // "masterMix=50".
        const auto name = equals > 0 ? argument.substring (0, equals) : argument;

        if (takesValue (name))
        {
            if (equals <= 0 && i + 1 >= arguments.size())
                return juce::Result::fail (name + " needs a value (see --help)");

            // The next argument is taken whatever it looks like, and ++i keeps the loop from
            // reading it again. So "--tail -3" reaches the range check and fails there instead of
            // being read as an option.
            const auto value = equals > 0 ? argument.substring (equals + 1) : arguments[++i];
            const auto result = parseOptionValue (name, value, options);

            if (result.failed())
                return result;
        }
        else if (equals > 0)
        {
            return juce::Result::fail ("option " + name + " takes no value");
        }
        else if (const auto result = parseFlag (name, options); result.failed())
        {
            return result;
        }
    }

    // Checked after the whole loop, so a bad option next to --help is still an error, but the file
    // names are not required.
    if (options.showHelp || options.listParameters)
        return juce::Result::ok();

    if (files.size() != 2)
        return juce::Result::fail ("expected an input file and an output file, got "
                                   + juce::String (files.size()) + " file argument(s) (see --help)");

    if (files[0].isEmpty() || files[1].isEmpty())
        return juce::Result::fail ("file names must not be empty");

    options.inputFile = fileFromArgument (files[0]);
    options.outputFile = fileFromArgument (files[1]);
    return juce::Result::ok();
}

juce::String renderUsage()
{
    // Printed as it stands. The defaults named here (2, 512, 32) repeat the constants in
    // RenderOptions, and the options repeat the names in takesValue and parseFlag, so change them
    // together.
    return R"(Usage: vellicor-render INPUT OUTPUT.wav [options]
       vellicor-render --list-params

Runs an audio file (WAV or AIFF, mono or stereo) through Vellicor at the file's sample rate and
writes the result as a WAV file. The output is as long as the input plus the tail, and lines up
with the input sample for sample: the plug-in's latency is compensated.

Options:
  --set ID=VALUE     Set a parameter by its plain value, e.g. combFrequency=440 or masterMix=50.
                     Choices take their item index (effectOrder=1) or their item text
                     (limiterMode="Soft Clip"); a number is always the index, so resModes=3
                     selects the item "4". Switches take 0/1, on/off or true/false.
                     Values outside the range are clamped with a warning. Repeatable.
  --preset FILE      Apply a .vlpreset file before the --set values.
  --midi FILE        Send the events of a standard MIDI file at their times.
  --tempo BPM        Run a playing transport at this tempo, starting at beat 0 with the input;
                     without it the plug-in sees no transport.
  --tail SECONDS     Seconds rendered after the input ends (default 2).
  --block SAMPLES    Block size handed to the plug-in (default 512).
  --bits 16|24|32    Output sample format; 32 (the default) is floating point and never clips.
  --list-params      Print every parameter's ID, name, kind, default, step, value at mid-travel
                     and range, then exit.
  --quiet, -q        Print nothing but warnings and errors.
  --help, -h         Print this text, then exit.

The output is written to a temporary file next to it and moved into place only when the render
succeeded, so a failed or interrupted render leaves an existing OUTPUT untouched.
Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a bad command line.
)";
}
} // namespace vellicor::render
