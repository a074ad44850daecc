#include "ParameterListing.h"

#include "CommandLineValues.h"

namespace vellicor::render
{
namespace
{
// A number's step and the value at the middle of its control's travel say how the host's 0..1
// automation values map onto the range: the middle differs from the centre of the range exactly
// when the range is skewed. Choices and switches leave both empty.
struct ListingRow
{
    juce::String id, name, kind, defaultValue, step, middle, range;

    // The columns padded to their widest entry: all but the range.
    std::array<const juce::String*, 6> paddedColumns() const { return { &id, &name, &kind, &defaultValue, &step, &middle }; }
};

ListingRow describe (const juce::RangedAudioParameter& parameter)
{
    const auto defaultPlain = parameter.convertFrom0to1 (parameter.getDefaultValue());
    const auto& range = parameter.getNormalisableRange();
    ListingRow row { parameter.getParameterID(),
                     parameter.getName (64),
                     "float",
                     formatNumber (defaultPlain),
                     range.interval > 0.0f ? formatNumber (range.interval) : "any",
                     formatNumber (range.convertFrom0to1 (0.5f)),
                     formatNumber (range.start) + " .. " + formatNumber (range.end) };

    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        juce::StringArray items;
        for (int i = 0; i < choice->choices.size(); ++i)
            items.add (juce::String (i) + " \"" + choice->choices[i] + "\"");

        row.kind = "choice";
        row.defaultValue = juce::String ((int) defaultPlain) + " \"" + choice->choices[(int) defaultPlain] + "\"";
        row.step = row.middle = {};
        row.range = items.joinIntoString (", ");
    }
    else if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        row.kind = "switch";
        row.defaultValue = defaultPlain > 0.5f ? "1 (on)" : "0 (off)";
        row.step = row.middle = {};
        row.range = "0 (off), 1 (on)";
    }

    return row;
}
} // namespace

juce::String listParameters (const juce::AudioProcessor& processor)
{
    std::vector<ListingRow> rows { { "ID", "Name", "Kind", "Default", "Step", "Mid-travel", "Range" } };

    for (const auto* parameter : processor.getParameters())
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter))
            rows.push_back (describe (*ranged));

    std::array<int, 6> widths {};
    for (const auto& row : rows)
        for (size_t column = 0; column < widths.size(); ++column)
            widths[column] = juce::jmax (widths[column], row.paddedColumns()[column]->length());

    // The range comes last: a choice's item list is long and would push every other column away.
    juce::String text;
    for (const auto& row : rows)
    {
        for (size_t column = 0; column < widths.size(); ++column)
            text << row.paddedColumns()[column]->paddedRight (' ', widths[column] + 2);

        text << row.range << "\n";
    }

    return text;
}
} // namespace vellicor::render
