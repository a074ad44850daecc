#include "processor/PluginProcessor.h"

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

// The object of the first statement with this subject and predicate among N-Triples lines, as
// written there (<uri>, _:blank or "literal"); empty when there is none.
juce::String objectOf (const juce::StringArray& triples, const juce::String& subject, const juce::String& predicate)
{
    const auto opening = subject + " " + predicate + " ";
    for (const auto& triple : triples)
        if (triple.startsWith (opening))
            return triple.substring (opening.length()).upToLastOccurrenceOf (" .", false, false);

    return {};
}

// lv2info, which reads the plug-in through lilv as LV2 hosts do, with lilv's search path set to
// the built bundle and the LV2 vocabularies installed with lv2-dev: those include the DOAP
// vocabulary, whose classes a host knows as well as the plug-in classes.
ToolRun describeThroughLilv()
{
    const auto path = bundleFolder().getParentDirectory().getFullPathName() + ":/usr/lib/lv2";
    return runTool ({ "env", "LV2_PATH=" + path, "lv2info", VELLICOR_LV2_URI });
}

// The value lv2info prints after one of its labels ("Class:", "Author:").
juce::String fieldOf (const juce::String& description, const juce::String& label)
{
    for (const auto& line : juce::StringArray::fromLines (description))
        if (line.trimStart().startsWith (label))
            return line.trimStart().substring (label.length()).trim();

    return {};
}

// The labels lv2info lists under "Presets:", one a line up to the next blank line.
juce::StringArray presetsListedIn (const juce::String& description)
{
    const auto lines = juce::StringArray::fromLines (description);
    juce::StringArray labels;

    for (int i = 0; i < lines.size(); ++i)
    {
        if (! lines[i].trim().startsWith ("Presets:"))
            continue;

        if (const auto first = lines[i].fromFirstOccurrenceOf ("Presets:", false, false).trim(); first.isNotEmpty())
            labels.add (first);

        for (int j = i + 1; j < lines.size() && lines[j].trim().isNotEmpty(); ++j)
            labels.add (lines[j].trim());
    }

    return labels;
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

// Every program of the plug-in is a preset of the bundle, found through lilv as hosts find them,
// and each preset's label is the name of the program its state selects, so choosing a preset by
// its name in a host's menu loads that program.
TEST (Lv2Bundle, HostsListEveryProgramAsAPresetUnderItsName)
{
    VellicorAudioProcessor processor;
    juce::StringArray programNames;
    for (int program = 0; program < processor.getNumPrograms(); ++program)
        programNames.add (processor.getProgramName (program));
    ASSERT_GT (programNames.size(), 1);

    const auto run = describeThroughLilv();
    ASSERT_TRUE (run.started) << "lv2info is missing; scripts/install-deps.sh installs it (lilv-utils)";
    ASSERT_EQ (run.exitCode, 0) << run.output;
    auto listed = presetsListedIn (run.output), expected = programNames;
    listed.sort (false);
    expected.sort (false);
    EXPECT_EQ (listed, expected) << run.output;

    const juce::String rdfs = "http://www.w3.org/2000/01/rdf-schema#";
    const auto manifest = triplesOf ("manifest.ttl");
    juce::StringArray labelled;

    for (const auto& triple : manifest)
    {
        const auto preset = triple.upToFirstOccurrenceOf (" ", false, false);
        if (! triple.endsWith (" <http://lv2plug.in/ns/ext/presets#Preset> ."))
            continue;

        SCOPED_TRACE (preset.toStdString());
        const auto state = objectOf (manifest, preset, "<http://lv2plug.in/ns/ext/state#state>");
        const auto program = objectOf (manifest, state, "<" VELLICOR_LV2_URI ":Program>")
                                 .fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        ASSERT_TRUE (program.containsOnly ("0123456789") && program.isNotEmpty()) << "no program in " << state;
        const auto label = objectOf (manifest, preset, "<" + rdfs + "label>");
        EXPECT_EQ (label, "\"" + programNames[program.getIntValue()] + "\"");
        labelled.add (label);
    }

    EXPECT_EQ (labelled.size(), programNames.size());
}

// Hosts file an LV2 plug-in under the label of its class (Ardour's plug-in manager and selector,
// JUCE's hosts): a filter, like the VST3's "Fx|Filter". The maintainer stays readable where it now
// lives, on the plug-in's project.
TEST (Lv2Bundle, HostsListItAsAFilterByItsMaker)
{
    const auto run = describeThroughLilv();
    ASSERT_TRUE (run.started) << "lv2info is missing; scripts/install-deps.sh installs it (lilv-utils)";
    ASSERT_EQ (run.exitCode, 0) << run.output;

    EXPECT_TRUE (fieldOf (run.output, "Class:").startsWith ("Filter")) << run.output; // "Filter Plugin" in LV2 1.18
    EXPECT_EQ (fieldOf (run.output, "Author:"), "Pellarine Audio") << run.output;
}

// The release's version, as LV2 hosts look it up: the plug-in's project (lv2:project), its
// doap:release, that release's doap:revision.
TEST (Lv2Bundle, HostsReadTheVersionFromThePluginsProject)
{
    const juce::String doap = "http://usefulinc.com/ns/doap#";
    const auto triples = triplesOf ("dsp.ttl");

    const auto project = objectOf (triples, "<" VELLICOR_LV2_URI ">", "<http://lv2plug.in/ns/lv2core#project>");
    ASSERT_TRUE (project.isNotEmpty()) << "the plug-in names no project:\n" << triples.joinIntoString ("\n");
    EXPECT_EQ (objectOf (triples, project, "<http://www.w3.org/1999/02/22-rdf-syntax-ns#type>"), "<" + doap + "Project>");

    const auto release = objectOf (triples, project, "<" + doap + "release>");
    ASSERT_TRUE (release.isNotEmpty()) << "the project has no release";
    EXPECT_EQ (objectOf (triples, release, "<" + doap + "revision>"), "\"" VELLICOR_VERSION "\"");
}
