#include "ModulationRig.h"

#include "modulation/LfoGenerator.h"
#include "modulation/TransportTracker.h"

#include <gtest/gtest.h>

using namespace vellicor::test;
using Shape = vellicor::LfoSettings::Shape;

namespace
{
// LFO 1 as a bipolar free-running shape; its first sub-block starts at the Phase setting.
void setFreeShape (ModulationRig& rig, int wave, float phaseDegrees, float rateHz = 1.0f)
{
    rig.setLfo (0, "Wave", (float) wave);
    rig.setLfo (0, "Phase", phaseDegrees);
    rig.setLfo (0, "Sync", 0.0f);
    rig.setLfo (0, "Rate", rateHz);
    rig.setLfo (0, "Unipolar", 0.0f);
}

// One LFO on its own, with a random source of its own, so every value it draws is its own: a
// bipolar free-running shape at 48 kHz, with the host stopped and without a position.
struct Lfo
{
    Lfo (int wave, float rateHz)
    {
        settings.shape = wave;
        settings.rateHz = rateHz;
        settings.sync = false;
        settings.unipolar = false;
    }

    float render (int start = 0) { return vellicor::renderLfo (state, settings, transport, start, subBlock, random); }
    void skip (int start) { vellicor::skipLfo (state, settings, transport, start, subBlock, random); }

    // As the engine skips: within a cycle by the cheap step, any other sub-block in full.
    void skipQuickly (int start)
    {
        if (! vellicor::skipWithinCycle (state, settings, transport, vellicor::freePhaseStep (settings, transport, subBlock)))
            skip (start);
    }

    static constexpr int subBlock = VellicorAudioProcessor::subBlockSize;
    vellicor::LfoState state;
    vellicor::LfoSettings settings;
    vellicor::HostTransport transport { 48000.0, 120.0, 0.0, false, false, false };
    juce::Random random { 1234 };
};
} // namespace

TEST (LfoShapes, StartAtThePhaseSetting)
{
    struct Case
    {
        int wave;
        float phase;
        float expected;
    };
    const Case cases[] = {
        { Shape::sine, 0.0f, 0.0f },
        { Shape::sine, 90.0f, 1.0f },
        { Shape::sine, 270.0f, -1.0f },
        { Shape::triangle, 0.0f, -1.0f },
        { Shape::triangle, 90.0f, 0.0f },
        { Shape::triangle, 180.0f, 1.0f },
        { Shape::sawUp, 0.0f, -1.0f },
        { Shape::sawUp, 180.0f, 0.0f },
        { Shape::sawUp, 270.0f, 0.5f },
        { Shape::sawDown, 0.0f, 1.0f },
        { Shape::sawDown, 90.0f, 0.5f },
        { Shape::square, 0.0f, 1.0f },
        { Shape::square, 179.0f, 1.0f },
        { Shape::square, 180.0f, -1.0f },
        { Shape::sine, 360.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "wave " << c.wave << " phase " << c.phase);
        ModulationRig rig;
        setFreeShape (rig, c.wave, c.phase);
        rig.runBlock();
        EXPECT_NEAR (rig.source (0), c.expected, 1.0e-6f);
    }
}

TEST (LfoShapes, PolarityAndOffsetAreClampedToTheSourceRange)
{
    struct Case
    {
        int wave;
        float phase;
        bool unipolar;
        float offsetPercent;
        float expected;
    };
    const Case cases[] = {
        { Shape::sine, 270.0f, true, 50.0f, 0.5f },  // minimum 0, lifted
        { Shape::sine, 90.0f, true, 50.0f, 1.0f },   // 1.5 clamped
        { Shape::sine, 90.0f, true, -100.0f, 0.0f }, // never below 0 when unipolar
        { Shape::sawUp, 0.0f, false, 30.0f, -0.7f },
        { Shape::sawDown, 0.0f, false, 100.0f, 1.0f },    // 2 clamped
        { Shape::square, 180.0f, false, -100.0f, -1.0f }, // -2 clamped
        { Shape::square, 0.0f, false, -100.0f, 0.0f },    // the top of a bipolar shape ends at 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "wave " << c.wave << " unipolar " << c.unipolar << " offset " << c.offsetPercent);
        ModulationRig rig;
        setFreeShape (rig, c.wave, c.phase);
        rig.setLfo (0, "Unipolar", c.unipolar ? 1.0f : 0.0f);
        rig.setLfo (0, "Offset", c.offsetPercent);
        rig.runBlock();
        EXPECT_NEAR (rig.source (0), c.expected, 1.0e-6f);
    }
}

// A Saw Up rises by 2 per cycle, so its change over 100 sub-blocks gives the rate the LFO runs at.
TEST (LfoRate, FreeOrSyncedToTheReportedTempoWithinItsLimits)
{
    struct Case
    {
        bool sync;
        float rateHz;
        const char* division;
        double reportedBpm;
        double expectedHz;
    };
    const Case cases[] = {
        { false, 1.0f, "1/4", 120.0, 1.0 },
        { false, 20.0f, "1/4", 120.0, 20.0 },
        { true, 0.5f, "1/4", 120.0, 2.0 },
        { true, 0.5f, "2 bars", 120.0, 0.25 },
        { true, 0.5f, "1/4T", 120.0, 3.0 },
        { true, 0.5f, "1/4", 10.0, 20.0 / 60.0 },   // tempo below 20 BPM is read as 20
        { true, 0.5f, "1/4", 500.0, 400.0 / 60.0 }, // and above 400 as 400
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "division " << c.division << " at " << c.reportedBpm << " BPM");
        ModulationRig rig;
        setFreeShape (rig, Shape::sawUp, 0.0f, c.rateHz);
        rig.setLfo (0, "Sync", c.sync ? 1.0f : 0.0f);
        rig.setLfo (0, "Division", lfoDivisionItem (c.division));
        rig.setTransport (false, 0.0, c.reportedBpm);

        rig.runBlock();
        EXPECT_FLOAT_EQ (rig.source (0), -1.0f);
        rig.runBlocks (100);

        const double cyclesPerSubBlock = c.expectedHz * VellicorAudioProcessor::subBlockSize / 48000.0;
        EXPECT_NEAR ((rig.source (0) + 1.0f) / 2.0f, 100.0 * cyclesPerSubBlock, 1.0e-5);
    }
}

TEST (LfoTransportLock, ReadsThePhaseFromTheSongPosition)
{
    struct Case
    {
        const char* division;
        float phase;
        double ppq;
        float expected;
    };
    const Case cases[] = {
        { "1/4", 0.0f, 10.5, 0.0f }, // 10.5 cycles: half way
        { "1/4", 90.0f, 10.5, 0.5f },
        { "1/8", 0.0f, 10.25, 0.0f },
        { "1/4T", 0.0f, 1.0, 0.0f },     // 1.5 cycles of 2/3 beat
        { "2 bars", 0.0f, 10.0, -0.5f }, // 1.25 cycles of 8 beats
        { "4 bars", 0.0f, 12.0, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.division << " at PPQ " << c.ppq);
        ModulationRig rig;
        setFreeShape (rig, Shape::sawUp, c.phase);
        rig.setLfo (0, "Sync", 1.0f);
        rig.setLfo (0, "Division", lfoDivisionItem (c.division));
        rig.setTransport (true, c.ppq);
        rig.runBlock();
        EXPECT_NEAR (rig.source (0), c.expected, 1.0e-5f);
    }
}

TEST (LfoTransportLock, EachSubBlockReadsThePositionOfItsFirstSample)
{
    ProcessorHarness harness (48000.0, 512);
    harness.setPlain ("lfo1Wave", (float) Shape::sawUp);
    harness.setPlain ("lfo1Unipolar", 0.0f);
    harness.setPlain ("lfo1Division", lfoDivisionItem ("1/64"));
    harness.playHead.hasPosition = true;
    harness.playHead.setTransport (true, 0.0, 120.0);

    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    harness.processBlock (block);

    // The last sub-block starts at sample 496: 496 / 48000 s at 2 beats per second, in 1/16-beat cycles.
    const double cycles = 496.0 / 48000.0 * 2.0 / 0.0625;
    EXPECT_NEAR (harness.processor->modulation.sourceValues[0].load(), 2.0 * (cycles - std::floor (cycles)) - 1.0, 1.0e-5);
}

TEST (LfoTransportLock, FollowsJumpsAndContinuesFromTheLockedPhaseWhenStopped)
{
    ModulationRig rig;
    setFreeShape (rig, Shape::sawUp, 0.0f);
    rig.setLfo (0, "Sync", 1.0f);
    rig.setLfo (0, "Retrigger", 0.0f);

    rig.setTransport (true, 10.5);
    rig.runBlock();
    EXPECT_NEAR (rig.source (0), 0.0f, 1.0e-6f);

    rig.setTransport (true, 20.25);
    rig.runBlock();
    EXPECT_NEAR (rig.source (0), -0.5f, 1.0e-6f);

    // Stopped, the LFO runs free at the synced rate (2 Hz) from where the position left it.
    rig.setTransport (false, 20.25);
    rig.runBlock();
    EXPECT_NEAR (rig.source (0), -0.5f, 1.0e-6f);
    rig.runBlock();
    EXPECT_NEAR (rig.source (0), -0.5f + 2.0f * 2.0f * 16.0f / 48000.0f, 1.0e-6f);
}

// A locked S&H in the middle of a 4-bar cycle changes its value only when it restarts, and a
// restart takes exactly three random values (held, smooth start, smooth target). The transport
// tracker tells a jump from the position it predicted.
TEST (LfoTransportLock, RestartsOnPositionJumpsOfMoreThanAnEighthBeat)
{
    struct Case
    {
        double jump;
        bool retrigger;
        bool restarts;
    };
    const Case cases[] = {
        { 0.125, true, false },
        { -0.125, true, false },
        { 0.13, true, true },
        { -0.5, true, true },
        { 0.5, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "jump " << c.jump << " retrigger " << c.retrigger);
        Lfo lfo (Shape::sampleAndHold, 1.0f);
        lfo.settings.sync = true;
        lfo.settings.division = (int) lfoDivisionItem ("4 bars");
        lfo.settings.retrigger = c.retrigger;

        FakePlayHead playHead;
        vellicor::TransportTracker tracker;
        tracker.prepare (lfo.transport.sampleRate);

        // Renders one sub-block at the position and returns the values it drew.
        float value = 0.0f;
        const auto drawsAt = [&] (double ppq)
        {
            playHead.setTransport (true, ppq);
            tracker.read (&playHead, Lfo::subBlock);
            lfo.transport = tracker.current();
            const auto before = lfo.random.getSeed();
            value = lfo.render();
            return drawsBetween (before, lfo.random.getSeed());
        };

        drawsAt (4.0);
        EXPECT_EQ (drawsAt (tracker.expectedPpq), 0);

        const float held = value;
        juce::Random replay (lfo.random.getSeed());
        EXPECT_EQ (drawsAt (tracker.expectedPpq + c.jump), c.restarts ? 3 : 0);
        EXPECT_EQ (value, c.restarts ? nextBipolar (replay) : held);
    }
}

TEST (LfoRetrigger, RestartsOnTransportStartAndWhenSwitchedOn)
{
    struct Case
    {
        bool retriggerBefore;
        bool retriggerAfter;
        bool startTransport;
        bool restarts;
    };
    const Case cases[] = {
        { true, true, true, true }, // transport start
        { false, false, true, false },
        { false, true, false, true }, // switching Retrigger on restarts once
        { true, true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "before " << c.retriggerBefore << " after " << c.retriggerAfter
                                         << " start " << c.startTransport);
        ModulationRig rig;
        setFreeShape (rig, Shape::sawUp, 0.0f, 1.0f);
        rig.setLfo (0, "Retrigger", c.retriggerBefore ? 1.0f : 0.0f);
        rig.runBlocks (600);

        rig.setLfo (0, "Retrigger", c.retriggerAfter ? 1.0f : 0.0f);
        if (c.startTransport)
            rig.setTransport (true, 0.0);

        rig.runBlock();
        EXPECT_NEAR (rig.source (0), c.restarts ? -1.0f : -1.0f + 2.0f * 600.0f / 3000.0f, 1.0e-5f);

        rig.runBlock();
        EXPECT_NEAR (rig.source (0), c.restarts ? -1.0f + 2.0f / 3000.0f : -1.0f + 2.0f * 601.0f / 3000.0f, 1.0e-5f);
    }
}

// A bipolar square held at +1 shows the fade-in gain itself.
TEST (LfoFade, RisesLinearlyInRealTimeButHoldsWhileTheHostIsStopped)
{
    enum class Host
    {
        none,
        stoppedWithPosition,
        stoppedWithoutPosition,
        playing
    };
    struct Case
    {
        Host host;
        float afterOne;
        float afterHalf;
    };
    const Case cases[] = {
        { Host::none, 1.0f / 6000.0f, 0.5f },
        { Host::playing, 1.0f / 6000.0f, 0.5f },
        { Host::stoppedWithoutPosition, 1.0f / 6000.0f, 0.5f },
        { Host::stoppedWithPosition, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "host " << (int) c.host);
        ModulationRig rig;
        rig.holdLfo (0, true);
        rig.setLfo (0, "Fade", 2.0f);

        if (c.host == Host::playing)
            rig.setTransport (true, 0.0);
        else if (c.host == Host::stoppedWithPosition)
            rig.setTransport (false, 0.0);
        else if (c.host == Host::stoppedWithoutPosition)
            rig.setTransport (false, {});

        // 2 s at 48 kHz: 16 / 96000 of the way per sub-block.
        rig.runBlock();
        EXPECT_NEAR (rig.source (0), c.afterOne, 1.0e-7f);
        rig.runBlocks (2999);
        EXPECT_NEAR (rig.source (0), c.afterHalf, 1.0e-5f);
    }
}

TEST (LfoFade, ReachesFullLevelAfterTheFadeTimeAndStays)
{
    ModulationRig rig;
    rig.holdLfo (0, true);
    rig.setLfo (0, "Fade", 2.0f);
    rig.runBlocks (5999);
    EXPECT_LT (rig.source (0), 1.0f);
    rig.runBlock();
    EXPECT_FLOAT_EQ (rig.source (0), 1.0f);
    rig.runBlocks (100);
    EXPECT_FLOAT_EQ (rig.source (0), 1.0f);
}

// At 20 Hz a cycle lasts 150 sub-blocks. The value drawn when the phase wraps shows from the next
// sub-block on: the value of a sub-block is the one held at its start.
TEST (LfoRandomShapes, SampleAndHoldTakesOneNewValuePerCycle)
{
    Lfo lfo (Shape::sampleAndHold, 20.0f);

    juce::Random replay (lfo.random.getSeed());
    float value = lfo.render();
    EXPECT_EQ (value, nextBipolar (replay));

    int changes = 0;
    auto previousSeed = lfo.random.getSeed();

    for (int i = 0; i < 3075; ++i)
    {
        const float before = value;
        const auto seed = lfo.random.getSeed();
        value = lfo.render();

        if (value != before)
        {
            ++changes;
            juce::Random wrap (previousSeed);
            EXPECT_EQ (value, nextBipolar (wrap));
            EXPECT_EQ (drawsBetween (previousSeed, seed), 2);
        }

        previousSeed = seed;
    }

    EXPECT_EQ (changes, 20);
}

TEST (LfoRandomShapes, SmoothRandomGlidesWithoutJumpsOntoEachDrawnTarget)
{
    Lfo lfo (Shape::smoothRandom, 20.0f);

    // A restart draws the held value, the glide's start and its first target, in that order.
    juce::Random replay (lfo.random.getSeed());
    const float held = nextBipolar (replay);
    const float start = nextBipolar (replay);
    float target = nextBipolar (replay);
    juce::ignoreUnused (held);

    float value = lfo.render();
    EXPECT_EQ (value, start);

    int cyclesChecked = 0;
    float largestStep = 0.0f;

    for (int i = 0; i < 3075; ++i)
    {
        const float before = value;
        const auto seed = lfo.random.getSeed();
        value = lfo.render();
        largestStep = juce::jmax (largestStep, std::abs (value - before));

        if (drawsBetween (seed, lfo.random.getSeed()) == 2)
        {
            // The last sub-block of a cycle has almost arrived at the cycle's target.
            EXPECT_NEAR (value, target, 1.0e-3f);
            juce::Random wrap (seed);
            wrap.nextFloat();
            target = nextBipolar (wrap);
            ++cyclesChecked;
        }
    }

    EXPECT_EQ (cyclesChecked, 20);
    EXPECT_LT (largestStep, 0.025f); // at most pi/2 x 2 / 150 per sub-block
}

TEST (LfoRandomShapes, RunThroughACountInAsThroughAnyOtherBars)
{
    // A count-in: playback starts one beat before the song's beat 0, with 1/16 cycles of a quarter
    // beat, so four cycles lie before beat 0 and four after it.
    // Each 16-sample block lasts 1/1500 beat at 120 BPM, so a cycle lasts 375 blocks.
    constexpr int blocksPerCycle = 375;

    for (const int wave : { (int) Shape::sampleAndHold, (int) Shape::smoothRandom })
    {
        SCOPED_TRACE (wave == Shape::sampleAndHold ? "Sample & Hold" : "Smooth Random");
        Lfo lfo (wave, 1.0f);
        lfo.settings.sync = true;
        lfo.settings.division = (int) lfoDivisionItem ("1/16");
        lfo.transport.isPlaying = lfo.transport.ppqValid = true;

        std::vector<float> values;
        for (int block = 0; block < 8 * blocksPerCycle; ++block)
        {
            lfo.transport.ppqPosition = (block - 4 * blocksPerCycle) / (4.0 * blocksPerCycle);
            values.push_back (lfo.render());
        }

        for (int cycle = 1; cycle < 8; ++cycle)
        {
            const auto boundary = (size_t) (cycle * blocksPerCycle);
            if (wave == Shape::sampleAndHold)
                EXPECT_NE (values[boundary], values[boundary - 1]) << "new value at cycle " << cycle - 4;
            else
                EXPECT_LT (std::abs (values[boundary] - values[boundary - 1]), 0.02f) << "glides on at cycle " << cycle - 4;
        }
    }
}

// An LFO no route takes is skipped on all but a block's last sub-block, by the cheap step while
// only its phase moves. Skipping must move it on exactly as rendering does (phase, fade-in, the
// locked cycle, restarts, Retrigger switched off and on again, and every shape's random draws), so
// the value taken at the end of each block is the same to the bit.
TEST (LfoSkip, MovesOnExactlyAsRendering)
{
    constexpr int blockLength = 512;

    for (int wave = 0; wave < 7; ++wave)
    {
        for (const bool synced : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "wave " << wave << (synced ? ", synced" : ", free"));
            Lfo rendered (wave, 9.0f), skipped (wave, 9.0f), skippedQuickly (wave, 9.0f);
            const auto all = { &rendered, &skipped, &skippedQuickly };

            for (auto* lfo : all)
            {
                lfo->settings.sync = synced;
                lfo->settings.division = (int) lfoDivisionItem ("1/16");
                lfo->settings.fadeSeconds = 0.2f;
                lfo->settings.retrigger = true;
                lfo->transport.isPlaying = lfo->transport.ppqValid = synced;
            }

            for (int block = 0; block < 40; ++block)
            {
                for (auto* lfo : all)
                    lfo->settings.retrigger = block < 20 || block >= 30;

                for (int start = 0; start < blockLength; start += Lfo::subBlock)
                {
                    const float value = rendered.render (start);

                    if (start + Lfo::subBlock < blockLength)
                    {
                        skipped.skip (start);
                        skippedQuickly.skipQuickly (start);
                    }
                    else
                    {
                        ASSERT_EQ (skipped.render (start), value) << "block " << block;
                        ASSERT_EQ (skippedQuickly.render (start), value) << "block " << block << ", quick steps";
                    }
                }

                for (auto* lfo : all)
                    lfo->transport.ppqPosition += blockLength / lfo->transport.sampleRate * lfo->transport.bpm / 60.0;
            }

            const int draws = rendered.random.nextInt();
            EXPECT_EQ (draws, skipped.random.nextInt()) << "as many random draws";
            EXPECT_EQ (draws, skippedQuickly.random.nextInt()) << "as many random draws, quick steps";
        }
    }
}
