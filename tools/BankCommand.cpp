/*
 * Renders each factory preset on one shared demo input, draws a comparison picture of input and
 * output for each, and writes an HTML page that lists them. The loop turns a design into preset
 * bytes, auditions them, writes the picture and collects an entry; the page is built from these
 * entries once the loop is done. The first failure ends the run with one error line and an exit
 * status, so pictures written before it stay in the folder and the index is not updated.
 */
#include "BankCommand.h"

#include "ComparisonPicture.h"
#include "DemoExcitation.h"
#include "PresetAudition.h"
#include "SafeOutputFile.h"
#include "processor/PluginProcessor.h"
#include "state/persistence/FactoryPresets.h"
#include "state/persistence/PresetStorage.h"

namespace vellicor::render
{
namespace
{
// Printed after the error prefix when the command line is wrong, so it carries no line break of
// its own.
constexpr const char* usage = "usage: vellicor-bank OUTPUT_FOLDER";

juce::String escapeHtml (const juce::String& text)
{
    // The ampersand must be replaced first. Otherwise "<" would become "&lt;" and then "&amp;lt;",
    // and the page would show the code instead of the character.
    return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;").replace ("\"", "&quot;");
}

juce::String formatDb (float db)
{
    return juce::String (db, 1);
}

StepResult writeTextFile (const juce::File& target, const juce::String& text)
{
    return failureOf (writeFileAtomically (target, [&] (const juce::File& temporary)
    {
        // Neither UTF-16 nor a byte order mark is requested, so the text is stored as plain UTF-8,
        // which is what the page's charset line declares. The error names the target because the
        // temporary path would mean nothing to the user.
        return temporary.replaceWithText (text, false, false, "\n")
                   ? juce::Result::ok()
                   : juce::Result::fail ("cannot write " + target.getFullPathName());
    }));
}
} // namespace

juce::String bankIndexPage (const std::vector<BankPageEntry>& entries, const juce::String& inputDescription)
{
    // Builds the page from its arguments alone and touches no file. With no entries it still gives
    // a complete page with an empty list.
    juce::String page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Vellicor factory presets</title>\n"
         << "<style>body{background:#15171c;color:#dde2ea;font-family:sans-serif;margin:2em}"
         << "section{margin-bottom:3em}img{max-width:100%;border:1px solid #394150}"
         << "h2{margin-bottom:0.2em}p.peak{color:#9aa5b5;margin-top:0}</style>\n</head>\n<body>\n"
         << "<h1>Vellicor factory presets</h1>\n<p>" << escapeHtml (inputDescription) << "</p>\n<ol>\n";

    for (const auto& entry : entries)
        page << "<li><a href=\"#" << juce::URL::addEscapeChars (entry.pictureFileName, false) << "\">"
             << escapeHtml (entry.name) << "</a></li>\n";

    page << "</ol>\n";

    for (const auto& entry : entries)
    {
        // One escaped string serves as section id and image source, and the list above builds its
        // "#" links in the same way, so the two must keep matching. A space turns into %20, so
        // "Slow Bell.png" gives "Slow%20Bell.png" in all three places.
        const auto link = juce::URL::addEscapeChars (entry.pictureFileName, false);
        page << "<section id=\"" << link << "\">\n<h2>" << escapeHtml (entry.name) << "</h2>\n"
             << "<p class=\"peak\">output peak " << formatDb (entry.peakDb) << " dBFS</p>\n"
             << "<img src=\"" << link << "\" alt=\"" << escapeHtml (entry.name) << "\">\n</section>\n";
    }

    page << "</body>\n</html>\n";
    return page;
}

int runBankCommand (const juce::StringArray& arguments, CommandConsole& console)
{
    const auto fail = [&] (const juce::String& message, ExitStatus status)
    {
        console.err << "vellicor-bank: error: " << message << "\n";
        return (int) status;
    };

    // Exactly one argument is accepted, and anything that starts with a dash is refused, so a
    // mistyped option does not create a folder of that name.
    if (arguments.size() != 1 || arguments[0].startsWith ("-"))
        return fail (usage, exitBadCommandLine);

    // A relative path is resolved against the working directory, and an absolute one is taken as
    // it is. An existing folder is reused, so files with the same names are replaced.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[0]);
    if (! folder.isDirectory() && ! folder.createDirectory())
        return fail ("cannot create the folder " + folder.getFullPathName(), exitFileProblem);

    // The input and the audition settings are made once and shared, which keeps the pictures and
    // peaks of different presets comparable.
    const Audition audition;
    const auto input = makeDemoExcitation (audition.sampleRate);
    // Needed only for the type name of its parameter tree, which goes into the bytes of each
    // preset.
    const VellicorAudioProcessor stateSource;
    const auto stateType = stateSource.parameters.state.getType();
    std::vector<BankPageEntry> entries;

    for (const auto& design : factoryPresetDesigns())
    {
        const auto bytes = factoryPresetBytes (design, stateType, vellicor::PluginState::currentVersion);
        const auto heard = auditionPreset (bytes, input, audition);

        // Stops at once, because the picture would otherwise show a sound that is not the
        // preset's.
        if (! heard.applied)
            return fail ("the plug-in refused the factory preset \"" + juce::String (design.name) + "\"", exitFileProblem);

        // The file name also becomes the anchor on the page, so design names must remain distinct
        // after sanitising. A peak of 0.5 becomes about -6.0 dBFS; a silent output gives -100, the
        // floor of gainToDecibels, instead of minus infinity.
        BankPageEntry entry { design.name, PresetStorage::sanitisePresetName (design.name) + ".png",
                              juce::Decibels::gainToDecibels (heard.summary.peak) };
        const auto picture = folder.getChildFile (entry.pictureFileName);

        if (auto problem = failureOf (writePng (picture, drawComparison (input, heard.output, audition.sampleRate,
                                                                          "Vellicor factory preset: " + entry.name))))
            return fail (problem->message, problem->status);

        // Non-finite samples are flagged in the listing but do not fail the run or change the exit
        // status.
        console.out << "  " << entry.name << " (peak " << formatDb (entry.peakDb) << " dBFS"
                    << (heard.summary.allFinite ? "" : ", NON-FINITE SAMPLES") << ")\n";
        // Added only after the picture has been written, so the page links to no image that
        // failed.
        entries.push_back (entry);
    }

    // Written last, when the pictures it refers to exist.
    const auto index = folder.getChildFile ("index.html");
    // Tempo and tail are taken from the audition settings, so these numbers follow the render; the
    // description of the demo sounds is fixed text and has to be kept in step with the excitation
    // by hand.
    const juce::String inputDescription = "Each preset renders the demo input (a click, plucked notes, noise bursts and "
                                          "ticks) at "
                                          + juce::String (juce::roundToInt (audition.tempoBpm)) + " BPM with a "
                                          + juce::String (audition.tailSeconds, 1) + " s tail; presets that play "
                                          "from MIDI notes hear the demo's chord progression (Am, F, C, G) meanwhile.";

    if (auto problem = writeTextFile (index, bankIndexPage (entries, inputDescription)))
        return fail (problem->message, problem->status);

    console.out << "Wrote " << (int) entries.size() << " preset pictures and " << index.getFullPathName() << "\n";
    return exitSuccess;
}
} // namespace vellicor::render
