#pragma once

#include "editor/controls/LabelledKnob.h"
#include "editor/controls/ModulationRing.h"

#include <optional>
#include <vector>

namespace vellicor
{
// One float parameter as a knob: name, rotary slider and an editable readout. The readout shows
// the value with its unit (or a note name for frequencies in note mode) and accepts typed hertz,
// note names with cents, or plain numbers. When a matrix slot targets the parameter, a ring shows
// how far the modulation currently moves it.
class KnobControl : public LabelledKnob
{
public:
    KnobControl (VellicorAudioProcessor& processor, const juce::String& paramId, const juce::String& labelText,
                 const juce::String& suffix, int modTargetIndex, bool isFrequency);

    // Re-reads the value into the readout (unless the user is typing) and the ring state from
    // the matrix; repaints only when the ring moved. While `trackedFrequency` holds a number the
    // readout shows that instead of the knob's own value, and while the chord it names (see
    // `namesPlayedChord`) has two notes or more it names them.
    void refreshText();

    // Switches a frequency knob between hertz and note names.
    void setNoteDisplay (bool shouldShowNotes);

    // Sets the tooltip of the knob's parts; a non-empty text on a learnable knob ends with
    // `midiLearnHint`.
    void setHelpText (const juce::String& text);

    static constexpr const char* midiLearnHint =
        " Right-click: MIDI Learn (right-click again to cancel; right-click a mapped knob to unlearn).";

    void paintOverChildren (juce::Graphics&) override;

    const juce::String suffix;
    const int modTargetIndex;
    const bool isFrequency;
    bool noteDisplay = false;
    juce::RangedAudioParameter* parameter = nullptr;

    // Where the processor publishes the pitch MIDI notes play on this knob's stage (NaN while the
    // stage plays its own frequency); set on the frequency knobs only.
    const std::atomic<float>* trackedFrequency = nullptr;

    // Set on the resonator's frequency knob only: its readout names the chord the processor
    // publishes as playedChordNotes while the resonator rings in one.
    bool namesPlayedChord = false;

    bool ringVisible = false;
    float ringBaseValue = -1.0f;
    float ringModulatedValue = -1.0f;

private:
    juce::String formatValue (double value) const;

    // The pitch MIDI notes play on this knob's stage, while they do.
    std::optional<double> trackedValue() const;

    // The notes of the chord the stage rings in, lowest first as published; empty while it plays
    // one pitch.
    std::vector<float> soundingChord() const;

    // The ring as it stands now, given the played pitch and chord of this moment: the matrix's,
    // the played pitch's, or for a chord its lowest note.
    std::optional<RingValues> currentRing (std::optional<double> tracked, const std::vector<float>& chord) const;
    bool leavesRoomForOverlay() const override;
    void applyTypedEntry() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobControl)
};
} // namespace vellicor
