#include "dsp/ChordModeSharing.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace vellicor
{
namespace
{
// As many modes as the bits of the result.
constexpr int maxSharedModes = 32;

int groupOf (const int* notes, int numNotes, int note)
{
    const auto found = std::find (notes, notes + numNotes, note);
    return found == notes + numNotes ? -1 : (int) (found - notes);
}
} // namespace

std::uint32_t shareModes (ModeOwner* owners, int numOwners, int numModes, const int* notes, int numNotes) noexcept
{
    assert (numOwners <= maxSharedModes);
    numOwners = std::clamp (numOwners, 0, maxSharedModes);
    numModes = std::clamp (numModes, 0, numOwners);

    // The most recent notes, when there are more than modes.
    const int numGroups = std::min (numNotes, numModes);
    notes += numNotes - numGroups;

    if (numGroups <= 0)
        return 0;

    const std::array<ModeOwner, maxSharedModes> before = [&]
    {
        std::array<ModeOwner, maxSharedModes> copy {};
        std::copy (owners, owners + numOwners, copy.begin());
        return copy;
    }();

    // What each note owns now: a mode keeps its note only once per partial.
    std::array<int, maxSharedModes> owned {};
    std::array<std::uint32_t, maxSharedModes> partialsOwned {};
    std::array<int, maxSharedModes> groupOfMode {};

    for (int m = 0; m < numOwners; ++m)
    {
        const int g = m < numModes ? groupOf (notes, numGroups, owners[m].note) : -1;
        const int partial = owners[m].partial;
        const bool keeps = g >= 0 && partial >= 0 && partial < numModes && (partialsOwned[(size_t) g] & (1u << partial)) == 0;
        groupOfMode[(size_t) m] = keeps ? g : -1;

        if (keeps)
        {
            partialsOwned[(size_t) g] |= 1u << partial;
            ++owned[(size_t) g];
        }
    }

    // Group sizes: the modes left over by the even share go to the groups that own the most.
    std::array<int, maxSharedModes> size {};
    std::array<int, maxSharedModes> byOwned {};
    for (int g = 0; g < numGroups; ++g)
    {
        size[(size_t) g] = numModes / numGroups;
        byOwned[(size_t) g] = g;
    }

    // (std::stable_sort may allocate; the tie is broken by hand.)
    std::sort (byOwned.begin(), byOwned.begin() + numGroups, [&] (int a, int b)
               { return owned[(size_t) a] != owned[(size_t) b] ? owned[(size_t) a] > owned[(size_t) b] : a < b; });

    for (int i = 0; i < numModes % numGroups; ++i)
        ++size[(size_t) byOwned[(size_t) i]];

    // A group keeps the partials below its size; the modes above it are freed.
    for (int m = 0; m < numOwners; ++m)
    {
        const int g = groupOfMode[(size_t) m];

        if (g >= 0 && owners[m].partial >= size[(size_t) g])
        {
            partialsOwned[(size_t) g] &= ~(1u << owners[m].partial);
            groupOfMode[(size_t) m] = -1;
        }

        if (groupOfMode[(size_t) m] < 0)
            owners[m] = {};
    }

    // The freed modes, lowest first, take each group's missing partials, lowest group and partial
    // first.
    int freeMode = 0;
    for (int g = 0; g < numGroups; ++g)
    {
        for (int partial = 0; partial < size[(size_t) g]; ++partial)
        {
            if ((partialsOwned[(size_t) g] & (1u << partial)) != 0)
                continue;

            while (groupOfMode[(size_t) freeMode] >= 0)
                ++freeMode;

            owners[freeMode] = { notes[g], partial };
            groupOfMode[(size_t) freeMode] = g;
        }
    }

    std::uint32_t changed = 0;
    for (int m = 0; m < numOwners; ++m)
        if (owners[m].note != before[(size_t) m].note || owners[m].partial != before[(size_t) m].partial)
            changed |= 1u << m;

    return changed;
}
} // namespace vellicor
