/*
 * Computes where the parts of the editor go, from sizes and a few mode values alone. Most
 * functions cut strips off a shrinking rectangle, so the order of the removeFrom calls is the
 * order on screen, and a strip never gets more than is left. mainPage returns editor coordinates
 * by shifting the result of mainPageArea; the card, panel and matrix functions count from the
 * corner of their own card, panel or page. Where a width does not divide evenly, the last part
 * usually takes the remainder.
 */
#include "editor/layout/EditorGeometry.h"

namespace vellicor::geometry
{
namespace
{
// A square button centred in a slot taken from the bar.
Rect iconButtonIn (Rect slot) { return slot.withSizeKeepingCentre (44, 44); }

} // namespace

TopBar topBar (int width, int height)
{
    TopBar bar;
    const int barHeight = juce::jmax (juce::jmin (height, topBarHeight) - 20, 0);
    auto area = Rect (14, 10, juce::jmax (width - 28, 0), barHeight);

    // The right-hand group is cut first and so keeps its width longest. Its slots and gaps add up
    // to exactly 432; the left-hand group needs 738, so with the margins everything fits from a
    // width of 1198. Below that the randomise slot is the first to shrink.
    auto right = area.removeFromRight (432);
    bar.limiterMode = right.removeFromLeft (128).reduced (2);
    right.removeFromLeft (6);
    bar.help = iconButtonIn (right.removeFromLeft (46));
    right.removeFromLeft (2);
    bar.undoRedo = iconButtonIn (right.removeFromLeft (46));
    right.removeFromLeft (2);
    bar.save = right.removeFromLeft (66).reduced (2);
    right.removeFromLeft (2);
    bar.load = right.removeFromLeft (66).reduced (2);
    right.removeFromLeft (2);
    bar.init = right.removeFromLeft (66).reduced (2);

    // The logo sits 4 pixels higher than the other elements, aligned with the bar's glow line.
    bar.logo = area.removeFromLeft (244).withY (6);
    area.removeFromLeft (4);
    bar.mainPage = area.removeFromLeft (76).reduced (2);
    bar.modulationPage = area.removeFromLeft (104).reduced (2);
    area.removeFromLeft (4);
    bar.order = area.removeFromLeft (160).reduced (2);
    area.removeFromLeft (4);
    bar.frequencyDisplay = area.removeFromLeft (92).reduced (2);
    area.removeFromLeft (4);
    bar.randomise = iconButtonIn (area.removeFromLeft (46));

    return bar;
}

Rect contentArea (int width, int height)
{
    // The margins are 12 pixels at the sides and the bottom (98 - 86), with the content starting
    // 86 pixels down.
    return { 12, 86, juce::jmax (width - 24, 0), juce::jmax (height - 98, 0) };
}

MainPage mainPage (int width, int height, bool combFirst)
{
    const auto content = contentArea (width, height);
    auto page = mainPageArea (content.getWidth(), content.getHeight(), combFirst);

    // Each rectangle that mainPageArea sets has to be in this list; one left out would stay in
    // page coordinates, off by the content position.
    for (auto* rect : { &page.combCard, &page.resonatorCard, &page.bottomStrip, &page.combDisplay,
                        &page.resonatorDisplay, &page.masterMix, &page.masterOutput, &page.keyGlide,
                        &page.keyBendRange, &page.keyTranspose, &page.keyPriority })
        *rect += content.getPosition();

    return page;
}

MainPage mainPageArea (int pageWidth, int pageHeight, bool combFirst)
{
    MainPage page;
    auto area = Rect (0, 0, pageWidth, pageHeight);
    auto strip = area.removeFromBottom (bottomStripHeight);
    page.bottomStrip = strip;
    area.removeFromBottom (8);

    const int cw = area.getWidth();
    // A width of 1000 gives cards of 495 and 495 with a gap of 10; an odd pixel goes to the
    // right-hand card.
    const int leftWidth = juce::jlimit (0, cw, (cw - 10) / 2);
    const auto leftCard = area.removeFromLeft (leftWidth);
    area.removeFromLeft (juce::jmin (cw - leftWidth, 10));
    const auto rightCard = area;

    strip = strip.reduced (8);
    const int sw = strip.getWidth();
    const int middleWidth = juce::jlimit (300, 380, (int) (0.3f * (float) sw));
    // For sw = 1200 the middle gets 360 and the first display (1200 - 360 - 36) / 2 = 402. The
    // second display takes what remains after the two gaps, 418.
    const int displayWidth = juce::jmin (juce::jmax ((sw - middleWidth - 36) / 2, 150), sw);

    const auto firstDisplay = strip.removeFromLeft (displayWidth);
    strip.removeFromLeft (10);
    auto middle = strip.removeFromLeft (middleWidth);
    page.masterMix = middle.removeFromLeft (middle.getWidth() / 2);
    page.masterOutput = middle;
    strip.removeFromLeft (10);
    const auto secondDisplay = strip;

    // Glide, bend and transpose serve both stages, so they stay at one place whatever the order:
    // the outer end of the right-hand header, mirroring the KEY switch at the other side. At the
    // narrowest editor they still end before the centred title.
    auto keyRow = rightCard.withHeight (juce::jmin (rightCard.getHeight(), cardHeaderHeight)).reduced (10, 5);
    // Cut from the right, so on screen the row reads glide, bend range, transpose, 186 pixels in
    // all.
    page.keyTranspose = keyRow.removeFromRight (64);
    keyRow.removeFromRight (4);
    page.keyBendRange = keyRow.removeFromRight (52);
    keyRow.removeFromRight (4);
    page.keyGlide = keyRow.removeFromRight (62);

    // Key priority serves both stages as well, but beside them it would reach the right-hand title
    // at the narrower sizes; it takes the matching place at the right end of the left-hand header,
    // which holds only that card's own header switches and its title.
    page.keyPriority = leftCard.withHeight (juce::jmin (leftCard.getHeight(), cardHeaderHeight)).reduced (10, 5)
                           .removeFromRight (74);

    // Cards and displays swap together, so each display stays on the same side as its card.
    page.combCard = combFirst ? leftCard : rightCard;
    page.resonatorCard = combFirst ? rightCard : leftCard;
    page.combDisplay = combFirst ? firstDisplay : secondDisplay;
    page.resonatorDisplay = combFirst ? secondDisplay : firstDisplay;
    return page;
}

Rect cardKeyButton()
{
    return { 12, 10, 48, 25 };
}

Rect resonatorDriveQualityButton()
{
    const auto key = cardKeyButton();
    // Placed relative to the KEY button, which ends at x = 60: this one covers 66 to 128, and the
    // chord button after it 134 to 196.
    return key.withX (key.getRight() + 6).withWidth (62);
}

Rect resonatorChordButton()
{
    const auto quality = resonatorDriveQualityButton();
    return quality.withX (quality.getRight() + 6);
}

// Slots 0 to 5 form the upper row and 6 to 10 the lower one. A card 495 wide has 475 inside its
// margins: five upper slots of 79 and a sixth of 80, then five lower slots of 95.
std::array<Rect, numCardControls> cardControlSlots (int cardWidth, int cardHeight)
{
    std::array<Rect, numCardControls> slots;
    auto area = Rect (0, 0, cardWidth, cardHeight).reduced (10);
    area.removeFromTop (cardHeaderHeight);

    auto upper = area.removeFromTop (area.getHeight() / 2);
    auto lower = area;
    const int upperSlot = juce::jmax (upper.getWidth() / 6, 1);
    const int lowerSlot = juce::jmax (lower.getWidth() / 5, 1);

    for (size_t i = 0; i < 5; ++i)
        slots[i] = upper.removeFromLeft (upperSlot);
    slots[5] = upper;

    for (size_t i = 6; i < 10; ++i)
        slots[i] = lower.removeFromLeft (lowerSlot);
    slots[10] = lower;

    return slots;
}

bool sourceDisplayShown (int subPage, int display)
{
    if (subPage == 2)
        return true;

    // Sub-page 0 shows displays 0 to 3; any other besides 2 shows those from 4 up.
    return subPage == 0 ? display < 4 : display >= 4;
}

ModulationPage modulationPage (int pageWidth, int pageHeight, int subPage)
{
    ModulationPage page;
    const int headerHeight = juce::jmax (juce::jmin (pageHeight, modulationHeaderHeight) - 10, 0);
    auto header = Rect (5, 5, juce::jmax (pageWidth - 10, 0), headerHeight);
    page.background = { 0, 0, pageWidth, juce::jmin (pageHeight, modulationHeaderHeight) };
    page.header = header;

    page.lfoTab = header.removeFromLeft (88).reduced (1);
    page.wanderTab = header.removeFromLeft (100).reduced (1);
    page.matrixTab = header.removeFromLeft (92).reduced (1);
    header.removeFromLeft (8);

    const bool all = subPage == 2;
    // This count must match the number of displays that sourceDisplayShown lets through, as both
    // the widths and the gaps depend on it.
    const int count = all ? 8 : 4;
    const int gap = all ? 3 : 5;
    // With 878 pixels left after the tabs, eight displays get (878 - 21) / 8 = 107 each and four
    // get (878 - 15) / 4 = 215.
    const int displayWidth = juce::jmax ((header.getWidth() - (count - 1) * gap) / count, 62);
    int placed = 0;

    for (size_t d = 0; d < page.sourceDisplays.size(); ++d)
    {
        if (! sourceDisplayShown (subPage, (int) d))
            continue;

        page.sourceDisplays[d] = header.removeFromLeft (displayWidth);

        if (++placed < count)
            header.removeFromLeft (gap);
    }

    // The gap of 5 shrinks with the space left, so a page no taller than its header gives a
    // sub-page of height 0, not a negative one.
    const int top = page.background.getHeight() + juce::jmin (pageHeight - page.background.getHeight(), 5);
    page.subPage = { 0, top, pageWidth, pageHeight - top };
    return page;
}

Rect generatorPanel (int pageWidth, int pageHeight, int index)
{
    // Panels form a 2 x 2 grid with gaps of 7. A 1000 x 500 page gives panels of 493 x 243, and
    // index 3 lands at (500, 250).
    const int width = (juce::jmax (pageWidth - 6, 0) - 7) / 2;
    const int height = (juce::jmax (pageHeight - 6, 0) - 7) / 2;
    const int x = index % 2 == 0 ? 0 : width + 7;
    const int y = (index / 2) * (height + 7);
    return { x, y, width, height };
}

Rect panelCell (int panelWidth, int panelHeight, int column, int row)
{
    const int iw = juce::jmax (panelWidth - 10, 0);
    const int ih = juce::jmax (panelHeight - 36, 0);
    const int c = iw / 4;
    const int r = ih / 2;
    // The last column and row absorb the rounding: in a panel 493 wide, iw = 483 and c = 120, so
    // columns 0 to 2 are 114 wide and column 3 is 117.
    const int width = column == 3 ? juce::jmax (iw - 3 * c - 6, 0) : juce::jmax (c - 6, 0);
    const int height = row == 1 ? juce::jmax (ih - r - 6, 0) : juce::jmax (r - 6, 0);
    return { 8 + column * c, 35 + row * r, width, height };
}

MatrixRow matrixRow (int pageWidth, int pageHeight, int slot)
{
    const int iw = juce::jmax (pageWidth - 8, 0);
    const int ih = juce::jmax (pageHeight - 8, 0);
    const int leftWidth = juce::jmin ((iw - 12) / 2, iw);
    const int gap = juce::jmin (iw - leftWidth, 12);
    const int rightWidth = iw - leftWidth - gap;
    const int rowHeight = juce::jlimit (28, 48, ih / 12);

    // The first half of the slots fills the left column from the top, the second half the right
    // one.
    const bool left = slot < numMatrixRows / 2;
    const int k = slot % (numMatrixRows / 2);
    auto box = Rect (left ? 4 : leftWidth + gap + 4, 4 + k * rowHeight, left ? leftWidth : rightWidth, rowHeight - 3);

    MatrixRow row;
    row.enable = box.removeFromLeft (54);
    row.source = box.removeFromLeft (118).reduced (2, 4);
    row.destination = box.removeFromLeft (176).reduced (2, 4);
    // Depth gets whatever the fixed parts leave: in a column of 578 that is 230, or 226 after the
    // inset.
    row.depth = box.reduced (2, 3);
    return row;
}

} // namespace vellicor::geometry
