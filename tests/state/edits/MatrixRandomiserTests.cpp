/*
 * Tests the matrix edits by reading slots back as enabled, source, destination and depth values.
 * Since the results are random, most tests repeat an edit on one processor, whose random sequence
 * runs on from call to call, and check a rule after every run and the variety over all runs. One
 * test instead replays the draws with a second generator on the same seed, which fixes their
 * order. Whether a slot counts as active decides nearly everything here: which routes are redrawn,
 * scrambled, left alone or able to bring in a further source.
 */
#include "support/EditsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// The matrix edits: random assignments, the contiguous block of routes, the scramble that keeps
// every route's ingredients, and enabling a row when the user picks its source or destination.

namespace
{
using P = VellicorAudioProcessor;
using namespace vellicor::test;

// Slots store sources as items counted from 1, while the source constant counts from 0.
constexpr int velocityItem = vellicor::velocitySource + 1;

// Returns the slots in ascending order, so results can be compared with a literal list or
// collected in a set. A slot can be enabled and still not be active, for example when its
// destination is 0.
std::vector<int> activeSlots (P& processor)
{
    std::vector<int> slots;
    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        if (slotOf (processor, slot).isActive())
            slots.push_back (slot);
    return slots;
}

// The checks common to all random routes. They only record failures and do not stop the caller, so
// the slot number is added to each message.
void expectRandomRoute (const SlotValues& route, const std::set<int>& allowedSources, int slot)
{
    EXPECT_TRUE (route.isActive()) << "slot " << slot;
    EXPECT_TRUE (allowedSources.count (route.source) == 1) << "slot " << slot << " source " << route.source;
    EXPECT_GE (route.destination, 1) << "slot " << slot;
    EXPECT_LE (route.destination, vellicor::numModDestinations) << "slot " << slot;
    // Depth has a gap around zero: -30 passes and 5 fails, so no random route is too weak to
    // matter. The 0.05 allows for rounding of the stored depth.
    EXPECT_GE (std::abs (route.depth), 12.0f - 0.05f) << "slot " << slot;
    EXPECT_LE (std::abs (route.depth), 95.0f + 0.05f) << "slot " << slot;
}

// Four LFOs and four Wander generators, 4 + 4 = 8 items.
const std::set<int> generatorItems { 1, 2, 3, 4, 5, 6, 7, 8 };

//==================================================================================================
TEST (MatrixAssignments, EmptyMatrixGetsSixRoutesFromTheGenerators)
{
    P processor;
    std::set<std::vector<int>> slotChoices;
    std::set<bool> signs;

    for (int run = 0; run < 30; ++run)
    {
        // Empties the matrix for each run. Without it the six routes of the run before would still
        // be active and would be redrawn in place, so the choice of slots would never vary.
        processor.batchEdits.resetToInit();
        processor.batchEdits.randomiseMatrixAssignments();

        const auto slots = activeSlots (processor);
        ASSERT_EQ (slots.size(), 6u);
        slotChoices.insert (slots);

        for (const int slot : slots)
        {
            expectRandomRoute (slotOf (processor, slot), generatorItems, slot);
            signs.insert (slotOf (processor, slot).depth > 0.0f);
        }
    }

    // At least 21 different sets of slots in 30 runs rule out a fixed or nearly fixed choice.
    EXPECT_GT (slotChoices.size(), 20u) << "the six slots are chosen at random";
    EXPECT_EQ (signs.size(), 2u);
}

TEST (MatrixAssignments, EmptyMatrixDrawsInItsFixedOrder)
{
    P processor;
    processor.batchEdits.randomiseMatrixAssignments();

    // Starts from the randomiser's seed, so every draw below has to match the edit in kind and in
    // order. One draw more, less or out of place shifts all that follow.
    juce::Random reference (randomiserSeed);
    std::vector<int> slots;
    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        slots.push_back (slot);
    // Shuffles from the back: entry k - 1 trades places with an entry from 0 to k - 1, possibly
    // itself. It stops at 2 because a single entry has nothing to trade with.
    for (int k = vellicor::numMatrixSlots; k >= 2; --k)
        std::swap (slots[(size_t) (k - 1)], slots[(size_t) reference.nextInt (k)]);

    // The first six entries of the shuffled list are used in shuffled order, so route i belongs to
    // slots[i] and not to the i-th active slot from the top.
    for (size_t i = 0; i < 6; ++i)
    {
        const int source = reference.nextInt (8) + 1;
        const int destination = reference.nextInt (23) + 1;
        // A draw of 0.5 gives 12 + 83 * 0.5 = 53.5. The sign is a separate draw that follows the
        // magnitude.
        const float magnitude = 12.0f + 83.0f * reference.nextFloat();
        const float depth = reference.nextBool() ? magnitude : -magnitude;
        const auto route = slotOf (processor, slots[i]);

        EXPECT_EQ (route.source, source) << "route " << i;
        EXPECT_EQ (route.destination, destination) << "route " << i;
        EXPECT_NEAR (route.depth, depth, 0.051f) << "route " << i;
    }
}

TEST (MatrixAssignments, RedrawsOnlyTheActiveRoutes)
{
    P processor;
    setSlot (processor, 2, { true, 1, 3, 20.0f });
    setSlot (processor, 7, { true, 5, 9, -40.0f });
    setSlot (processor, 19, { true, 12, 1, 70.0f });
    // Two ways of being inactive: enabled without a destination, and complete but switched off.
    // Both must come through every run unchanged.
    const SlotValues noDestination { true, 4, 0, 33.0f };
    const SlotValues switchedOff { false, 2, 6, 50.0f };
    setSlot (processor, 4, noDestination);
    setSlot (processor, 5, switchedOff);

    for (int run = 0; run < 10; ++run)
    {
        processor.batchEdits.randomiseMatrixAssignments();

        EXPECT_EQ (activeSlots (processor), (std::vector<int> { 2, 7, 19 }));
        EXPECT_EQ (slotOf (processor, 4), noDestination);
        EXPECT_EQ (slotOf (processor, 5), switchedOff);
    }
}

// Mod wheel, velocity, aftertouch and the input envelope are offered only while the user routes
// them; the contiguous edit also counts routes that are switched off.
TEST (MatrixAssignments, OffersAPerformanceSourceOnlyWhileItIsRouted)
{
    P processor;
    bool velocityMoved = false;

    for (int run = 0; run < 150; ++run)
    {
        // Both slots are rewritten in every run because the edit redraws both. If slot 1 lost
        // velocity for good, velocity would no longer be on offer and the test would stop testing
        // it.
        setSlot (processor, 0, { true, 1, 2, 30.0f });
        setSlot (processor, 1, { true, velocityItem, 4, 30.0f });
        processor.batchEdits.randomiseMatrixAssignments();

        expectRandomRoute (slotOf (processor, 0), { 1, 2, 3, 4, 5, 6, 7, 8, velocityItem }, 0);
        velocityMoved = velocityMoved || slotOf (processor, 0).source == velocityItem;
    }

    EXPECT_TRUE (velocityMoved) << "velocity may go to any active route";

    // Complete but switched off, which is the difference between the two edits: the assignments
    // edit ignores such a route when it collects its sources, the contiguous edit counts it.
    const SlotValues routedButOff { false, velocityItem, 4, 30.0f };

    for (int run = 0; run < 150; ++run)
    {
        setSlot (processor, 1, routedButOff);
        processor.batchEdits.randomiseMatrixAssignments();

        for (const int slot : activeSlots (processor))
            expectRandomRoute (slotOf (processor, slot), generatorItems, slot);
        EXPECT_EQ (slotOf (processor, 1), routedButOff);
    }

    bool velocityOffered = false;

    for (int run = 0; run < 60; ++run)
    {
        // Written again before each run, since the contiguous edit clears whatever lies behind its
        // block and would remove the velocity route with it.
        setSlot (processor, vellicor::numMatrixSlots - 1, routedButOff);
        processor.batchEdits.randomiseMatrixContiguous();

        for (const int slot : activeSlots (processor))
        {
            expectRandomRoute (slotOf (processor, slot), { 1, 2, 3, 4, 5, 6, 7, 8, velocityItem }, slot);
            velocityOffered = velocityOffered || slotOf (processor, slot).source == velocityItem;
        }
    }

    EXPECT_TRUE (velocityOffered);
}

//==================================================================================================
TEST (ContiguousMatrix, FillsABlockFromTheFirstSlotAndClearsTheRest)
{
    P processor;
    std::set<size_t> blockSizes;

    for (int run = 0; run < 60; ++run)
    {
        // Fills every slot so that clearing is visible. Sources run through 1 to 8 and start over,
        // so slot 7 gets 8 and slot 8 gets 1.
        for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
            setSlot (processor, slot, { true, 1 + slot % 8, 1 + slot % vellicor::numModDestinations, -50.0f });

        processor.batchEdits.randomiseMatrixContiguous();

        const auto slots = activeSlots (processor);
        ASSERT_FALSE (slots.empty());
        blockSizes.insert (slots.size());

        for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        {
            // With n active slots, slots 0 to n - 1 must all hold valid routes, so a gap in the
            // block fails here. The slots behind it must be back at their default values, not
            // merely switched off.
            if (slot < (int) slots.size())
                expectRandomRoute (slotOf (processor, slot), generatorItems, slot);
            else
                EXPECT_EQ (slotOf (processor, slot), SlotValues {}) << "slot " << slot << " after the block";
        }
    }

    // The set is sorted, so its first and last entries are the smallest and largest block. The 60
    // runs have to produce both a short and a long one.
    EXPECT_LT (*blockSizes.begin(), 6u);
    EXPECT_GT (*blockSizes.rbegin(), 18u);
}

//==================================================================================================
std::vector<SlotValues> slotsOf (P& processor)
{
    // Includes inactive slots, so comparing two of these lists also shows changes to routes that
    // should have been left alone.
    std::vector<SlotValues> slots;
    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        slots.push_back (slotOf (processor, slot));
    return slots;
}

// Collects one field of the active routes, chosen by a member pointer. Sorting removes the order
// but keeps duplicates, so two results are equal exactly when the same values are present the same
// number of times.
template <typename Value>
std::vector<Value> sortedField (const std::vector<SlotValues>& slots, Value SlotValues::*field)
{
    std::vector<Value> values;
    for (const auto& slot : slots)
        if (slot.isActive())
            values.push_back (slot.*field);
    std::sort (values.begin(), values.end());
    return values;
}

TEST (ScrambleMatrix, KeepsEveryIngredientAndOnlyRepairsThem)
{
    P processor;
    setSlot (processor, 1, { true, 1, 3, 20.0f });
    setSlot (processor, 4, { true, 6, 11, -35.0f });
    setSlot (processor, 8, { true, 11, 17, 80.0f });
    setSlot (processor, 15, { true, 3, 23, -12.5f });
    setSlot (processor, 22, { true, 8, 6, 44.0f });
    const SlotValues inactive { false, 2, 9, 66.0f };
    setSlot (processor, 10, inactive);
    // Taken once before the loop. Each run scrambles the result of the last, so a value lost or
    // altered in any run stays visible against this list. Depths are compared exactly, which means
    // they must be moved and not recalculated.
    const auto original = slotsOf (processor);
    bool pairingChanged = false;

    for (int run = 0; run < 20; ++run)
    {
        processor.batchEdits.scrambleMatrixRoutes();
        const auto scrambled = slotsOf (processor);

        EXPECT_EQ (sortedField (scrambled, &SlotValues::source), sortedField (original, &SlotValues::source));
        EXPECT_EQ (sortedField (scrambled, &SlotValues::destination), sortedField (original, &SlotValues::destination));
        EXPECT_EQ (sortedField (scrambled, &SlotValues::depth), sortedField (original, &SlotValues::depth));
        EXPECT_EQ (activeSlots (processor), (std::vector<int> { 1, 4, 8, 15, 22 }));
        EXPECT_EQ (slotOf (processor, 10), inactive);
        // A scramble that did nothing would pass all the checks above, so at least one run has to
        // differ.
        pairingChanged = pairingChanged || scrambled != original;
    }

    EXPECT_TRUE (pairingChanged);
}

TEST (ScrambleMatrix, TwoRoutesMaySwapDestinationsWhileKeepingTheirSources)
{
    P processor;
    const SlotValues first { true, 1, 3, 20.0f }, second { true, 5, 14, -60.0f };
    // Becomes true only when source 1 ends up with destination 14 and source 5 with destination 3.
    // An edit that moved whole routes between slots could never produce this, so it shows that the
    // fields are shuffled separately.
    bool swappedDestinationsOnly = false;

    for (int run = 0; run < 40; ++run)
    {
        // Both routes are restored in every run so that the result is always judged against the
        // same starting pair.
        setSlot (processor, 0, first);
        setSlot (processor, 6, second);
        processor.batchEdits.scrambleMatrixRoutes();

        const auto a = slotOf (processor, 0), b = slotOf (processor, 6);
        swappedDestinationsOnly = swappedDestinationsOnly
                               || (a.source == first.source && b.source == second.source
                                   && a.destination == second.destination && b.destination == first.destination);
    }

    EXPECT_TRUE (swappedDestinationsOnly);
}

TEST (ScrambleMatrix, LeavesASingleRouteAsItIs)
{
    P processor;
    const SlotValues only { true, 7, 19, -22.0f };
    setSlot (processor, 13, only);
    // Complete but switched off, so it must not count as a second route to trade with.
    setSlot (processor, 2, { false, 1, 1, 90.0f });
    const auto before = slotsOf (processor);

    processor.batchEdits.scrambleMatrixRoutes();

    EXPECT_EQ (slotsOf (processor), before);
}

//==================================================================================================
TEST (EnableMatrixRow, SwitchesTheRowOnWithinTheCurrentStep)
{
    P processor;
    startWithEmptyUndoHistory (processor);

    // A matrix row picks a source through its menu, then switches itself on: one step.
    processor.undoManager.beginNewTransaction ("Source choice");
    setPlain (processor, vellicor::modID (5, "Source"), 3.0f);
    // Must not open a step of its own, or the source choice and the switch would need two undos.
    processor.matrixRoutes.enableRow (5);
    recordPendingChanges (processor);

    EXPECT_TRUE (slotOf (processor, 5).enabled);
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Source choice");
    ASSERT_TRUE (processor.undoManager.undo());
    // One undo has to take back both writes, the chosen source and the enabled switch, leaving the
    // row at its defaults.
    EXPECT_EQ (slotOf (processor, 5), SlotValues {});
    EXPECT_FALSE (processor.undoManager.canUndo());
}
} // namespace
