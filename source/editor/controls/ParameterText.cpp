#include "editor/controls/ParameterText.h"

#include <algorithm>
#include <cmath>

namespace vellicor
{
juce::String formatKnobValue (double value, const juce::String& suffix, bool asNote)
{
    if (asNote)
        return frequencyAsNote (value);

    const double magnitude = std::abs (value);
    const int places = magnitude < 10.0 ? 2 : (magnitude < 1000.0 ? 1 : 0);
    return juce::String (value, places) + suffix;
}

juce::String chordReadoutText (std::vector<float> midiNotes, const std::function<bool (const juce::String&)>& fits)
{
    if (midiNotes.empty())
        return {};

    // A chord names notes, not tunings: the cents that frequencyAsNote adds (always its last
    // signed term) are left out, so a bent chord reads as the notes it is nearest to.
    const auto nameOf = [] (float note)
    {
        const auto withCents = frequencyAsNote (440.0 * std::pow (2.0, (note - 69.0) / 12.0));
        return withCents.substring (0, withCents.lastIndexOfAnyOf ("+-"));
    };

    std::sort (midiNotes.begin(), midiNotes.end());
    juce::StringArray names;

    for (const float note : midiNotes)
        names.add (nameOf (note));

    const auto all = names.joinIntoString (" ");

    if (names.size() == 1 || fits (all))
        return all;

    return names[0] + " +" + juce::String (names.size() - 1);
}
} // namespace vellicor
