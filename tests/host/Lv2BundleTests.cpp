#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// The built LV2 bundle's metadata as LV2 tools and hosts read it: it must validate against the LV2
// schemas installed on the machine, and what a host's menus show from it must make sense.

namespace
{
struct ToolRun
{
    bool started = false;
    int exitCode = -1;
    juce::String output;
};

ToolRun runTool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    ToolRun run;
    run.started = process.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);

    if (run.started)
    {
        run.output = process.readAllProcessOutput();
        run.exitCode = static_cast<int> (process.getExitCode());
    }

    return run;
}

juce::File bundleFolder()
{
    return juce::File (VELLICOR_LV2_BUNDLE);
}

// The statements of one of the bundle's files, one N-Triples line each, as sordi parses them.
juce::StringArray triplesOf (const char* fileName)
{
    const auto file = bundleFolder().getChildFile (fileName);
    const auto run = runTool ({ "sordi", file.getFullPathName(), juce::URL (file).toString (false) });
    EXPECT_TRUE (run.started) << "sordi is missing; scripts/install-deps.sh installs it";
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return juce::StringArray::fromLines (run.output);
}

// One error lv2_validate reports: its message and the statement (subject, predicate, object).
struct ValidationError
{
    juce::String message;
    juce::StringArray statement;
};

std::vector<ValidationError> errorsIn (const juce::String& validatorOutput)
{
    std::vector<ValidationError> errors;

    for (const auto& line : juce::StringArray::fromLines (validatorOutput))
    {
        if (line.startsWith ("error: "))
            errors.push_back ({ line.fromFirstOccurrenceOf ("error: ", false, false), {} });
        else if (! errors.empty() && line.startsWith (" ") && line.trim().isNotEmpty())
            errors.back().statement.add (line.trim());
    }

    return errors;
}

// JUCE marks choice and switch parameters with lv2:portProperty lv2:enumeration / lv2:toggled. The
// property belongs to ports, so the validator objects, but hosts read it on parameters to show
// choice names and switches; it stays on purpose, and it is the only objection allowed.
bool isChoiceMarkOnAParameter (const ValidationError& error)
{
    const juce::String core = "http://lv2plug.in/ns/lv2core#";
    return error.message == "Subject not in domain <" + core + "Port>"
        && error.statement.size() == 3
        && error.statement[0].startsWith (juce::String (VELLICOR_LV2_URI) + ":")
        && error.statement[1] == core + "portProperty"
        && (error.statement[2] == core + "enumeration" || error.statement[2] == core + "toggled");
}
} // namespace

TEST (Lv2Bundle, ValidatesExceptForTheChoiceMarksHostsRead)
{
    juce::StringArray arguments { "lv2_validate" };
    for (const auto& entry : juce::RangedDirectoryIterator (bundleFolder(), false, "*.ttl"))
        arguments.add (entry.getFile().getFullPathName());
    ASSERT_GE (arguments.size(), 3) << "no metadata in " << bundleFolder().getFullPathName();

    const auto run = runTool (arguments);
    ASSERT_TRUE (run.started) << "lv2_validate is missing; scripts/install-deps.sh installs it";
    ASSERT_TRUE (run.output.contains ("Found ")) << run.output;
    EXPECT_FALSE (run.output.containsIgnoreCase ("warning")) << run.output;

    for (const auto& error : errorsIn (run.output))
        EXPECT_TRUE (isChoiceMarkOnAParameter (error)) << error.message << "\n" << error.statement.joinIntoString ("\n");
}

TEST (Lv2Bundle, HostsShowANamedPresetAndNoMailboxPointingAtTheBundle)
{
    const juce::String presetUri = juce::String ("<") + VELLICOR_LV2_URI + ":preset1>";
    const auto manifest = triplesOf ("manifest.ttl");
    EXPECT_TRUE (manifest.contains (presetUri + " <http://www.w3.org/2000/01/rdf-schema#label> \"Init\" ."))
        << manifest.joinIntoString ("\n");

    for (const auto& triple : triplesOf ("dsp.ttl"))
        EXPECT_FALSE (triple.contains ("<http://xmlns.com/foaf/0.1/mbox> <file:")) << triple;
}
