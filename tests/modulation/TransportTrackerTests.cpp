/*
 * Feeds the transport tracker one simulated host report per block and checks what it derives: play
 * state, clamped tempo, beat position, the position predicted for the next block and whether
 * generators must restart. The fixture prepares a new tracker for each test, and the play head is
 * set before each read. State carries over from read to read, so the order of reports inside a
 * test matters.
 */
#include "modulation/TransportTracker.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

// The transport as the generators follow it. Every block lasts 24000 samples at 48 kHz, exactly
// one beat at 120 BPM, so every predicted position is an exact number.
namespace
{
constexpr double transportRate = 48000.0;
constexpr int oneBeatAt120 = 24000;

struct TransportTracking : ::testing::Test
{
    TransportTracking()
    {
        tracker.prepare (transportRate);
    }

    // Stands for one audio block: sets what the host says, then lets the tracker read it. An empty
    // position or tempo means that the host reports none.
    void report (bool playing, juce::Optional<double> ppq, juce::Optional<double> tempo = 120.0)
    {
        playHead.setTransport (playing, ppq, tempo);
        tracker.read (&playHead, oneBeatAt120);
    }

    vellicor::test::FakePlayHead playHead;
    vellicor::TransportTracker tracker;
};
} // namespace

TEST_F (TransportTracking, StartOfPlaybackRequestsOneRestart)
{
    report (false, 0.0);
    EXPECT_FALSE (tracker.retriggerPending);
    EXPECT_FALSE (tracker.isPlaying);

    report (true, 0.0);
    EXPECT_TRUE (tracker.retriggerPending);
    EXPECT_TRUE (tracker.isPlaying);
    EXPECT_FALSE (tracker.wasPlaying);

    // The restart request lasts for one read only. Position 1.0 is also exactly what the previous
    // read predicted, so this counts neither as a start nor as a jump.
    report (true, 1.0);
    EXPECT_FALSE (tracker.retriggerPending) << "continuing playback is no new start";
    EXPECT_TRUE (tracker.wasPlaying);

    report (false, 2.0);
    EXPECT_FALSE (tracker.retriggerPending);
    report (true, 2.0);
    EXPECT_TRUE (tracker.retriggerPending) << "every start after a stop restarts";
}

TEST_F (TransportTracking, PredictsThePositionOfTheNextBlockWhilePlaying)
{
    report (true, 4.0);
    EXPECT_TRUE (tracker.ppqValid);
    EXPECT_DOUBLE_EQ (tracker.ppqPosition, 4.0);
    EXPECT_DOUBLE_EQ (tracker.expectedPpq, 5.0);

    // At 60 BPM the same 24000 samples last half a beat, so the prediction is 5.0 + 0.5.
    report (true, 5.0, 60.0);
    EXPECT_DOUBLE_EQ (tracker.expectedPpq, 5.5);

    report (false, 5.5);
    EXPECT_TRUE (tracker.ppqValid);
    EXPECT_TRUE (std::isnan (tracker.expectedPpq)) << "no prediction while stopped";

    report (true, {});
    EXPECT_FALSE (tracker.ppqValid);
    EXPECT_TRUE (std::isnan (tracker.expectedPpq)) << "no prediction without a position";
    EXPECT_DOUBLE_EQ (tracker.ppqPosition, 5.5) << "the last known position is kept";
}

TEST_F (TransportTracking, JumpOfMoreThanAnEighthBeatFromThePredictionRestarts)
{
    struct Case
    {
        double offset;
        bool restarts;
    };
    // The limit itself is still tolerated: 10.125 against a prediction of 10.0 carries on, 10.126
    // restarts. An eighth has an exact binary form, so the boundary cases do not depend on
    // rounding.
    const Case cases[] { { 0.0, false }, { 0.125, false }, { -0.125, false }, { 0.126, true },
                         { -0.126, true }, { -4.0, true }, { 16.0, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.offset);
        // Stopping first gives every case the same start. Playing from 8.0 requests a restart of
        // its own, so the report at 9.0 is needed to clear it before the jump is tried.
        report (false, 0.0);
        report (true, 8.0);
        report (true, 9.0);
        ASSERT_FALSE (tracker.retriggerPending);
        ASSERT_DOUBLE_EQ (tracker.expectedPpq, 10.0);

        report (true, 10.0 + c.offset);
        EXPECT_EQ (tracker.retriggerPending, c.restarts);
    }
}

TEST_F (TransportTracking, JumpWhileStoppedOrAfterAStopIsNoRestart)
{
    report (true, 8.0);
    report (false, 9.0);
    report (false, 40.0);
    EXPECT_FALSE (tracker.retriggerPending);
}

TEST_F (TransportTracking, TempoIsClampedTo20To400Bpm)
{
    struct Case
    {
        double reported, used;
    };
    // A reported tempo of 0 is a value like any other and is raised to 20, whereas a missing tempo
    // leaves the last one in place.
    const Case cases[] { { 10.0, 20.0 }, { 19.5, 20.0 }, { 20.0, 20.0 }, { 97.25, 97.25 },
                         { 400.0, 400.0 }, { 500.0, 400.0 }, { 0.0, 20.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reported);
        report (false, 0.0, c.reported);
        EXPECT_DOUBLE_EQ (tracker.bpm, c.used);
    }
}

TEST_F (TransportTracking, MissingTempoPositionOrPlayHeadKeepsTheLastKnownValues)
{
    report (true, 3.0, 90.0);

    report (true, 4.0, {});
    EXPECT_DOUBLE_EQ (tracker.bpm, 90.0) << "a position without tempo keeps the tempo";

    playHead.hasPosition = false;
    tracker.read (&playHead, oneBeatAt120);
    EXPECT_DOUBLE_EQ (tracker.bpm, 90.0);
    EXPECT_TRUE (tracker.isPlaying) << "without a position the play state is kept";
    EXPECT_DOUBLE_EQ (tracker.ppqPosition, 4.0);
    EXPECT_FALSE (tracker.ppqValid);
    EXPECT_TRUE (std::isnan (tracker.expectedPpq));
    EXPECT_FALSE (tracker.retriggerPending);

    // No play head at all is treated like one without a position: tempo and play state stay, and
    // nothing restarts.
    tracker.read (nullptr, oneBeatAt120);
    EXPECT_DOUBLE_EQ (tracker.bpm, 90.0);
    EXPECT_TRUE (tracker.isPlaying);
    EXPECT_FALSE (tracker.retriggerPending);
}
