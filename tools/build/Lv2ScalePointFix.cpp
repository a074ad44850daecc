// Build step for the LV2 bundle: JUCE 7.0.5 writes each choice parameter's lv2:scalePoint values
// normalised (0, 0.2, ... 1) while the same parameter's lv2:default, lv2:minimum and lv2:maximum
// are plain values (0 .. 5). A host then labels and sets the wrong items ("Transparent" shows as
// "Saturate"). The scale points are written one per item in item order, so the k-th point of a
// parameter is rewritten to minimum + k, its plain item value.
//
// Usage: vellicor-lv2-scalepoint-fix <dsp.ttl>; the file is rewritten in place, idempotently.

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vellicor-lv2-scalepoint-fix <dsp.ttl>\n";
        return 2;
    }

    std::ifstream in (argv[1]);
    if (! in)
    {
        std::cerr << "vellicor-lv2-scalepoint-fix: cannot read " << argv[1] << "\n";
        return 1;
    }

    std::ostringstream out;
    std::string line;
    long minimum = 0;
    long pointIndex = 0;
    bool inScalePoints = false;

    while (std::getline (in, line))
    {
        const auto content = trimmedStart (line);

        if (startsWith (line, "plug:"))
        {
            minimum = 0;
            inScalePoints = false;
        }
        else if (startsWith (content, "lv2:minimum "))
        {
            minimum = std::lround (std::stod (content.substr (12)));
        }
        else if (startsWith (content, "lv2:scalePoint"))
        {
            inScalePoints = true;
            pointIndex = 0;
        }
        else if (inScalePoints && startsWith (content, "rdf:value "))
        {
            line = line.substr (0, line.size() - content.size()) + "rdf:value " + std::to_string (minimum + pointIndex) + " ;";
            ++pointIndex;
        }

        out << line << '\n';
    }

    in.close();
    std::ofstream rewritten (argv[1], std::ios::trunc);
    rewritten << out.str();
    return rewritten ? 0 : 1;
}
