#include "editor/controls/KnobControl.h"

#include "editor/look/OrloLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/controls/ParameterText.h"
#include "parameters/ParameterCatalogue.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace vellicor
{
namespace
{
// Ring changes below this are invisible, so they cause no repaint.
constexpr float ringRepaintThreshold = 0.0005f;
} // namespace

KnobControl::KnobControl (VellicorAudioProcessor& p, const juce::String& id, const juce::String& labelText,
                          const juce::String& unitSuffix, int targetIndex, bool frequency)
    : LabelledKnob (p, id, labelText), suffix (unitSuffix), modTargetIndex (targetIndex), isFrequency (frequency)
{
    slider.setColour (juce::Slider::rotarySliderFillColourId, palette::accent());
    slider.setColour (juce::Slider::thumbColourId, palette::accent());

    if (const auto* entry = findParameter (paramId); entry != nullptr && entry->section == Section::master)
        slider.setComponentID (OrloLookAndFeel::masterKnobId);

    slider.textFromValueFunction = [this] (double value) { return formatValue (value); };

    attachToParameter();
    parameter = processor.parameters.getParameter (paramId);
    refreshText();
}

juce::String KnobControl::formatValue (double value) const
{
    return formatKnobValue (value, suffix, isFrequency && noteDisplay);
}

std::optional<double> KnobControl::trackedValue() const
{
    if (trackedFrequency == nullptr)
        return std::nullopt;

    const float hertz = trackedFrequency->load (std::memory_order_relaxed);
    return std::isfinite (hertz) ? std::optional<double> (hertz) : std::nullopt;
}

std::vector<float> KnobControl::soundingChord() const
{
    std::vector<float> notes;

    if (namesPlayedChord)
        for (const auto& note : processor.playedChordNotes)
            if (const float value = note.load (std::memory_order_relaxed); std::isfinite (value))
                notes.push_back (value);

    // One note is a single pitch, which the readout shows like any tracked pitch.
    if (notes.size() < 2)
        notes.clear();

    return notes;
}

std::optional<RingValues> KnobControl::currentRing (std::optional<double> tracked, const std::vector<float>& chord) const
{
    auto ring = findModulationRing (processor, modTargetIndex, parameter, tracked.has_value());

    if (! ring || ! tracked || chord.empty() || parameter == nullptr)
        return ring;

    // The published end is where the matrix takes the pitch the stage follows; the chord's lowest
    // note lies the same ratio away from its own pitch, as the matrix scales every note alike.
    const double matrixRatio = parameter->convertFrom0to1 (ring->modulated) / *tracked;
    const double lowestHz = KeyTracker::frequencyOfPitch (chord.front()) * matrixRatio;
    const auto& range = parameter->getNormalisableRange();
    ring->modulated = parameter->convertTo0to1 (juce::jlimit (range.start, range.end, (float) lowestHz));
    return ring;
}

void KnobControl::setNoteDisplay (bool shouldShowNotes)
{
    if (noteDisplay == shouldShowNotes)
        return;

    noteDisplay = shouldShowNotes;
    refreshText();
}

void KnobControl::refreshText()
{
    if (readout.isBeingEdited())
        return;

    // A chord's names must fit the readout as drawn; past that it shows the lowest note and a count.
    const auto fitsReadout = [this] (const juce::String& text)
    {
        return readout.getFont().getStringWidthFloat (text)
            <= (float) (readout.getWidth() - readout.getBorderSize().getLeftAndRight());
    };

    const auto chord = soundingChord();
    const auto tracked = trackedValue();
    readout.setText (chord.empty() ? formatValue (tracked.value_or (slider.getValue())) : chordReadoutText (chord, fitsReadout),
                     juce::dontSendNotification);

    if (const auto ring = currentRing (tracked, chord))
    {
        if (! ringVisible || std::abs (ring->base - ringBaseValue) > ringRepaintThreshold
            || std::abs (ring->modulated - ringModulatedValue) > ringRepaintThreshold)
        {
            ringVisible = true;
            ringBaseValue = ring->base;
            ringModulatedValue = ring->modulated;
            repaint();
        }
    }
    else if (ringVisible)
    {
        ringVisible = false;
        ringBaseValue = 0.0f;
        ringModulatedValue = 0.0f;
        repaint();
    }
}

void KnobControl::applyTypedEntry()
{
    const auto text = readout.getText();
    const auto value = isFrequency ? parseFrequencyEntry (text) : parsePlainEntry (text);

    if (value.has_value())
        slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), *value), juce::sendNotificationSync);

    refreshText();
}

void KnobControl::setHelpText (const juce::String& text)
{
    auto tooltip = text;

    if (tooltip.isNotEmpty() && midiLearnable)
        tooltip << midiLearnHint;

    slider.setTooltip (tooltip);
    nameLabel.setTooltip (tooltip);
    readout.setTooltip (tooltip);
}

bool KnobControl::leavesRoomForOverlay() const
{
    // A knob the matrix can reach may show a ring; a learnable one its learn overlay.
    return modTargetIndex >= 0 || midiLearnable;
}

void KnobControl::paintOverChildren (juce::Graphics& g)
{
    paintLearnBadge (g);

    // Drawn from this moment's values, so the ring follows the matrix between refreshes.
    if (const auto ring = currentRing (trackedValue(), soundingChord()))
        drawModulationRing (g, slider.getBounds(), *ring);
}
} // namespace vellicor
