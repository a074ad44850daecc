#pragma once

#include <juce_core/juce_core.h>

// What a parameter's value is: its kind, range, default and unit.
namespace vellicor
{
enum class ParameterKind
{
    floating,
    choice,
    toggle
};

// The unit a value is read in; the editor appends its suffix to readouts.
enum class Unit
{
    none,
    hertz,
    percent,
    cents,
    decibels,
    seconds,
    milliseconds,
    degrees,
    semitones
};

// Range, default and reading of a parameter. A non-zero `centre` skews the range so that value
// sits at the middle of the control's travel. Choices and toggles store their item index, and
// their default is the default item (0 or 1 for a toggle).
struct ParameterShape
{
    ParameterKind kind = ParameterKind::floating;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float interval = 0.0f;
    float centre = 0.0f;
    float defaultValue = 0.0f;
    Unit unit = Unit::none;
    juce::StringArray (*choices)() = nullptr;
};
} // namespace vellicor
