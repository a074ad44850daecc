#pragma once

#include "modulation/ModulationMatrix.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace vellicor
{
// One slot of the matrix as the edits see it: the choice items (0 is "Off") and the depth in percent.
struct MatrixRoute
{
    int slot;
    int sourceItem;
    int destinationItem;
    float depthPercent;
};

// The matrix slots as something to edit: which routes are in force, and the writes of their
// Enabled, Source, Destination and Depth parameters. Every write is a host-visible gesture. The
// batch edits name the undo step around the writes themselves; the gestures of the editor's matrix
// rows are each one named undo step here.
class MatrixRouteModel
{
public:
    using SlotID = juce::String (*) (int slot, int setting); // setting: a MatrixSetting

    MatrixRouteModel (juce::AudioProcessorValueTreeState& state, SlotID slotID, const MatrixSlotValues& slotValues);

    //==============================================================================================
    // A route takes effect only when it is switched on and has both a source and a destination.
    bool isActive (int slot) const;
    std::vector<MatrixRoute> activeRoutes() const;

    // The Source items a random route may take. The LFOs and Wanders always; a performance source
    // (mod wheel, velocity, aftertouch, input envelope) only when a slot already routes it (an
    // active one, with onlyActiveSlots), because it needs playing or input to do anything.
    std::vector<int> candidateSources (bool onlyActiveSlots) const;

    //==============================================================================================
    // Writes, inside the caller's undo step.
    void setRoute (int slot, int sourceItem, int destinationItem, float depthPercent);
    void setEnabled (int slot, bool enabled);

    // Switches the slot off and sets its Source, Destination and Depth back to nothing.
    void clear (int slot);

    //==============================================================================================
    // The editor's row gestures, each its own undo step.

    // "Clear matrix row n".
    void clearRow (int row);

    // A source display dropped on the row: the row takes that source and plays ("Assign matrix
    // source"). Items outside the Source choice change nothing.
    void assignSource (int row, int sourceItem);

    // Switches a row on (inside whatever step is open); rows that do not exist are ignored.
    void enableRow (int row);

private:
    float raw (int slot, int setting) const;
    int sourceItemOf (int slot) const;
    void setPlain (int slot, int setting, float plainValue);

    juce::AudioProcessorValueTreeState& state;
    const SlotID slotID;
    const MatrixSlotValues& slotValues;
};
} // namespace vellicor
