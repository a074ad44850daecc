/*
 * Plays sequences of held notes through shareModes and compares the bank after each step with a
 * readable picture of it. A sequence keeps one owners array throughout, so each step starts from
 * the sharing the previous one left, and the order of steps is part of the expectation. The two
 * describe overloads turn the owners and the returned bit mask into the strings the table is
 * written in.
 */
#include "dsp/ChordModeSharing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Sharing a bank's eight modes among the notes of a chord, step by step as notes come and go:
// who owns each mode afterwards ("note:partial", "-" for nobody) and which modes changed hands.
namespace
{
using vellicor::ModeOwner;

constexpr int bankSize = 8;

struct Step
{
    // Ordered from oldest to most recent: with nine notes for eight modes, the first in the list,
    // 50, is the one left out.
    std::vector<int> notes;
    int numModes;
    const char* owners;
    const char* moved; // 'x' for every mode that changed
};

struct Sharing
{
    const char* name;
    std::vector<Step> steps;
};

std::string describe (const ModeOwner* owners)
{
    std::string text;
    // Covers the whole bank rather than numModes, so modes above the count show up as "-" and
    // stale owners there would fail the test.
    for (int m = 0; m < bankSize; ++m)
    {
        text += m > 0 ? " " : "";
        text += owners[m].note == ModeOwner::noNote ? "-" : std::to_string (owners[m].note) + ":" + std::to_string (owners[m].partial);
    }
    return text;
}

std::string describe (std::uint32_t moved)
{
    std::string text;
    // Bit m stands for mode m and mode 0 is written first, so the marks line up with the owners
    // string from left to right.
    for (int m = 0; m < bankSize; ++m)
        text += (moved & (1u << m)) != 0 ? 'x' : '.';
    return text;
}
} // namespace

TEST (ChordModeSharing, GivesEveryNoteAGroupAndMovesOnlyTheModesThatMust)
{
    // In the one-by-one case, 57 and 61 hold four modes each when 64 arrives. Eight modes among
    // three notes make groups of 3, 3 and 2, so each older note gives up its partial 3, modes 3
    // and 7, which become 64:0 and 64:1.
    const Sharing sharings[] {
        { "a triad from nothing: the spare modes go to the lower notes",
          { { { 57, 61, 64 }, 8, "57:0 57:1 57:2 61:0 61:1 61:2 64:0 64:1", "xxxxxxxx" } } },
        { "the spare modes stay with the notes that own the most, not with the lowest notes",
          { { { 64 }, 8, "64:0 64:1 64:2 64:3 64:4 64:5 64:6 64:7", "xxxxxxxx" },
            { { 57, 61, 64 }, 8, "64:0 64:1 64:2 57:0 57:1 57:2 61:0 61:1", "...xxxxx" } } },
        { "notes added one by one take the top partials of the groups that shrink",
          { { { 57 }, 8, "57:0 57:1 57:2 57:3 57:4 57:5 57:6 57:7", "xxxxxxxx" },
            { { 57, 61 }, 8, "57:0 57:1 57:2 57:3 61:0 61:1 61:2 61:3", "....xxxx" },
            { { 57, 61, 64 }, 8, "57:0 57:1 57:2 64:0 61:0 61:1 61:2 64:1", "...x...x" } } },
        { "a released note's modes go to the missing partials of the others",
          { { { 57, 61, 64 }, 8, "57:0 57:1 57:2 61:0 61:1 61:2 64:0 64:1", "xxxxxxxx" },
            { { 57, 64 }, 8, "57:0 57:1 57:2 57:3 64:2 64:3 64:0 64:1", "...xxx.." } } },
        { "the same chord again changes nothing",
          { { { 57, 61, 64 }, 8, "57:0 57:1 57:2 61:0 61:1 61:2 64:0 64:1", "xxxxxxxx" },
            { { 57, 61, 64 }, 8, "57:0 57:1 57:2 61:0 61:1 61:2 64:0 64:1", "........" } } },
        { "a voicing moved by one note moves only that note's group",
          { { { 57, 61, 64 }, 8, "57:0 57:1 57:2 61:0 61:1 61:2 64:0 64:1", "xxxxxxxx" },
            { { 57, 61, 66 }, 8, "57:0 57:1 57:2 61:0 61:1 61:2 66:0 66:1", "......xx" } } },
        { "more notes than modes: the most recent ones, a mode each",
          { { { 50, 52, 53, 55, 57, 59, 60, 62, 64 }, 8, "52:0 53:0 55:0 57:0 59:0 60:0 62:0 64:0", "xxxxxxxx" } } },
        { "fewer modes: the modes above the count belong to nobody",
          { { { 57, 61 }, 8, "57:0 57:1 57:2 57:3 61:0 61:1 61:2 61:3", "xxxxxxxx" },
            { { 57, 61 }, 4, "57:0 57:1 61:0 61:1 - - - -", "..xxxxxx" },
            { { 57, 61 }, 6, "57:0 57:1 61:0 61:1 57:2 61:2 - -", "....xx.." } } },
        { "no notes leave the bank as it was",
          { { { 57 }, 4, "57:0 57:1 57:2 57:3 - - - -", "xxxx...." },
            { {}, 4, "57:0 57:1 57:2 57:3 - - - -", "........" } } },
    };

    for (const auto& sharing : sharings)
    {
        SCOPED_TRACE (sharing.name);
        // Declared per sequence, so each begins with modes nobody owns; the last sequence relies
        // on this for the four modes above its count.
        ModeOwner owners[bankSize];

        for (size_t s = 0; s < sharing.steps.size(); ++s)
        {
            SCOPED_TRACE ("step " + std::to_string (s + 1));
            const auto& step = sharing.steps[s];
            const auto moved = vellicor::shareModes (owners, bankSize, step.numModes, step.notes.data(), (int) step.notes.size());

            // A failed expectation does not stop the sequence, so a wrong sharing carries on and
            // can make later steps fail too; look at the first failing step.
            EXPECT_EQ (describe (owners), step.owners);
            EXPECT_EQ (describe (moved), step.moved);
        }
    }
}
