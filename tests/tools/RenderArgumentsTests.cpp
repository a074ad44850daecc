/*
 * Checks how a command line becomes RenderOptions: which defaults hold, how options and file names
 * may be mixed, and which input is refused with which message. Each test gives a list of arguments
 * to parseRenderArguments and inspects the options it fills in or the error it returns. Nothing is
 * rendered and the named files need not exist, because only the parsing is under test.
 */
#include "RenderOptions.h"

#include <gtest/gtest.h>

using vellicor::render::parseRenderArguments;
using vellicor::render::RenderOptions;

namespace
{
// Splits at spaces but leaves quote marks in the tokens, so an argument that contains a space has
// to be given as its own array element instead.
juce::StringArray words (const char* line)
{
    return juce::StringArray::fromTokens (line, " ", "\"");
}
} // namespace

TEST (RenderArguments, TwoFilesTakeTheDefaults)
{
    RenderOptions options;
    ASSERT_TRUE (parseRenderArguments (words ("in.wav out.wav"), options).wasOk());

    // Relative names are resolved against the working directory, so the expected paths are built
    // from it too.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    EXPECT_EQ (options.inputFile, cwd.getChildFile ("in.wav"));
    EXPECT_EQ (options.outputFile, cwd.getChildFile ("out.wav"));
    EXPECT_EQ (options.blockSize, 512);
    EXPECT_EQ (options.tailSeconds, 2.0);
    EXPECT_EQ (options.bitsPerSample, 32);
    // An optional tempo keeps "not given" apart from any number; for the MIDI and preset files an
    // empty File means the same.
    EXPECT_FALSE (options.tempoBpm.has_value());
    EXPECT_TRUE (options.assignments.empty());
    EXPECT_EQ (options.midiFile, juce::File());
    EXPECT_EQ (options.presetFile, juce::File());
}

TEST (RenderArguments, OptionsTakeSeparateOrAttachedValuesAnywhere)
{
    RenderOptions options;
    // In "--set=limiterMode=Soft Clip" the first equals sign ends the option's name and the second
    // separates ID from value. The two file names stand apart among the options, and their order
    // alone decides which is input and which is output.
    const juce::StringArray arguments { "--block=64", "in.wav", "--tail", "0.5", "--bits", "24", "--tempo=92.5",
                                        "--set", "combFrequency=440", "--set=limiterMode=Soft Clip",
                                        "--midi", "/tmp/notes.mid", "--preset=/tmp/a.vlpreset", "-q", "out.wav" };
    ASSERT_TRUE (parseRenderArguments (arguments, options).wasOk());

    EXPECT_EQ (options.blockSize, 64);
    EXPECT_EQ (options.tailSeconds, 0.5);
    EXPECT_EQ (options.bitsPerSample, 24);
    ASSERT_TRUE (options.tempoBpm.has_value());
    EXPECT_EQ (*options.tempoBpm, 92.5);
    ASSERT_EQ (options.assignments.size(), 2u);
    EXPECT_EQ (options.assignments[0].parameterID, "combFrequency");
    EXPECT_EQ (options.assignments[0].valueText, "440");
    EXPECT_EQ (options.assignments[1].parameterID, "limiterMode");
    EXPECT_EQ (options.assignments[1].valueText, "Soft Clip");
    EXPECT_EQ (options.midiFile, juce::File ("/tmp/notes.mid"));
    EXPECT_EQ (options.presetFile, juce::File ("/tmp/a.vlpreset"));
    EXPECT_TRUE (options.quiet);
    EXPECT_EQ (options.outputFile.getFileName(), "out.wav");
}

TEST (RenderArguments, HelpAndListingNeedNoFiles)
{
    for (const auto* line : { "--help", "-h", "--list-params" })
    {
        // New options on each pass, so a flag set by one spelling can't make the next one pass.
        RenderOptions options;
        EXPECT_TRUE (parseRenderArguments (words (line), options).wasOk()) << line;
        EXPECT_TRUE (options.showHelp || options.listParameters) << line;
    }
}

// After "--" a leading dash no longer marks an option, so both names are taken as files.
TEST (RenderArguments, DoubleDashLetsFileNamesStartWithADash)
{
    RenderOptions options;
    ASSERT_TRUE (parseRenderArguments ({ "--", "-in.wav", "-out.wav" }, options).wasOk());
    EXPECT_EQ (options.inputFile.getFileName(), "-in.wav");
    EXPECT_EQ (options.outputFile.getFileName(), "-out.wav");
}

TEST (RenderArguments, RefusesWhatItCannotTakeAsGiven)
{
    // Unlike parameter values, option values out of range are refused, not clamped: a block of
    // 100000 is an error. "--tail -1" must be reported as a bad value for --tail, so the dash does
    // not turn -1 into an option. A missing value, a missing ID and a trailing unit each fail as
    // well.
    const struct
    {
        const char* line;
        const char* reason;
    } cases[] = {
        { "in.wav", "expected an input file and an output file" },
        { "a.wav b.wav c.wav", "expected an input file and an output file" },
        { "in.wav out.wav --frobnicate", "unknown option --frobnicate" },
        { "in.wav out.wav --quiet=1", "takes no value" },
        { "in.wav out.wav --block", "--block needs a value" },
        { "in.wav out.wav --block 0", "--block expects a whole number" },
        { "in.wav out.wav --block 12.5", "--block expects a whole number" },
        { "in.wav out.wav --block 100000", "--block expects a whole number" },
        { "in.wav out.wav --tail -1", "--tail expects seconds" },
        { "in.wav out.wav --tail two", "--tail expects seconds" },
        { "in.wav out.wav --tail nan", "--tail expects seconds" },
        { "in.wav out.wav --bits 20", "--bits expects 16, 24 or 32" },
        { "in.wav out.wav --tempo 0", "--tempo expects beats per minute" },
        { "in.wav out.wav --tempo 120bpm", "--tempo expects beats per minute" },
        { "in.wav out.wav --set combFrequency", "--set expects ID=VALUE" },
        { "in.wav out.wav --set =440", "--set expects ID=VALUE" },
    };

    for (const auto& c : cases)
    {
        RenderOptions options;
        const auto result = parseRenderArguments (words (c.line), options);
        ASSERT_TRUE (result.failed()) << c.line;
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << c.line << " -> " << result.getErrorMessage();
        // The message has to stay on one line, whatever the argument was.
        EXPECT_FALSE (result.getErrorMessage().containsChar ('\n')) << c.line;
    }
}
