/*
 * Feeds MIDI messages to a KeyTracker, moves its time on by sample counts at 48 kHz and checks the
 * frequency, the gliding note and the chord it then reports. Table cases each get a fresh tracker,
 * so no held note or pitch carries over from one to the next. In every test the settings come
 * first, then messages and advances in playing order, since glides and the chord depend on the
 * time between messages.
 */
#include "modulation/KeyTracker.h"

#include "support/MidiNotes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace vellicor::test;
using juce::MidiMessage;

// The messages are handled back to back with no time between them, and one advance follows the
// last.
struct Sequence
{
    const char* name;
    std::vector<MidiMessage> messages;
    float transpose;
    float expectedNote; // NaN: no pitch yet
};

// The wheel value has 14 bits: 0 is fully down, 8192 the centre and 16383 fully up.
MidiMessage bend (int value) { return MidiMessage::pitchWheel (1, value); }

// NaN compares unequal even to itself, so the test has to look for it with std::isnan.
constexpr float none = std::numeric_limits<float>::quiet_NaN();
} // namespace

// Last-note priority with a return to the note held before, pitch bend at both ends of a
// two-semitone range, and transpose; no glide.
TEST (KeyTracker, FollowsTheMostRecentHeldNote)
{
    // Expected notes are the followed note plus transpose plus bend: 81 - 24 + 2 = 59 for the
    // transposed bend. In the repeated-note case the second 60 moves the held one up instead of
    // adding a copy, so a single release uncovers 64.
    const Sequence sequences[] {
        { "nothing played", {}, 0.0f, none },
        { "one note", { on (69) }, 0.0f, 69.0f },
        { "a released note keeps its pitch", { on (57), off (57) }, 0.0f, 57.0f },
        { "legato overlap", { on (60), on (64) }, 0.0f, 64.0f },
        { "release returns to the previous note", { on (60), on (64), on (67), off (67) }, 0.0f, 64.0f },
        { "releasing a note underneath changes nothing", { on (60), on (64), off (60) }, 0.0f, 64.0f },
        { "after both are released the last stays", { on (60), on (64), off (60), off (64) }, 0.0f, 64.0f },
        { "a repeated note moves to the top", { on (60), on (64), on (60), off (60) }, 0.0f, 64.0f },
        { "velocity 0 releases", { on (60), on (64), MidiMessage::noteOn (1, 64, (juce::uint8) 0) }, 0.0f, 60.0f },
        { "any channel", { on (60), MidiMessage::noteOn (16, 72, (juce::uint8) 90) }, 0.0f, 72.0f },
        { "bend up to the end", { on (69), bend (16383) }, 0.0f, 71.0f },
        { "bend down to the end", { on (69), bend (0) }, 0.0f, 67.0f },
        { "bend centred", { on (69), bend (16383), bend (8192) }, 0.0f, 69.0f },
        { "bend before the note", { bend (0), on (69) }, 0.0f, 67.0f },
        { "transpose", { on (57) }, 12.0f, 69.0f },
        { "transpose down with bend", { on (81), bend (16383) }, -24.0f, 59.0f },
        { "all notes off keeps the pitch and empties the stack",
          { on (60), on (64), MidiMessage::allNotesOff (1), on (67), off (67) }, 0.0f, 67.0f },
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE (sequence.name);
        vellicor::KeyTracker tracker;
        // A glide time of 0 makes the pitch jump, so the single advance below is enough to settle
        // it.
        tracker.setSettings (48000.0, 0.0f, 2.0f, sequence.transpose);

        for (const auto& message : sequence.messages)
            tracker.handle (message);

        tracker.advance (16);
        const auto hz = tracker.frequencyHz();

        if (std::isnan (sequence.expectedNote))
        {
            EXPECT_FALSE (hz.has_value());
            continue;
        }

        ASSERT_TRUE (hz.has_value());
        // The tolerance is relative, 0.1 % or under 2 cents, so it is equally strict for low and
        // high notes and far below a semitone's 6 %.
        EXPECT_NEAR (*hz, noteHz (sequence.expectedNote), 1.0e-3f * *hz);
    }
}

// A glide covers any interval in the glide time, linearly in pitch, and starts from wherever
// the previous glide had got to.
TEST (KeyTracker, GlidesToANewNoteOverTheGlideTime)
{
    vellicor::KeyTracker tracker;
    tracker.setSettings (48000.0, 0.1f, 2.0f, 0.0f); // 4800 samples

    tracker.handle (on (60));
    tracker.advance (16);
    EXPECT_FLOAT_EQ (*tracker.glidingNote(), 60.0f) << "the first note has nothing to glide from";

    tracker.handle (on (72));
    // Half of the 4800 samples covers half of the 12 semitones: 60 + 6 = 66.
    tracker.advance (2400);
    EXPECT_NEAR (*tracker.glidingNote(), 66.0f, 1.0e-3f);
    // This makes 4784 samples, one step of 16 short of the end, so the pitch must still be just
    // under 72. The next advance completes the glide.
    tracker.advance (2384);
    EXPECT_LT (*tracker.glidingNote(), 72.0f);
    tracker.advance (16);
    EXPECT_FLOAT_EQ (*tracker.glidingNote(), 72.0f);
    EXPECT_NEAR (*tracker.frequencyHz(), noteHz (72.0f), 1.0e-3f);

    // Halfway back down to 60, a new note 62 turns the glide round: 66 to 62 again in 4800 samples.
    tracker.handle (off (72));
    // With 72 released the tracker returns to 60, which is still held, and half a glide from 72
    // leads to 66.
    tracker.advance (2400);
    tracker.handle (on (62));
    // The 4 semitones from 66 to 62 get the full glide time again, so half of it gives 66 - 2 =
    // 64.
    tracker.advance (2400);
    EXPECT_NEAR (*tracker.glidingNote(), 64.0f, 1.0e-3f);
    tracker.advance (2400);
    EXPECT_FLOAT_EQ (*tracker.glidingNote(), 62.0f);

    // Unlike releasing every note, a reset forgets the pitch too.
    tracker.reset();
    EXPECT_FALSE (tracker.frequencyHz().has_value());
}

// "Lowest" and "Highest" follow the lowest or highest held note through presses and releases;
// with every note up the last pitch stays, as with "Last".
TEST (KeyTracker, FollowsTheHeldNoteItsPriorityPicks)
{
    using vellicor::KeyPriority;

    struct PriorityCase
    {
        const char* name;
        KeyPriority priority;
        std::vector<MidiMessage> messages;
        float expectedNote;
    };

    // In the case with all notes released, letting go of 67 first moves the pitch to 60, and that
    // stays: the last note followed counts, not the highest one played.
    const PriorityCase cases[] {
        { "lowest of three", KeyPriority::lowest, { on (64), on (60), on (67) }, 60.0f },
        { "highest of three", KeyPriority::highest, { on (64), on (67), on (60) }, 67.0f },
        { "lowest released: the next lowest", KeyPriority::lowest, { on (64), on (60), on (67), off (60) }, 64.0f },
        { "highest released: the next highest", KeyPriority::highest, { on (64), on (60), on (67), off (67) }, 64.0f },
        { "a higher note under lowest changes nothing", KeyPriority::lowest, { on (60), on (72) }, 60.0f },
        { "all released: the last followed pitch stays", KeyPriority::highest, { on (60), on (67), off (67), off (60) }, 60.0f },
        { "last, for comparison", KeyPriority::last, { on (64), on (60), on (67), off (67) }, 60.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vellicor::KeyTracker tracker;
        tracker.setSettings (48000.0, 0.0f, 2.0f, 0.0f, c.priority);

        for (const auto& message : c.messages)
            tracker.handle (message);

        tracker.advance (16);
        ASSERT_TRUE (tracker.glidingNote().has_value());
        EXPECT_EQ (*tracker.glidingNote(), c.expectedNote);
    }

    // A priority chosen while notes are held picks its note at once.
    vellicor::KeyTracker tracker;
    tracker.setSettings (48000.0, 0.0f, 2.0f, 0.0f, KeyPriority::last);
    for (const auto& message : { on (60), on (72), on (65) })
        tracker.handle (message);
    // Changing the settings must keep the held notes. "Last" followed 65 until here; 72 is read
    // below without an advance, so the switch cannot depend on time passing.
    tracker.setSettings (48000.0, 0.0f, 2.0f, 0.0f, KeyPriority::highest);
    EXPECT_EQ (*tracker.glidingNote(), 72.0f);
}

// The chord: the held notes lowest first, the most recent ones when more are held than asked for;
// a released note leaves it only after the gathering time, and once every note is up the chord
// they made stays.
TEST (KeyTracker, KeepsTheChordOfTheHeldNotes)
{
    // Rounded up to whole samples, so waiting this long never falls short of the gathering time.
    const int gathering = (int) std::ceil (vellicor::KeyTracker::releaseGatheringSeconds * 48000.0);

    struct Event
    {
        MidiMessage message;
        // Time that passes before the next message; 0 puts both at the same instant.
        int samplesAfter;
    };

    struct ChordCase
    {
        const char* name;
        std::vector<Event> events;
        int maxNotes;
        std::vector<int> expected;
    };

    // The fixed waits rely on 480 samples being shorter than the gathering time and 4800 being
    // longer, so a change to releaseGatheringSeconds may call for new ones. When 66 is pressed 16
    // samples after 57 is released, 57 drops out at once, leaving 61 and 66.
    const ChordCase cases[] {
        { "nothing played", {}, 8, {} },
        { "a triad, lowest first", { { on (64), 0 }, { on (57), 0 }, { on (61), 16 } }, 8, { 57, 61, 64 } },
        { "the most recent when more are held",
          { { on (50), 0 }, { on (52), 0 }, { on (53), 0 }, { on (55), 0 }, { on (57), 16 } }, 3, { 53, 55, 57 } },
        { "a released note leaves after the gathering time",
          { { on (57), 0 }, { on (61), 0 }, { on (64), 16 }, { off (61), gathering } }, 8, { 57, 64 } },
        { "but not before", { { on (57), 0 }, { on (61), 0 }, { on (64), 16 }, { off (61), gathering - 16 } }, 8, { 57, 61, 64 } },
        { "a chord let go of note by note stays whole",
          { { on (57), 0 }, { on (61), 0 }, { on (64), 16 }, { off (64), 480 }, { off (57), 480 }, { off (61), 4800 } }, 8, { 57, 61, 64 } },
        { "released together it stays too",
          { { on (57), 0 }, { on (61), 16 }, { off (57), 0 }, { off (61), 4800 } }, 8, { 57, 61 } },
        { "a note released long before the rest has left",
          { { on (57), 0 }, { on (61), 0 }, { on (64), 16 }, { off (64), 4800 }, { off (57), 0 }, { off (61), 4800 } }, 8, { 57, 61 } },
        { "a new note after the release starts a new chord",
          { { on (57), 0 }, { on (61), 16 }, { off (57), 0 }, { off (61), 480 }, { on (62), 16 } }, 8, { 62 } },
        { "a note pressed while a release gathers ends the gathering",
          { { on (57), 0 }, { on (61), 16 }, { off (57), 16 }, { on (66), 16 } }, 8, { 61, 66 } },
        { "all notes off keeps the chord", { { on (57), 0 }, { on (61), 16 }, { MidiMessage::allNotesOff (1), 4800 } }, 8, { 57, 61 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vellicor::KeyTracker tracker;
        tracker.setSettings (48000.0, 0.0f, 2.0f, 0.0f);

        for (const auto& event : c.events)
        {
            tracker.handle (event.message);
            // Time moves in steps of 16 samples with the last one cut short, so exactly
            // samplesAfter samples pass even when the gathering time is no multiple of 16. A wait
            // of 0 advances nothing.
            for (int done = 0; done < event.samplesAfter; done += 16)
                tracker.advance (juce::jmin (16, event.samplesAfter - done));
        }

        // Eight slots match the largest maxNotes in the table. Only the first count entries are
        // compared, which checks number, order and notes together.
        int notes[8] {};
        const int count = tracker.chordNotes (notes, c.maxNotes);
        EXPECT_EQ (std::vector<int> (notes, notes + count), c.expected);
    }

    vellicor::KeyTracker tracker;
    tracker.setSettings (48000.0, 0.0f, 12.0f, -12.0f);
    tracker.handle (on (60));
    tracker.handle (bend (16383));
    // 60 - 12 + 12 = 60: the wheel's top value has to give the whole 12-semitone range, although
    // it lies only 8191 steps above the centre against 8192 below.
    EXPECT_FLOAT_EQ (tracker.playedPitch (60.0f), 60.0f) << "transpose and bend reach every note";
    tracker.reset();
    int notes[8] {};
    // Note 60 was never released, so an empty chord shows that the reset drops held notes as well.
    EXPECT_EQ (tracker.chordNotes (notes, 8), 0);
}
