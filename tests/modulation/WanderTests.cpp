#include "ModulationRig.h"

#include "modulation/WanderGenerator.h"

#include <gtest/gtest.h>

using namespace vellicor::test;

namespace
{
constexpr int subBlock = VellicorAudioProcessor::subBlockSize;

// One Wander walk on its own: its state and a random source of its own, so every value it draws
// is one of its steps.
struct Walk : vellicor::WanderSettings
{
    // A bipolar walk at 1 Hz and full Feel that reaches each target at once.
    explicit Walk (double rate = 48000.0) : sampleRate (rate)
    {
        rateHz = 1.0f;
        feel = 1.0f;
        smooth = 0.0f;
        unipolar = false;
        retrigger = false;
    }

    float render (int numSamples = subBlock)
    {
        vellicor::advanceWanderWalk (state, *this, numSamples, sampleRate, false, random);
        return vellicor::wanderOutput (state, *this);
    }

    // Renders `count` sub-blocks and returns the number of steps taken (one random value each).
    int stepsDuring (int count)
    {
        const auto before = random.getSeed();
        for (int i = 0; i < count; ++i)
            render();
        return drawsBetween (before, random.getSeed());
    }

    // The target the next step would reach from `from`, replaying the walk's random source.
    float nextTarget (float from) const
    {
        juce::Random replay (random.getSeed());
        return juce::jlimit (-1.0f, 1.0f, from + nextBipolar (replay) * feel * 1.5f);
    }

    double sampleRate;
    vellicor::WanderState state;
    juce::Random random { 1234 };
};
} // namespace

// A step is due when the countdown of samples per step runs out; the first call after
// prepareToPlay finds it at 0 and steps at once. Step k + 1 therefore falls in the call that
// completes k steps' worth of samples.
TEST (WanderStepping, StepsAtOnceThenOncePerPeriod)
{
    struct Case
    {
        double sampleRate;
        float rateHz;
        int secondStepCall;
        int thirdStepCall;
    };
    const Case cases[] = {
        { 48000.0, 1.0f, 3000, 6000 }, // 48000 samples per step, 16 per call
        { 48000.0, 160.0f, 19, 38 },   // 300 samples per step
        { 44100.0, 250.0f, 12, 23 },   // the fastest rate: 176.4 samples per step
        { 48000.0, 1000.0f, 12, 24 },  // above the limit: stepped at 250 Hz (192 samples)
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rateHz << " Hz at " << c.sampleRate);
        Walk walk (c.sampleRate);
        walk.rateHz = c.rateHz;

        EXPECT_EQ (walk.stepsDuring (1), 1);
        EXPECT_EQ (walk.stepsDuring (c.secondStepCall - 2), 0);
        EXPECT_EQ (walk.stepsDuring (1), 1);
        EXPECT_EQ (walk.stepsDuring (c.thirdStepCall - c.secondStepCall - 1), 0);
        EXPECT_EQ (walk.stepsDuring (1), 1);
    }
}

TEST (WanderStepping, TakesSeveralStepsInOneCallWhenTheRateIsHighEnough)
{
    Walk walk (2000.0);
    walk.rateHz = 250.0f; // 8 samples per step at 2 kHz

    // The first call also takes the step that was due at once.
    EXPECT_EQ (walk.stepsDuring (1), 3);
    EXPECT_EQ (walk.stepsDuring (10), 20);
}

// The caller resolves a synced period from the host tempo; measured through the audio path with
// every other generator kept from drawing.
TEST (WanderStepping, SyncedPeriodFollowsTheHostTempo)
{
    struct Case
    {
        const char* period;
        double bpm;
        int secondStepCall;
    };
    const Case cases[] = {
        { "1/64T", 400.0, 19 },     // 160 Hz: 300 samples per step
        { "2 bars", 120.0, 12000 }, // 0.25 Hz: one step every 4 s
        { "1/4", 10.0, 9000 },      // tempo read as 20 BPM: 3 s per step
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.period << " at " << c.bpm << " BPM");
        ModulationRig rig;
        rig.quietGeneratorsExcept (-1, 0);
        rig.setWander (0, "Sync", 1.0f);
        rig.setWander (0, "Division", wanderPeriodItem (c.period));
        rig.setTransport (false, {}, c.bpm);

        rig.runBlock();
        EXPECT_EQ (rig.drawsDuring (c.secondStepCall - 2), 0);
        EXPECT_EQ (rig.drawsDuring (1), 1);
    }
}

TEST (WanderWalk, StepsByFeelAndGlidesWithTheSmoothTimeConstant)
{
    struct Case
    {
        float feel;
        float smooth;
    };
    const Case cases[] = { { 1.0f, 0.0f }, { 1.0f, 0.8f }, { 0.3f, 1.0f }, { 0.0f, 0.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "feel " << c.feel << " smooth " << c.smooth);
        Walk walk;
        walk.feel = c.feel;
        walk.smooth = c.smooth;

        const float target = walk.nextTarget (0.0f);
        const double timeConstant = 2.5 * c.smooth * c.smooth + 0.001;
        const double a = std::exp (-subBlock / (timeConstant * 48000.0));

        EXPECT_NEAR (walk.render(), target * (1.0 - a), 1.0e-6);
        EXPECT_NEAR (walk.render(), target * (1.0 - a * a), 1.0e-6);
        EXPECT_FLOAT_EQ (walk.state.target, target);
    }
}

TEST (WanderWalk, SmoothZeroSettlesOnTheTargetWithinAFewSubBlocks)
{
    Walk walk;
    const float target = walk.nextTarget (0.0f);

    // A 1 ms time constant is 3 sub-blocks at 48 kHz.
    for (int i = 0; i < 9; ++i)
        walk.render();

    EXPECT_NEAR (walk.render(), target, 0.05f * std::abs (target));

    for (int i = 0; i < 50; ++i)
        walk.render();

    EXPECT_NEAR (walk.render(), target, 1.0e-6f);
}

// With Smooth 0 the walk sits on its target after 60 calls, so the output mapping can be checked
// against the known target value.
TEST (WanderOutput, RangeUnipolarAndOffsetShapeTheSettledValue)
{
    struct Case
    {
        bool unipolar;
        float range;
        float offset;
        float (*expected) (float target);
    };
    const Case cases[] = {
        { false, 1.0f, 0.0f, [] (float t)
          { return t; } },
        { false, 0.0f, 0.3f, [] (float)
          { return 0.3f; } }, // Range 0: only the offset
        { true, 0.0f, -1.0f, [] (float)
          { return 0.0f; } }, // clamped at the bottom
        { true, 1.0f, 0.0f, [] (float t)
          { return (t + 1.0f) / 2.0f; } },
        { true, 0.5f, 0.2f, [] (float t)
          { return juce::jlimit (0.0f, 1.0f, (t + 1.0f) / 4.0f + 0.2f); } },
        { false, 0.5f, 0.8f, [] (float t)
          { return juce::jlimit (-1.0f, 1.0f, t * 0.5f + 0.8f); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "unipolar " << c.unipolar << " range " << c.range << " offset " << c.offset);
        Walk walk;
        walk.unipolar = c.unipolar;
        walk.range = c.range;
        walk.offset = c.offset;
        const float target = walk.nextTarget (0.0f);

        float out = 0.0f;
        for (int i = 0; i < 60; ++i)
            out = walk.render();

        EXPECT_NEAR (out, c.expected (target), 1.0e-5f);
    }
}

TEST (WanderRetrigger, RecentresTheWalkOnceWhenSwitchedOn)
{
    Walk walk;
    walk.rateHz = 160.0f;

    for (int i = 0; i < 200; ++i)
        walk.render();

    ASSERT_NE (walk.state.target, 0.0f);

    // The restart recentres the walk and takes its next step at once, from the centre.
    walk.retrigger = true;
    const float fromCentre = walk.nextTarget (0.0f);
    EXPECT_EQ (walk.stepsDuring (1), 1);
    EXPECT_FLOAT_EQ (walk.state.target, fromCentre);

    // Staying on does not restart again.
    EXPECT_EQ (walk.stepsDuring (17), 0);
}

TEST (WanderRetrigger, RestartsAtTheCentreOnATransportStart)
{
    ModulationRig rig;
    rig.quietGeneratorsExcept (-1, 0);
    rig.setWander (0, "Feel", 0.0f); // the walk then stays wherever it is restarted
    rig.setWander (0, "Smooth", 0.0f);
    rig.setWander (0, "Unipolar", 1.0f);
    rig.setWander (0, "Range", 60.0f);
    rig.setWander (0, "Offset", 10.0f);

    // Away from the centre first.
    rig.processor.modulation.wanderStates[0].value = rig.processor.modulation.wanderStates[0].target = 0.8f;
    rig.processor.modulation.wanderStates[0].lastRetrigger = true;
    rig.processor.modulation.wanderStates[0].countdown = 1.0e6;
    rig.runBlock();
    EXPECT_NEAR (rig.source (4), 0.9f * 0.6f + 0.1f, 1.0e-6f);

    rig.setTransport (true, 0.0);
    rig.runBlock();
    EXPECT_NEAR (rig.source (4), 0.5f * 0.6f + 0.1f, 1.0e-6f); // centre: range / 2 + offset

    rig.setWander (0, "Retrigger", 0.0f);
    rig.processor.modulation.wanderStates[0].value = rig.processor.modulation.wanderStates[0].target = 0.8f;
    rig.setTransport (false, 0.0);
    rig.runBlock();
    rig.setTransport (true, 0.0);
    rig.runBlock();
    EXPECT_NEAR (rig.source (4), 0.9f * 0.6f + 0.1f, 1.0e-6f);
}
