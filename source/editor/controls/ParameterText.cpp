#include "editor/controls/ParameterText.h"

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
} // namespace vellicor
