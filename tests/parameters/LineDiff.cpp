/*
 * Compares two lists of lines and describes where they differ as short diff text for test
 * failures. A table of common subsequence lengths guides a walk through both lists, which gathers
 * unmatched lines into hunks, and these are then printed up to fixed limits.
 */
#include "LineDiff.h"

#include <vector>

namespace vellicor::test
{
namespace
{
constexpr int hunksShown = 4;
constexpr int linesShownPerSide = 6;

struct Hunk
{
    // Zero-based line indices; describeLineDifferences adds 1 when it prints them.
    int expectedStart = 0, actualStart = 0;
    juce::StringArray removed, added;
};

// Pairs the lines both texts share, by the longest common subsequence, and collects what lies
// between the pairs.
std::vector<Hunk> hunksBetween (const juce::StringArray& expected, const juce::StringArray& actual)
{
    const auto n = (size_t) expected.size(), m = (size_t) actual.size();
    // common[i][j] is the number of lines that can still be paired from i and j onwards. The extra
    // row and column stay 0 for an exhausted side, and filling runs backwards because each cell
    // reads its later neighbours.
    std::vector<std::vector<int>> common (n + 1, std::vector<int> (m + 1, 0));

    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = expected[(int) i] == actual[(int) j] ? common[i + 1][j + 1] + 1
                                                                : std::max (common[i + 1][j], common[i][j + 1]);

    std::vector<Hunk> hunks;
    bool inHunk = false;
    size_t i = 0, j = 0;

    while (i < n || j < m)
    {
        if (i < n && j < m && expected[(int) i] == actual[(int) j])
        {
            inHunk = false;
            ++i;
            ++j;
            continue;
        }

        if (! inHunk)
            hunks.push_back ({ (int) i, (int) j, {}, {} });

        inHunk = true;

        // On a tie the removal goes first. With A B C against A X C, B is removed, then X added,
        // in one hunk headed "-2,1 +2,1".
        if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1]))
            hunks.back().removed.add (expected[(int) i++]);
        else
            hunks.back().added.add (actual[(int) j++]);
    }

    return hunks;
}

void addLines (juce::String& text, const juce::StringArray& lines, const char* mark)
{
    for (int k = 0; k < juce::jmin (lines.size(), linesShownPerSide); ++k)
        text << mark << lines[k] << "\n";

    if (lines.size() > linesShownPerSide)
        text << mark << "... " << lines.size() - linesShownPerSide << " more lines\n";
}
} // namespace

juce::String describeLineDifferences (const juce::StringArray& expected, const juce::StringArray& actual)
{
    const auto hunks = hunksBetween (expected, actual);
    juce::String text;

    for (size_t h = 0; h < std::min (hunks.size(), (size_t) hunksShown); ++h)
    {
        const auto& hunk = hunks[h];
        text << "@@ -" << hunk.expectedStart + 1 << "," << hunk.removed.size() << " +" << hunk.actualStart + 1
             << "," << hunk.added.size() << " @@\n";
        addLines (text, hunk.removed, "-");
        addLines (text, hunk.added, "+");
    }

    if (hunks.size() > (size_t) hunksShown)
        text << "... " << hunks.size() - (size_t) hunksShown << " more places differ\n";

    return text;
}
} // namespace vellicor::test
