/*
 * Turns textual parameter assignments into parameter changes in two phases. resolveSetting looks
 * up the ID, reads the text according to the parameter's type, clamps the value to the range and
 * notes a warning if that changed it. applySettings resolves the whole list before its first
 * write, so one bad entry leaves the processor's parameters untouched.
 */
#include "ParameterSettings.h"

#include "CommandLineValues.h"
#include "state/tree/BatchEditing.h"

namespace vellicor::render
{
namespace
{
juce::String describeRange (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    return formatNumber (range.start) + " .. " + formatNumber (range.end);
}

// Ignores case. An empty result means the word is unknown, which the caller must keep apart from
// 0.0 for off.
std::optional<double> readSwitchWord (const juce::String& text)
{
    for (const auto* word : { "on", "true", "yes" })
        if (text.equalsIgnoreCase (word))
            return 1.0;

    for (const auto* word : { "off", "false", "no" })
        if (text.equalsIgnoreCase (word))
            return 0.0;

    return std::nullopt;
}

// Choices and switches have whole-number steps; a fractional index is a typo, not a request to round.
juce::Result readSteppedValue (const juce::RangedAudioParameter& parameter, const ParameterAssignment& assignment,
                               double& value)
{
    const auto fail = [&] (const juce::String& expected)
    {
        return juce::Result::fail ("value \"" + assignment.valueText + "\" for " + assignment.parameterID
                                   + " is not " + expected);
    };

    // Numbers are tried before item texts, so a choice whose items are themselves numbers is
    // picked by index, not by text. The range is not checked here; resolveSetting clamps the index
    // afterwards.
    if (const auto number = parseNumber (assignment.valueText))
    {
        // 2 and 2.0 pass, 2.5 does not.
        if (*number != std::floor (*number))
            return fail ("a whole number");
        value = *number;
        return juce::Result::ok();
    }

    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        // Quotes and outer spaces are stripped and case is ignored, so an item text can be given
        // in the quoted form that the parameter listing prints.
        const int index = choice->choices.indexOf (assignment.valueText.unquoted().trim(), true);
        if (index < 0)
            return fail ("an item index or one of: " + choice->choices.joinIntoString (", "));
        value = index;
        return juce::Result::ok();
    }

    // Choices have returned by now, so only switches get as far as the words.
    if (const auto word = readSwitchWord (assignment.valueText))
    {
        value = *word;
        return juce::Result::ok();
    }

    return fail ("0, 1, on, off, true or false");
}
} // namespace

juce::Result resolveSetting (VellicorAudioProcessor& processor, const ParameterAssignment& assignment,
                             ResolvedSetting& resolved)
{
    auto* parameter = processor.parameters.getParameter (assignment.parameterID);

    if (parameter == nullptr)
        return juce::Result::fail ("unknown parameter ID \"" + assignment.parameterID
                                   + "\" (--list-params shows them all)");

    const bool stepped = dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr
                      || dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
    double value = 0.0;

    if (stepped)
    {
        if (const auto result = readSteppedValue (*parameter, assignment, value); result.failed())
            return result;
    }
    else if (const auto number = parseNumber (assignment.valueText))
    {
        value = *number;
    }
    else
    {
        return juce::Result::fail ("value \"" + assignment.valueText + "\" for " + assignment.parameterID
                                   + " is not a number");
    }

    const auto& range = parameter->getNormalisableRange();
    // A choice of three items has the range 0 to 2, so index 7 becomes 2 with a warning instead of
    // failing.
    const auto clamped = juce::jlimit ((double) range.start, (double) range.end, value);

    // Written only once nothing can fail any more. The pointer is borrowed from the processor, so
    // the result must not outlive it.
    resolved.parameter = parameter;
    resolved.plainValue = (float) clamped;
    resolved.warning = {};

    // Compared as doubles, before the narrowing to float, so a value that float merely rounds does
    // not raise a warning.
    if (clamped != value)
        resolved.warning = assignment.parameterID + "=" + assignment.valueText + " is outside "
                         + describeRange (*parameter) + "; using " + formatNumber (clamped);

    return juce::Result::ok();
}

juce::Result applySettings (VellicorAudioProcessor& processor, const std::vector<ParameterAssignment>& assignments,
                            const std::function<void (const juce::String&)>& warn)
{
    std::vector<ResolvedSetting> settings (assignments.size());

    // Slot i belongs to assignment i. Getting through this loop guarantees that each setting has a
    // non-null parameter for the next one.
    for (size_t i = 0; i < assignments.size(); ++i)
        if (const auto result = resolveSetting (processor, assignments[i], settings[i]); result.failed())
            return result;

    // Repeated IDs are not merged: each is written in turn, and the last value stays.
    for (const auto& setting : settings)
    {
        // Without a callback the warning is dropped, but the clamped value is still applied.
        if (setting.warning.isNotEmpty() && warn != nullptr)
            warn (setting.warning);

        vellicor::setPlainWithGesture (processor.parameters, setting.parameter->getParameterID(), setting.plainValue);
    }

    return juce::Result::ok();
}
} // namespace vellicor::render
