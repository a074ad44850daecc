/*
 * Checks how modulation routes turn a source value, a depth and a stored parameter value into a
 * modulated normalised value. Most tests set plain parameter values on a ModulationRig, process a
 * block and read back what the processor published. The clamping and rejection tests drive a bare
 * matrix instead, where raw slot items, including out-of-range ones, can be written directly. In
 * both setups -1 marks a destination that no route reached, which cannot be confused with a
 * normalised value in 0..1. The last test measures the effect in the audio itself.
 */
#include "ModulationRig.h"

#include "modulation/LfoGenerator.h"
#include "modulation/ModulationMatrix.h"

#include <gtest/gtest.h>

using namespace vellicor::test;

namespace
{
// Turns the 1-based Destination item into the 0-based index that display() takes. An unknown ID
// gives item 0 and so -1 here, which is no valid index, so pass only IDs listed in
// destinationIDs().
int destinationIndex (const char* id)
{
    return destinationItem (id) - 1;
}

enum class Source
{
    lfoUp,
    lfoDown,
    unipolarUp
};

// LFO 1 held at +1, at -1, or unipolar at 1.
void holdSource (ModulationRig& rig, Source source)
{
    // holdLfo() itself sets Unipolar to 0, so it has to run before the next line; the other way
    // round, unipolarUp would turn into a plain bipolar +1.
    rig.holdLfo (0, source != Source::lfoDown);
    rig.setLfo (0, "Unipolar", source == Source::unipolarUp ? 1.0f : 0.0f);
}

// Catches a route that spills onto a neighbour: every destination but the given one must still
// read exactly -1. The exact comparison works because -1 is a stored marker, not a computed
// result.
void expectOnlyTouched (const ModulationRig& rig, int destination)
{
    for (int d = 0; d < vellicor::numModDestinations; ++d)
    {
        if (d == destination)
            continue;

        EXPECT_EQ (rig.display (d), -1.0f) << vellicor::destinationIDs()[(size_t) d];
    }
}

// The matrix on its own: the slots' raw values and the sources are set directly, and its one
// destination is Comb Mix (0..100 %).
struct MatrixOnItsOwn
{
    static constexpr size_t mixIndex = vellicor::Destination::combMix;
    static constexpr int mixItem = vellicor::Destination::combMix + 1;

    MatrixOnItsOwn()
    {
        // The matrix reads its slots through pointers, so the table is aimed at this object's own
        // atomics. Values stored later by route() are therefore seen without rebuilding the table.
        for (size_t s = 0; s < slots.size(); ++s)
            for (size_t k = 0; k < slots[s].size(); ++k)
                slotValues[s][k] = &slots[s][k];

        // Only Comb Mix gets a parameter and a raw value. All other entries stay null, which is
        // what the missing-parameter test relies on.
        destinations[mixIndex] = &mix;
        rawValues[mixIndex] = &mixRaw;
    }

    // The parameter and the raw atomic are not linked here, so both are written; otherwise the
    // matrix would be handed two different base values for Comb Mix.
    void setMix (float percent)
    {
        mix = percent;
        mixRaw.store (percent);
    }

    void route (int slot, bool enabled, int sourceItem, int destinationItem, float depthPercent)
    {
        auto& values = slots[(size_t) slot];
        values[vellicor::MatrixSetting::enabled].store (enabled ? 1.0f : 0.0f);
        values[vellicor::MatrixSetting::source].store ((float) sourceItem);
        values[vellicor::MatrixSetting::destination].store ((float) destinationItem);
        values[vellicor::MatrixSetting::depth].store (depthPercent);
    }

    // One block's modulated normalised values; -1 where no route reached.
    std::array<float, vellicor::numModDestinations> run()
    {
        // prepareBlock() takes in the routes and base values before apply() uses them. The -1 fill
        // goes in between, so that an entry still at -1 afterwards was not written by apply().
        matrix.prepareBlock (slotValues, destinations, rawValues);
        std::array<float, vellicor::numModDestinations> modulated;
        modulated.fill (-1.0f);
        matrix.apply (sources, modulated);
        return modulated;
    }

    // Zeroed slots are disabled, with source and destination both at item 0 (Off), so a test has
    // only the routes it adds itself.
    std::array<std::array<std::atomic<float>, 4>, vellicor::numMatrixSlots> slots {};
    vellicor::MatrixSlotValues slotValues {};
    juce::AudioParameterFloat mix { juce::ParameterID { "combMix", 1 }, "Comb Mix", 0.0f, 100.0f, 50.0f };
    std::atomic<float> mixRaw { 50.0f };
    vellicor::DestinationParameters destinations {};
    vellicor::DestinationRawValues rawValues {};
    std::array<std::atomic<float>, vellicor::numModSources> sources {};
    vellicor::ModulationMatrix matrix;
};
} // namespace

// Each expected value is the normalised base plus 0.5 * source * depth / 100, clamped to 0..1. For
// the first case that is 0.4 + 0.5 * 1 * 1 = 0.9. Master Output at 0 dB starts from 24 / 36 = 2/3,
// as its range runs from -24 to 12 dB.
TEST (ModulationMatrix, AddsHalfTheSourceTimesDepthToTheNormalisedValue)
{
    struct Case
    {
        const char* destination;
        float basePlain;
        Source source;
        float depth;
        float expected;
    };
    const Case cases[] = {
        { "combMix", 40.0f, Source::lfoUp, 100.0f, 0.9f },
        { "combMix", 40.0f, Source::lfoDown, 100.0f, 0.0f }, // 0.4 - 0.5, clamped
        { "combMix", 40.0f, Source::lfoUp, -50.0f, 0.15f },
        { "combMix", 80.0f, Source::unipolarUp, -100.0f, 0.3f }, // down by half the travel
        { "combFrequency", 440.0f, Source::lfoUp, 50.0f, 0.75f },
        { "masterOutput", 0.0f, Source::lfoDown, 100.0f, 2.0f / 3.0f - 0.5f },
        { "combResonance", 0.0f, Source::unipolarUp, 100.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.destination << " from " << c.basePlain << " depth " << c.depth);
        // A new rig for each case keeps the previous case's route and base value from leaking into
        // expectOnlyTouched().
        ModulationRig rig;
        holdSource (rig, c.source);
        rig.set (c.destination, c.basePlain);
        rig.route (0, lfoSourceItem (0), destinationItem (c.destination), c.depth);
        rig.runBlock();

        const int d = destinationIndex (c.destination);
        EXPECT_NEAR (rig.display (d), c.expected, 1.0e-6f);
        expectOnlyTouched (rig, d);
        EXPECT_FLOAT_EQ (rig.harness.plain (c.destination), c.basePlain); // the stored value is left alone
    }
}

// The travel of a skewed control is not linear in hertz: a quarter of the travel up from 440 Hz
// (the centre of the comb frequency knob) lands near 4 kHz.
TEST (ModulationMatrix, SkewedDestinationsMoveAlongTheControlTravel)
{
    ModulationRig rig;
    holdSource (rig, Source::lfoUp);
    rig.set ("combFrequency", 440.0f);
    rig.route (0, lfoSourceItem (0), destinationItem ("combFrequency"), 50.0f);
    rig.runBlock();

    // Built separately from the plugin's own range, so a changed limit or skew there makes the
    // comparison below fail. Without the skew, 0.75 would mean 22 + 0.75 * 19978, about 15 kHz,
    // instead of 4036 Hz.
    juce::NormalisableRange<float> travel (22.0f, 20000.0f);
    travel.setSkewForCentre (440.0f);
    const float modulated = rig.display (destinationIndex ("combFrequency"));
    EXPECT_NEAR (modulated, 0.75f, 1.0e-6f);
    // The parameter is picked by position 0 and not by its ID, so reordering the destinations
    // could set a different range against this one.
    EXPECT_NEAR (rig.processor.modulation.parameters.targets[0]->convertFrom0to1 (modulated), travel.convertFrom0to1 (0.75f), 0.01f);
    EXPECT_NEAR (travel.convertFrom0to1 (0.75f), 4036.0f, 1.0f);
}

// Two routes onto Comb Mix at 90 %: +0.5 then -0.3 clamps first (1.0 - 0.3), the other way round
// only at the end (0.6 + 0.5).
TEST (ModulationMatrix, ClampsAfterEveryRouteSoSlotOrderMatters)
{
    struct Case
    {
        float firstDepth;
        float secondDepth;
        float expected;
    };
    const Case cases[] = { { 100.0f, -60.0f, 0.7f }, { -60.0f, 100.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.firstDepth << " then " << c.secondDepth);
        MatrixOnItsOwn matrix;
        matrix.sources[0].store (1.0f);
        matrix.setMix (90.0f);
        // Slots 2 and 19 are far apart, so the order must come from the slot number and not from
        // adjacency. The first case is the telling one: 0.9 + 0.5 is cut to 1.0 and then drops to
        // 0.7, whereas a single clamp at the end would give 1.0 in both cases.
        matrix.route (2, true, lfoSourceItem (0), MatrixOnItsOwn::mixItem, c.firstDepth);
        matrix.route (19, true, lfoSourceItem (0), MatrixOnItsOwn::mixItem, c.secondDepth);
        EXPECT_NEAR (matrix.run()[MatrixOnItsOwn::mixIndex], c.expected, 1.0e-6f);
    }
}

// Covers a disabled slot, item 0 on either side, and items one past the end. Items are 1-based, so
// numModSources and numModDestinations are the last valid ones. With the source at 1 and full
// depth, a route that slipped through would move Comb Mix from 0.5 to 1.0.
TEST (ModulationMatrix, DisabledOrOffRoutesLeaveEveryDestinationUntouched)
{
    struct Case
    {
        bool enabled;
        int sourceItem;
        int destination;
    };
    const Case cases[] = {
        { false, lfoSourceItem (0), MatrixOnItsOwn::mixItem },
        { true, 0, MatrixOnItsOwn::mixItem },
        { true, lfoSourceItem (0), 0 },
        { true, vellicor::numModSources + 1, MatrixOnItsOwn::mixItem },
        { true, lfoSourceItem (0), vellicor::numModDestinations + 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "enabled " << c.enabled << " source " << c.sourceItem << " destination " << c.destination);
        MatrixOnItsOwn matrix;
        matrix.sources[0].store (1.0f);
        matrix.route (0, c.enabled, c.sourceItem, c.destination, 100.0f);

        const auto modulated = matrix.run();
        for (size_t d = 0; d < modulated.size(); ++d)
        {
            EXPECT_FALSE (matrix.matrix.isTouched (d)) << d;
            EXPECT_EQ (modulated[d], -1.0f) << d;
        }
    }
}

// A route onto a destination without a parameter is never applied.
TEST (ModulationMatrix, RoutesOntoAMissingParameterAreIgnored)
{
    MatrixOnItsOwn matrix;
    matrix.sources[0].store (1.0f);
    matrix.route (0, true, lfoSourceItem (0), vellicor::Destination::combFeedback + 1, 100.0f);

    const auto modulated = matrix.run();
    EXPECT_FALSE (matrix.matrix.isTouched (vellicor::Destination::combFeedback));
    EXPECT_EQ (modulated[vellicor::Destination::combFeedback], -1.0f);
}

TEST (ModulationMatrix, ModulatesAroundTheCurrentParameterValue)
{
    ModulationRig rig;
    holdSource (rig, Source::lfoUp);
    rig.route (0, lfoSourceItem (0), destinationItem ("combMix"), 20.0f);

    // One rig serves all three bases, so a base latched in the first block, or a result fed back
    // into the next, would show. Depth 20 adds 0.1: 30 % gives 0.4, and 95 % would give 1.05 but
    // stops at 1.
    for (const float base : { 30.0f, 50.0f, 95.0f })
    {
        rig.set ("combMix", base);
        rig.runBlock();
        EXPECT_NEAR (rig.display (destinationIndex ("combMix")), juce::jmin (1.0f, base / 100.0f + 0.1f), 1.0e-6f);
    }

    // Once the route goes, the destination reports that nothing reached it.
    rig.set (vellicor::modID (0, "Enabled"), 0.0f);
    rig.runBlock();
    EXPECT_EQ (rig.display (destinationIndex ("combMix")), -1.0f);
}

// Each of the twelve sources, set to a distinct known value, drives its own destination from the
// bottom of its travel: a swapped source or destination index shows as a wrong value.
TEST (ModulationMatrix, EverySourceReachesItsRoute)
{
    ModulationRig rig;
    std::array<float, vellicor::numModSources> expected {};

    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        // A unipolar Saw Up outputs its phase: 30, 90, 150, 210 degrees.
        rig.setLfo (i, "Wave", (float) vellicor::LfoSettings::sawUp);
        // Unipolar is not set here, so the expected values rest on its default.
        rig.setLfo (i, "Phase", 30.0f + 60.0f * (float) i);
        expected[(size_t) i] = (30.0f + 60.0f * (float) i) / 360.0f;
    }

    for (int i = 0; i < vellicor::numWanders; ++i)
    {
        // Range 0 leaves only the offset.
        rig.setWander (i, "Range", 0.0f);
        rig.setWander (i, "Offset", 10.0f + 20.0f * (float) i);
        // Sources are ordered with the four LFOs first, so the Wander generators take indices 4 to
        // 7, here with 0.1, 0.3, 0.5 and 0.7.
        expected[(size_t) (4 + i)] = (10.0f + 20.0f * (float) i) / 100.0f;
    }

    juce::MidiBuffer midi;
    // All three messages sit at sample 0 so that they count within the one sub-block that is
    // processed. Their 7-bit values are scaled by 127: velocity 64 becomes about 0.504.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 64), 0);
    midi.addEvent (juce::MidiMessage::channelPressureChange (1, 32), 0);
    expected[8] = 1.0f;
    expected[9] = 64.0f / 127.0f;
    expected[10] = 32.0f / 127.0f;
    expected[11] = 0.45f; // one full-scale sub-block

    for (int s = 0; s < vellicor::numModSources; ++s)
    {
        // With the base at the bottom of the travel, the displayed value is the route's
        // contribution alone, and no positive source can be hidden by clamping.
        rig.processor.modulation.parameters.targets[(size_t) s]->setValueNotifyingHost (0.0f);
        rig.route (s, s + 1, s + 1, 100.0f);
    }

    rig.block.clear();
    rig.block.setSample (1, 3, 1.0f);
    // Calls the harness directly because runBlock() would clear the sample just written, leaving
    // the input-driven source with silence.
    rig.harness.processBlock (rig.block, midi);

    for (int s = 0; s < vellicor::numModSources; ++s)
    {
        SCOPED_TRACE (testing::Message() << "source " << s);
        EXPECT_NEAR (rig.source (s), expected[(size_t) s], 1.0e-5f);
        EXPECT_NEAR (rig.display (s), 0.5f * expected[(size_t) s], 1.0e-5f);
    }
}

// With the master mix at 0 % and no limiting the output is the dry input times the output gain,
// whatever the stages do, so a modulated Master Output must show as the output level.
TEST (ModulationMatrix, ModulatedValuesReachTheAudioPath)
{
    struct Case
    {
        Source source;
        float depth;
        float expectedDb;
    };
    // The depth 0 case is the baseline, showing that the dry path passes at unity. For -18 dB, 2/3
    // - 1/2 = 1/6 of the 36 dB travel is 6 dB above -24.
    const Case cases[] = {
        { Source::lfoDown, 0.0f, 0.0f },
        { Source::lfoDown, 100.0f, -18.0f }, // 2/3 - 1/2 of the -24..12 dB travel
        { Source::lfoUp, 50.0f, 9.0f },      // 2/3 + 1/4
        { Source::unipolarUp, -100.0f, -18.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "depth " << c.depth);
        ModulationRig rig (48000.0, 256);
        // The +9 dB case brings 0.5 up to about 1.41, beyond full scale, so active limiting would
        // hide the gain under test.
        rig.set ("limiterMode", 0.0f);
        rig.set ("masterMix", 0.0f);
        rig.set ("masterOutput", 0.0f);
        holdSource (rig, c.source);
        rig.route (0, lfoSourceItem (0), destinationItem ("masterOutput"), c.depth);

        auto& block = rig.block;
        for (int i = 0; i < 4; ++i)
        {
            // Processing overwrites the block in place, so the input is filled again each time;
            // otherwise the gain would compound from block to block. Only the fourth block is
            // measured.
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (block.getWritePointer (ch), 0.5f, 256);
            rig.runBlockAsFilled();
        }

        const float expected = 0.5f * juce::Decibels::decibelsToGain (c.expectedDb);
        EXPECT_NEAR (block.getSample (0, 255), expected, 1.0e-4f);
        EXPECT_NEAR (block.getSample (1, 128), expected, 1.0e-4f);
    }
}
