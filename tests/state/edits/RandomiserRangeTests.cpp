/*
 * Checks random values from two sides: many repeated runs show that results stay within their
 * bounds and nearly fill them, and a replay with a second generator on the same seed fixes the
 * order and formula of the effect draws. The effect and Randomise all tests share a table of
 * bounds and one helper for the first kind of check. The timing tests count distinct results
 * instead, because divisions, waves and sync switches are discrete. As seeds are fixed, the
 * outcome of these repeated runs is repeatable and not a matter of chance.
 */
#include "support/EditsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

// What the randomisers draw: every value inside its musical range, the whole range reachable,
// and the draws taken in their fixed order from the randomiser's own seeded source.

namespace
{
using P = VellicorAudioProcessor;
using namespace vellicor::test;

// The range expected for one parameter, both ends included.
struct Bounds
{
    const char* id;
    float low;
    float high;
    bool normalised; // bounds on the control's travel rather than in plain units
};

// The bounds in plain units; bounds on the travel map through the parameter's own range, which
// also snaps them to its interval like the values themselves.
juce::Range<float> plainBounds (P& processor, const Bounds& bounds)
{
    if (! bounds.normalised)
        return { bounds.low, bounds.high };

    // Needed because the results are read in plain units: the bounds 0.04 and 0.92 of resDecay are
    // positions of the control and cannot be compared with them directly.
    auto* parameter = processor.parameters.getParameter (bounds.id);
    return { parameter->convertFrom0to1 (bounds.low), parameter->convertFrom0to1 (bounds.high) };
}

// Runs the edit many times and checks that every result lies inside its bounds and that the
// results spread over most of them.
void expectDrawsSpanBounds (P& processor, const std::function<void()>& edit, const std::vector<Bounds>& table)
{
    // One running range per table row, under the same index as the row.
    std::vector<juce::Range<float>> seen;

    for (int run = 0; run < 400; ++run)
    {
        edit();

        for (size_t i = 0; i < table.size(); ++i)
        {
            const float value = plain (processor, table[i].id);

            // The first run starts each range at the value found. A default range would start at 0
            // and keep it in every union, so combHighCut, which may not go below 2500, would
            // always fail.
            if (run == 0)
                seen.emplace_back (value, value);
            else
                seen[i] = seen[i].getUnionWith (value);
        }
    }

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto bounds = plainBounds (processor, table[i]);
        // Scales with the upper bound: an end of 20000 allows 2, an end of 3 allows 0.0003, and an
        // end of 1 or less in size allows 0.0001.
        const float tolerance = 1.0e-4f * juce::jmax (1.0f, std::abs (bounds.getEnd()));
        EXPECT_GE (seen[i].getStart(), bounds.getStart() - tolerance) << table[i].id;
        EXPECT_LE (seen[i].getEnd(), bounds.getEnd() + tolerance) << table[i].id;
        // For combFeedback the range is 184 wide, so the results must spread over more than 165.6.
        // For resModes, 0 to 5, more than 4.5 is needed, so both end values have to occur.
        EXPECT_GT (seen[i].getLength(), 0.9f * bounds.getLength()) << table[i].id << " hardly varies";
    }
}

TEST (EffectRandomiser, StaysInsideItsRanges)
{
    P processor;
    expectDrawsSpanBounds (processor, [&] { processor.batchEdits.randomiseEffectParameters(); },
                           {
                               { "combFrequency", 0.0f, 1.0f, true },
                               { "combFeedback", -92.0f, 92.0f, false },
                               { "combResonance", 0.0f, 100.0f, false },
                               { "combDamping", 0.0f, 100.0f, false },
                               { "combLowCut", 10.0f, 900.0f, false },
                               { "combHighCut", 2500.0f, 20000.0f, false },
                               { "combFine", -100.0f, 100.0f, false },
                               { "combDrive", 0.0f, 3.0f, false },
                               { "combSpread", 0.0f, 100.0f, false },
                               { "combWidth", 20.0f, 200.0f, false },
                               { "combMix", 20.0f, 100.0f, false },
                               { "resFrequency", 0.0f, 1.0f, true },
                               { "resDecay", 0.04f, 0.92f, true },
                               { "resQ", 0.35f, 3.5f, false },
                               { "resHarmonicity", -90.0f, 90.0f, false },
                               { "resDamping", 0.0f, 95.0f, false },
                               { "resBrightness", 5.0f, 100.0f, false },
                               { "resDrive", 0.0f, 6.0f, false },
                               { "resSpread", 0.0f, 100.0f, false },
                               { "resWidth", 20.0f, 200.0f, false },
                               { "resMix", 20.0f, 100.0f, false },
                               { "resModes", 0.0f, 5.0f, false },
                           });
}

TEST (EffectRandomiser, DrawsInItsFixedOrder)
{
    // How one random number from 0 up to 1 becomes a value: offset + scale * number. For
    // combFeedback a draw of 0.75 gives -92 + 184 * 0.75 = 46.
    struct Draw
    {
        const char* id;
        bool normalised;
        float offset;
        float scale;
    };

    // The order of the rows is what is being tested. Swapping two of them, here or in the edit,
    // gives both parameters the wrong random number.
    const Draw draws[] {
        { "combFrequency", true, 0.0f, 1.0f },     { "combFeedback", false, -92.0f, 184.0f },
        { "combResonance", false, 0.0f, 100.0f },  { "combDamping", false, 0.0f, 100.0f },
        { "combLowCut", false, 10.0f, 890.0f },    { "combHighCut", false, 2500.0f, 17500.0f },
        { "combFine", false, -100.0f, 200.0f },    { "combDrive", false, 0.0f, 3.0f },
        { "combSpread", false, 0.0f, 100.0f },     { "combWidth", false, 20.0f, 180.0f },
        { "combMix", false, 20.0f, 80.0f },        { "resFrequency", true, 0.0f, 1.0f },
        { "resDecay", true, 0.04f, 0.88f },        { "resQ", false, 0.35f, 3.15f },
        { "resHarmonicity", false, -90.0f, 180.0f }, { "resDamping", false, 0.0f, 95.0f },
        { "resBrightness", false, 5.0f, 95.0f },   { "resDrive", false, 0.0f, 6.0f },
        { "resSpread", false, 0.0f, 100.0f },      { "resWidth", false, 20.0f, 180.0f },
        { "resMix", false, 20.0f, 80.0f },
    };

    P processor;
    // Created once outside the loop, so runs two and three also show that the edit takes exactly
    // 21 floats and one integer each time and never restarts its sequence.
    juce::Random reference (randomiserSeed);

    for (int run = 0; run < 3; ++run)
    {
        processor.batchEdits.randomiseEffectParameters();

        for (const auto& draw : draws)
        {
            auto* parameter = processor.parameters.getParameter (draw.id);
            const float value = draw.offset + draw.scale * reference.nextFloat();
            // The trip to the control's travel and back snaps a plain value to the parameter's
            // interval, as happens to the value the edit stores.
            const float expected = draw.normalised ? parameter->convertFrom0to1 (value)
                                                   : parameter->convertFrom0to1 (parameter->convertTo0to1 (value));
            EXPECT_NEAR (plain (processor, draw.id), expected, 1.0e-4f * juce::jmax (1.0f, std::abs (expected)))
                << draw.id << " in run " << run;
        }

        // Drawn last and as an integer from 0 to 5, so it must come after the loop to keep the two
        // sequences in step.
        EXPECT_EQ ((int) plain (processor, "resModes"), reference.nextInt (6)) << "run " << run;
    }
}

TEST (EffectRandomiser, LeavesMasterSectionAndModesAlone)
{
    P processor;
    // Set to chosen values before the snapshot, so that the test would also notice the edit
    // putting one of them back to its default.
    setPlain (processor, "masterMix", 40.0f);
    setPlain (processor, "masterOutput", -3.0f);
    setPlain (processor, "effectOrder", 1.0f);
    setPlain (processor, "limiterMode", 4.0f);
    setPlain (processor, "frequencyDisplay", 1.0f);
    const auto before = snapshotOf (processor);

    for (int run = 0; run < 20; ++run)
        processor.batchEdits.randomiseEffectParameters();

    const auto changed = changedBetween (before, snapshotOf (processor));
    for (const char* id : { "masterMix", "masterOutput", "effectOrder", "limiterMode", "frequencyDisplay" })
        EXPECT_FALSE (changed.contains (id)) << id;
}

//==================================================================================================
struct TimingCase
{
    const char* label;
    // Builds a parameter ID from a generator index counted from 0 and a setting name. This lets
    // the same loop serve LFOs and Wander generators.
    juce::String (*id) (int, const juce::String&);
    int numGenerators;
    // The number of divisions a synced generator must reach: 16 for LFOs and 21 for Wander
    // generators.
    int numDivisions;
    std::function<void (P&)> randomise;
};

// Synced generators get a division, free-running ones a rate; the other setting stays.
TEST (TimingRandomiser, FollowsEachGeneratorsSyncSwitch)
{
    const TimingCase cases[] {
        { "LFO timing", &vellicor::lfoID, 4, 16, [] (P& p) { p.batchEdits.randomiseLfoTiming (false); } },
        { "LFO shapes + timing", &vellicor::lfoID, 4, 16, [] (P& p) { p.batchEdits.randomiseLfoShapeAndTiming (-1); } },
        { "Wander timing", &vellicor::wanderID, 4, 21, [] (P& p) { p.batchEdits.randomiseWanderTiming (false); } },
        { "Wander timing per generator", &vellicor::wanderID, 4, 21, [] (P& p) { p.batchEdits.randomiseWanderTimingFor (-1); } },
    };

    for (const auto& timing : cases)
    {
        P processor;
        // Generators 0 and 2 are synced, 1 and 3 run freely, so each case covers both paths in one
        // processor.
        for (int i = 0; i < timing.numGenerators; ++i)
            setPlain (processor, timing.id (i, "Sync"), i % 2 == 0 ? 1.0f : 0.0f);

        const auto before = snapshotOf (processor);
        std::set<int> divisions;

        for (int run = 0; run < 300; ++run)
        {
            timing.randomise (processor);
            // Generator 0 is one of the synced ones, so its division is redrawn in every run.
            divisions.insert ((int) plain (processor, timing.id (0, "Division")));
        }

        const auto changed = changedBetween (before, snapshotOf (processor));

        for (int i = 0; i < timing.numGenerators; ++i)
        {
            const bool synced = i % 2 == 0;
            // Compares both ways: a synced generator must have a new division and its old rate, a
            // free one the reverse. Sync itself must not move, or later runs would take the other
            // path.
            EXPECT_EQ (changed.contains (timing.id (i, "Division")), synced) << timing.label << " " << i;
            EXPECT_EQ (changed.contains (timing.id (i, "Rate")), ! synced) << timing.label << " " << i;
            EXPECT_FALSE (changed.contains (timing.id (i, "Sync"))) << timing.label << " " << i;
        }

        // An exact count, so both a division that is never drawn and a value beyond the expected
        // number fail.
        EXPECT_EQ ((int) divisions.size(), timing.numDivisions) << timing.label << ": every division reachable";
    }
}

TEST (TimingRandomiser, WithModeDrawsTheSyncSwitchToo)
{
    P processor;
    std::set<int> lfoSyncs, wanderSyncs;

    // Both edits run on one processor, and one generator of each family is sampled. Each has to
    // show both switch positions within the 20 runs.
    for (int run = 0; run < 20; ++run)
    {
        processor.batchEdits.randomiseLfoTiming (true);
        processor.batchEdits.randomiseWanderTiming (true);
        lfoSyncs.insert ((int) plain (processor, "lfo1Sync"));
        wanderSyncs.insert ((int) plain (processor, "wander4Sync"));
    }

    EXPECT_EQ (lfoSyncs, (std::set<int> { 0, 1 }));
    EXPECT_EQ (wanderSyncs, (std::set<int> { 0, 1 }));
}

TEST (TimingRandomiser, ShapesReachEveryWave)
{
    P processor;
    std::set<int> waves;

    for (int run = 0; run < 100; ++run)
    {
        // Index 1 is LFO 2, which is why lfo2Wave is read.
        processor.batchEdits.randomiseLfoShapeAndTiming (1);
        waves.insert ((int) plain (processor, "lfo2Wave"));
    }

    EXPECT_EQ ((int) waves.size(), 7);
}

//==================================================================================================
TEST (RandomiseAll, KeepsLfoSettingsInsideTheirRanges)
{
    P processor;
    // Samples one or two settings per LFO instead of all of them. The bounds of lfo2Fade are on
    // its travel, lfo4Retrigger must reach both 0 and 1, and combDrive shows that the effect draws
    // keep their usual range within the combined edit.
    expectDrawsSpanBounds (processor, [&] { processor.batchEdits.randomiseAll(); },
                           {
                               { "lfo1Phase", 0.0f, 360.0f, false },
                               { "lfo2Fade", 0.0f, 0.65f, true },
                               { "lfo3Offset", -65.0f, 65.0f, false },
                               { "lfo4Retrigger", 0.0f, 1.0f, false },
                               { "lfo1Wave", 0.0f, 6.0f, false },
                               { "combDrive", 0.0f, 3.0f, false },
                           });
}
} // namespace
