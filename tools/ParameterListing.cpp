#include "ParameterListing.h"

#include "CommandLineValues.h"

namespace vellicor::render
{
namespace
{
struct ListingRow
{
    juce::String id, name, kind, range, defaultValue;
};

ListingRow describe (const juce::RangedAudioParameter& parameter)
{
    const auto defaultPlain = parameter.convertFrom0to1 (parameter.getDefaultValue());
    const auto& range = parameter.getNormalisableRange();
    ListingRow row { parameter.getParameterID(), parameter.getName (64), "float",
                     formatNumber (range.start) + " .. " + formatNumber (range.end), formatNumber (defaultPlain) };

    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        juce::StringArray items;
        for (int i = 0; i < choice->choices.size(); ++i)
            items.add (juce::String (i) + " \"" + choice->choices[i] + "\"");

        row.kind = "choice";
        row.range = items.joinIntoString (", ");
        row.defaultValue = juce::String ((int) defaultPlain) + " \"" + choice->choices[(int) defaultPlain] + "\"";
    }
    else if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        row.kind = "switch";
        row.range = "0 (off), 1 (on)";
        row.defaultValue = defaultPlain > 0.5f ? "1 (on)" : "0 (off)";
    }

    return row;
}
} // namespace

juce::String listParameters (const juce::AudioProcessor& processor)
{
    std::vector<ListingRow> rows { { "ID", "Name", "Kind", "Range", "Default" } };

    for (const auto* parameter : processor.getParameters())
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter))
            rows.push_back (describe (*ranged));

    int idWidth = 0, nameWidth = 0, kindWidth = 0, defaultWidth = 0;
    for (const auto& row : rows)
    {
        idWidth = juce::jmax (idWidth, row.id.length());
        nameWidth = juce::jmax (nameWidth, row.name.length());
        kindWidth = juce::jmax (kindWidth, row.kind.length());
        defaultWidth = juce::jmax (defaultWidth, row.defaultValue.length());
    }

    // The range comes last: a choice's item list is long and would push every other column away.
    juce::String text;
    for (const auto& row : rows)
        text << row.id.paddedRight (' ', idWidth + 2) << row.name.paddedRight (' ', nameWidth + 2)
             << row.kind.paddedRight (' ', kindWidth + 2) << row.defaultValue.paddedRight (' ', defaultWidth + 2)
             << row.range << "\n";

    return text;
}
} // namespace vellicor::render
