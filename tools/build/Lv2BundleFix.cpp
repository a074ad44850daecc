// Build step for the LV2 bundle, run after JUCE 7.0.5 has written the bundle's metadata. It mends
// what that generator gets wrong, so hosts show the plug-in correctly and lv2_validate passes:
//
// dsp.ttl
// - Choice parameters' lv2:scalePoint values are written normalised (0, 0.2, ... 1) while the same
//   parameter's lv2:default, lv2:minimum and lv2:maximum are plain values (0 .. 5), so a host
//   labels and sets the wrong items ("Transparent" shows as "Saturate"). The points are written one
//   per item in item order, so the k-th point of a parameter becomes minimum + k.
// - The plug-in is only an lv2:Plugin, which hosts file under the bare "Plugin"; it also gets the
//   LV2 class given on the command line (hosts show its label, "Filter", as the category).
// - doap:maintainer and doap:release are properties of a doap:Project, and the plug-in is no
//   project: typed as one, hosts that list the first class they know show the plug-in as a
//   "Project". They move to the plug-in's project (lv2:project), where LV2 hosts look for the
//   maintainer and the release when the plug-in itself names none.
// - An empty maintainer mailbox is written as <>, which hosts resolve to the bundle's file URL.
// manifest.ttl
// - The presets' program property is never defined.
// ui.ttl
// - ui:noUserResize is listed as extension data and opts:interface as a feature; they are the
//   other way round, and the UI already lists each under its right heading as well.
//
// Left as JUCE writes them: lv2:portProperty lv2:enumeration / lv2:toggled on choice and switch
// parameters. lv2_validate reports each (the property's domain is lv2:Port, and these are patch
// parameters), but hosts read them on parameters too, JUCE's own LV2 host among them, to show
// choice names and switches; without them a host shows bare numbers.
//
// Usage: vellicor-lv2-bundle-fix <bundle folder> <LV2 plug-in class, e.g. FilterPlugin>; the files are
// rewritten in place, idempotently.

#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool startsWith (const std::string& text, const std::string& prefix)
{
    return text.compare (0, prefix.size(), prefix) == 0;
}

std::string trimmedStart (const std::string& line)
{
    const auto first = line.find_first_not_of (" \t");
    return first == std::string::npos ? std::string() : line.substr (first);
}

std::string indentOf (const std::string& line)
{
    return line.substr (0, line.size() - trimmedStart (line).size());
}

std::optional<std::vector<std::string>> readLines (const std::string& path)
{
    std::ifstream in (path);
    if (! in)
        return std::nullopt;

    std::vector<std::string> lines;
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}

bool writeLines (const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out (path, std::ios::trunc);
    for (const auto& line : lines)
        out << line << '\n';
    return static_cast<bool> (out);
}

std::vector<std::string> fixDsp (const std::vector<std::string>& lines, const std::string& pluginClass)
{
    std::vector<std::string> fixed;
    std::vector<std::string> projectProperties;
    std::string pluginSubject;
    std::string pluginName;
    long minimum = 0;
    long pointIndex = 0;
    int projectPropertyDepth = 0;
    bool inParameter = false;
    bool inScalePoints = false;
    bool inPlugin = false;

    const auto projectOf = [] (const std::string& subject) { return subject.substr (0, subject.size() - 1) + ":project>"; };

    for (auto line : lines)
    {
        const auto content = trimmedStart (line);

        if (inPlugin && content == "foaf:mbox <> ;")
            continue;

        // A property moving to the project, up to the bracket that closes its value.
        if (projectPropertyDepth > 0 || (inPlugin && (startsWith (content, "doap:maintainer [") || startsWith (content, "doap:release ["))))
        {
            projectProperties.push_back (line);
            for (const auto c : content)
                projectPropertyDepth += c == '[' ? 1 : (c == ']' ? -1 : 0);
            continue;
        }

        // Parameters are the "plug:" subjects; the plug-in itself is the subject in <...> that is
        // not its project.
        if (startsWith (line, "plug:"))
        {
            inParameter = true;
            inPlugin = false;
            minimum = 0;
            inScalePoints = false;
        }
        else if (startsWith (line, "<"))
        {
            inParameter = false;
            inPlugin = line.find (":project>") == std::string::npos;
            if (inPlugin)
                pluginSubject = line;
        }
        else if (inParameter && startsWith (content, "lv2:minimum "))
        {
            minimum = std::lround (std::stod (content.substr (12)));
        }
        else if (inParameter && startsWith (content, "lv2:scalePoint"))
        {
            inScalePoints = true;
            pointIndex = 0;
        }
        else if (inScalePoints && startsWith (content, "rdf:value "))
        {
            line = indentOf (line) + "rdf:value " + std::to_string (minimum + pointIndex) + " ;";
            ++pointIndex;
        }
        else if (inPlugin && content == "a lv2:Plugin ;")
        {
            fixed.push_back (indentOf (line) + "a lv2:Plugin , lv2:" + pluginClass + " ;");
            line = indentOf (line) + "lv2:project " + projectOf (pluginSubject) + " ;";
        }
        else if (inPlugin && startsWith (content, "doap:name "))
        {
            pluginName = line;
        }

        fixed.push_back (line);
    }

    if (! projectProperties.empty())
    {
        projectProperties.back() = indentOf (projectProperties.back()) + "] .";
        fixed.push_back ("");
        fixed.push_back (projectOf (pluginSubject));
        fixed.push_back ("\ta doap:Project ;");
        if (! pluginName.empty())
            fixed.push_back (pluginName);
        fixed.insert (fixed.end(), projectProperties.begin(), projectProperties.end());
    }

    return fixed;
}

std::vector<std::string> fixManifest (const std::vector<std::string>& lines)
{
    const std::string stateOpening = "state:state [ <";
    const std::string propertyType = "a <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;";
    std::vector<std::string> fixed;
    std::string programProperty;
    bool programPropertyDefined = false;

    for (const auto& line : lines)
    {
        const auto content = trimmedStart (line);

        if (startsWith (content, stateOpening))
            programProperty = content.substr (stateOpening.size() - 1, content.find ('>') - stateOpening.size() + 2);
        else if (content == propertyType)
            programPropertyDefined = true;

        fixed.push_back (line);
    }

    if (! programProperty.empty() && ! programPropertyDefined)
    {
        fixed.push_back (programProperty);
        fixed.push_back ("\t" + propertyType);
        fixed.push_back ("\trdfs:label \"program\" ;");
        fixed.push_back ("\trdfs:comment \"Index of the plug-in's program that the preset selects.\" .");
        fixed.push_back ("");
    }

    return fixed;
}

std::vector<std::string> fixUi (const std::vector<std::string>& lines)
{
    std::vector<std::string> fixed;
    std::string heading;

    for (const auto& line : lines)
    {
        const auto content = trimmedStart (line);

        if (startsWith (content, "lv2:") || startsWith (content, "opts:supportedOption"))
            heading = content;

        if ((heading == "lv2:extensionData" && content == "ui:noUserResize ,")
            || (heading == "lv2:optionalFeature" && content == "opts:interface ,"))
            continue;

        fixed.push_back (line);
    }

    return fixed;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: vellicor-lv2-bundle-fix <bundle folder> <LV2 plug-in class>\n";
        return 2;
    }

    const std::string bundle = argv[1];
    const std::string pluginClass = argv[2];
    const auto fixDspWithClass = [&pluginClass] (const std::vector<std::string>& lines) { return fixDsp (lines, pluginClass); };
    const std::pair<const char*, std::function<std::vector<std::string> (const std::vector<std::string>&)>> steps[] {
        { "dsp.ttl", fixDspWithClass }, { "manifest.ttl", fixManifest }, { "ui.ttl", fixUi }
    };

    for (const auto& [name, fix] : steps)
    {
        const auto path = bundle + "/" + name;
        const auto lines = readLines (path);

        if (! lines || ! writeLines (path, fix (*lines)))
        {
            std::cerr << "vellicor-lv2-bundle-fix: cannot rewrite " << path << "\n";
            return 1;
        }
    }

    return 0;
}
