/*
 * Reads the matrix slots through their raw values and writes them as gestures on the parameters
 * that slotID names. activeRoutes and candidateSources return snapshots, so an edit that rewrites
 * slots has to gather them before its first write. setRoute, setEnabled and clear open no undo
 * step, whereas clearRow and assignSource open a named one and then go through the same writes.
 */
#include "state/edits/MatrixRoutes.h"

#include "modulation/RawValue.h"
#include "state/tree/BatchEditing.h"

#include <algorithm>

namespace vellicor
{
namespace
{
// Matrix Source items: 0 is "Off", then the LFOs and Wanders, then the performance sources.
constexpr int numGeneratorSources = numLfos + numWanders;
// Item numbers sit one above the source's own index because item 0 is "Off"; the last item is
// therefore numModSources itself.
constexpr int firstPerformanceSourceItem = modWheelSource + 1;
constexpr int lastSourceItem = numModSources;
} // namespace

MatrixRouteModel::MatrixRouteModel (juce::AudioProcessorValueTreeState& stateToEdit, SlotID slotIDFunction,
                                    const MatrixSlotValues& values)
    : state (stateToEdit), slotID (slotIDFunction), slotValues (values)
{
}

// The slot indexes the array directly, so it must lie in 0..numMatrixSlots - 1.
float MatrixRouteModel::raw (int slot, int setting) const
{
    return rawValue (slotValues[(size_t) slot][(size_t) setting]);
}

int MatrixRouteModel::sourceItemOf (int slot) const
{
    return (int) raw (slot, MatrixSetting::source);
}

bool MatrixRouteModel::isActive (int slot) const
{
    // Depth plays no part: a switched-on slot with both ends chosen counts as active even at 0 %.
    return rawSwitch (slotValues[(size_t) slot][MatrixSetting::enabled])
        && sourceItemOf (slot) > 0
        && (int) raw (slot, MatrixSetting::destination) > 0;
}

std::vector<MatrixRoute> MatrixRouteModel::activeRoutes() const
{
    std::vector<MatrixRoute> routes;

    for (int slot = 0; slot < numMatrixSlots; ++slot)
        if (isActive (slot))
            routes.push_back ({ slot,
                                sourceItemOf (slot),
                                (int) raw (slot, MatrixSetting::destination),
                                raw (slot, MatrixSetting::depth) });

    return routes;
}

std::vector<int> MatrixRouteModel::candidateSources (bool onlyActiveSlots) const
{
    std::vector<int> candidates;

    for (int item = 1; item <= numGeneratorSources; ++item)
        candidates.push_back (item);

    for (int slot = 0; slot < numMatrixSlots; ++slot)
    {
        if (onlyActiveSlots && ! isActive (slot))
            continue;

        // With onlyActiveSlots false, a switched-off slot still contributes the source it holds.
        const int item = sourceItemOf (slot);

        // Without the search, a source routed in three slots would be listed three times, and
        // drawRoute would pick it three times as often as any single LFO.
        if (item >= firstPerformanceSourceItem && item <= lastSourceItem
            && std::find (candidates.begin(), candidates.end(), item) == candidates.end())
            candidates.push_back (item);
    }

    return candidates;
}

//==================================================================================================
void MatrixRouteModel::setPlain (int slot, int setting, float plainValue)
{
    setPlainWithGesture (state, slotID (slot, setting), plainValue);
}

void MatrixRouteModel::setRoute (int slot, int sourceItem, int destinationItem, float depthPercent)
{
    setPlain (slot, MatrixSetting::source, (float) sourceItem);
    setPlain (slot, MatrixSetting::destination, (float) destinationItem);
    setPlain (slot, MatrixSetting::depth, depthPercent);
}

void MatrixRouteModel::setEnabled (int slot, bool enabled)
{
    setPlain (slot, MatrixSetting::enabled, enabled ? 1.0f : 0.0f);
}

void MatrixRouteModel::clear (int slot)
{
    // Switching off first means the route is no longer active while its other values change one by
    // one.
    setEnabled (slot, false);
    setRoute (slot, 0, 0, 0.0f);
}

//==================================================================================================
void MatrixRouteModel::clearRow (int row)
{
    const BatchEditTransaction step (state, "Clear matrix row " + juce::String (row + 1), false);
    clear (row);
}

void MatrixRouteModel::assignSource (int row, int sourceItem)
{
    // Returns before the transaction opens, so a rejected item starts no undo step.
    if (sourceItem < 1 || sourceItem > numModSources)
        return;

    const BatchEditTransaction step (state, "Assign matrix source", false);
    // Destination and depth stay as they were; a row whose destination is "Off" is still not
    // active after this.
    setPlain (row, MatrixSetting::source, (float) sourceItem);
    setEnabled (row, true);
}

void MatrixRouteModel::enableRow (int row)
{
    if (row >= 0 && row < numMatrixSlots)
        setEnabled (row, true);
}
} // namespace vellicor
