#pragma once

#include <cstdint>

namespace vellicor
{
// Who plays one mode of a bank shared among the notes of a chord.
struct ModeOwner
{
    static constexpr int noNote = -1;

    int note = noNote; // the owning note's MIDI number
    int partial = 0;   // its place in the note's group: 0 is the fundamental, 1 the next partial up
};

// Shares the first numModes of a bank's modes among the notes of a chord (distinct MIDI note
// numbers; when there are more than numModes, the last numModes of them). Every note owns a
// group of numModes / numNotes modes, and the modes left over go to the notes that already own
// the most (the lower note first when they own as many), so that each group holds the partials
// 0, 1, 2, ... up to its size.
//
// The sharing is stable: a mode keeps its note and partial whenever it can, so a note that comes
// or goes moves only the modes that must change hands: a group that shrinks gives up its highest
// partials, a group that grows or a new note takes the freed modes for its missing partials from
// the bottom up. Modes from numModes up to numOwners belong to no note. Without notes nothing
// changes. Returns a bit per mode (bit m for owners[m]) whose note or partial changed.
std::uint32_t shareModes (ModeOwner* owners, int numOwners, int numModes, const int* notes, int numNotes) noexcept;
} // namespace vellicor
