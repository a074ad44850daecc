/*
 * Supplies the texts of the choice parameters as freshly built lists. An item's position is the
 * value its parameter stores, so inserting or moving one changes what a stored value selects.
 * Lists written out here are matched by hand to the indices used elsewhere; the others are made
 * from arrays in the header.
 */
#include "parameters/ParameterIds.h"

// The item lists of the choice parameters, shared by the catalogue, the editor's menus and the
// renderer's listing.

namespace vellicor
{
juce::StringArray lfoWaveNames()
{
    return { "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "S&H", "Smooth Random" };
}

juce::StringArray lfoDivisionNames()
{
    return { "1/1", "1/1T", "1/2", "1/2T", "1/4", "1/4T", "1/8", "1/8T",
             "1/16", "1/16T", "1/32", "1/32T", "1/64", "1/64T", "2 bars", "4 bars" };
}

juce::StringArray wanderDivisionNames()
{
    // Runs from short to long, unlike the LFO list, so the two indices are not interchangeable:
    // "1/4" is item 8 here, item 4 there.
    return { "1/64", "1/64T", "1/32", "1/32T", "1/16", "1/16T", "1/8", "1/8T", "1/4", "1/4T", "1/2",
             "1/2T", "1/1", "1/1T", "1 bar", "2 bars", "4 bars", "8 bars", "16 bars", "32 bars", "64 bars" };
}

juce::StringArray matrixSourceNames()
{
    return { "Off", "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Wander 1", "Wander 2", "Wander 3", "Wander 4",
             "Mod Wheel", "Velocity", "Aftertouch", "Input Env" };
}

juce::StringArray matrixDestinationNames()
{
    // Follows the Destination enumeration one item later: combResonance is 22, so its text is item
    // 23.
    return { "Off", "Comb Frequency", "Comb Feedback", "Comb Damping", "Comb Low Cut", "Comb High Cut",
             "Comb Fine Tune", "Comb Drive", "Comb Spread", "Comb Width", "Comb Mix",
             "Resonator Frequency", "Resonator Decay", "Resonator Q", "Resonator Harmonicity",
             "Resonator Damping", "Resonator Brightness", "Resonator Drive", "Resonator Spread",
             "Resonator Width", "Resonator Mix", "Master Mix", "Master Output", "Comb Resonance" };
}

namespace
{
template <size_t NumItems>
juce::StringArray namesOf (const std::array<const char*, NumItems>& items)
{
    return juce::StringArray (items.data(), (int) NumItems);
}
} // namespace

juce::StringArray resonatorModeNames()
{
    juce::StringArray names;
    for (const int count : resonatorModeCounts)
        names.add (juce::String (count));
    return names;
}

juce::StringArray effectOrderNames() { return { "Comb > Resonator", "Resonator > Comb" }; }
juce::StringArray frequencyDisplayNames() { return { "Hz", "Note" }; }

juce::StringArray limiterModeNames()
{
    // processBlockBypassed runs the limiter with mode 0, so "Limiter Off" has to stay first.
    return { "Limiter Off", "Transparent", "Punch", "Soft Clip", "Hard Clip", "Saturate" };
}

juce::StringArray driveQualityNames() { return namesOf (driveQualityItems); }

// processBlock casts the item index straight to KeyPriority, so both orders must agree.
juce::StringArray keyPriorityNames() { return namesOf (keyPriorityItems); }
} // namespace vellicor
