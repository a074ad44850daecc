/*
 * Makes a generator panel both something to drag and something to drop on, and draws its frame. A
 * drag carries the text "kind:index", which the receiving panel parses back; a source display's
 * text is parsed separately, and that difference decides between swapping and copying. The panel
 * changes no settings itself: it passes the other generator's index to onSwapFrom or onCopyFrom.
 * The hover state set when a drag enters selects the caption painted over the controls.
 */
#include "editor/modulation/ModPanel.h"

#include "editor/controls/DragDescriptions.h"
#include "editor/look/DrawingHelpers.h"
#include "editor/look/Palette.h"

namespace vellicor
{
namespace
{
// A press must travel this far (rounded) before it becomes a panel drag.
constexpr int dragThreshold = 6;
} // namespace

// Component is the first base class, so it is already constructed when the drop target base
// receives a reference to it.
ModPanel::ModPanel (juce::String panelTitle, juce::String panelKind, juce::Range<int> generatorSourceItems,
                    int generatorIndex)
    : HighlightingDropTarget (static_cast<juce::Component&> (*this)),
      title (std::move (panelTitle)),
      kind (std::move (panelKind)),
      sourceItems (generatorSourceItems),
      index (generatorIndex)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

int ModPanel::sourceIndexFrom (const SourceDetails& details) const
{
    return dragDescription::numberAfter (details.description, kind + ":");
}

int ModPanel::displayIndexFrom (const SourceDetails& details) const
{
    // Source items count across both kinds, so the range start is subtracted to get a generator
    // index. With a range from 5 up to but not including 9, item 6 gives 1, while item 3 belongs
    // to the other kind and gives -1.
    const int n = dragDescription::numberAfter (details.description, dragDescription::modSourcePrefix);
    return sourceItems.contains (n) ? n - sourceItems.getStart() : -1;
}

void ModPanel::mouseDown (const juce::MouseEvent& e)
{
    // Cleared on each press, so that one press starts at most one drag.
    dragStarted = false;

    // Ctrl-click counts as a right-click here, and mouseDrag refuses the same two cases, so the
    // title gesture cannot turn into a drag.
    if ((e.mods.isRightButtonDown() || e.mods.isCtrlDown()) && e.y <= titleStripHeight && onTitleRightClick != nullptr)
        onTitleRightClick();
}

void ModPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        return;

    // Five pixels of travel is still a press; the sixth starts the drag.
    if (juce::roundToInt (e.getDistanceFromDragStart()) < dragThreshold)
        return;

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        // Set only once a container is found; until then, later movements in the same press look
        // for one again.
        dragStarted = true;
        container->startDragging (kind + ":" + juce::String (index), this, juce::ScaledImage(), false);
    }
}

bool ModPanel::isInterestedInDragSource (const SourceDetails& details)
{
    const int other = sourceIndexFrom (details);
    const int display = displayIndexFrom (details);
    // A panel refuses its own generator in either form: "lfo:2" is turned down by LFO panel 2 but
    // accepted by panel 0.
    return (other >= 0 && other != index) || (display >= 0 && display != index);
}

void ModPanel::itemDragEnter (const SourceDetails& details)
{
    hoverIsCopy = displayIndexFrom (details) >= 0;
    setDragHover (true);
}

void ModPanel::itemDropped (const SourceDetails& details)
{
    // The highlight is cleared before the callbacks run, so it goes away even when neither of them
    // is set.
    setDragHover (false);

    if (const int other = sourceIndexFrom (details); other >= 0 && other != index && onSwapFrom != nullptr)
        onSwapFrom (other);

    if (const int display = displayIndexFrom (details); display >= 0 && display != index && onCopyFrom != nullptr)
        onCopyFrom (display);
}

void ModPanel::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const float width = (float) juce::jmax (w - 2, 0);
    const float height = (float) juce::jmax (getHeight() - 2, 0);
    const auto body = juce::Rectangle<float> (1.0f, 1.0f, width, height);

    paintFramedPanel (g, body, body, 7.0f, juce::Colour (0xF5242429), palette::grey (0x8C), 1.0f,
                      [&]
                      {
                          drawFineGrid (g, { 3.0f, 3.0f, juce::jmax (width - 4.0f, 0.0f), juce::jmax (height - 4.0f, 0.0f) },
                                        palette::grey(), 0.145f, 24.0f);
                      });

    // Guides between the four columns and the two rows of controls.
    const float guideWidth = juce::jmax (width - 10.0f, 0.0f);
    // For a panel 212 wide and 180 high, the guides span 200 by 142: the columns divide at x = 56,
    // 106 and 156, and the rows at y = 104.
    const float guideHeight = juce::jmax (juce::jmax (height - 28.0f, 0.0f) - 8.0f, 0.0f);
    g.setColour (palette::grey (0x6E));

    if (guideHeight > 0.0f)
        for (int k = 1; k <= 3; ++k)
            g.fillRect ((float) juce::roundToInt (6.0f + guideWidth * (float) k / 4.0f), 33.0f, 1.0f, guideHeight);

    if (guideWidth > 0.0f)
        g.fillRect (6.0f, (float) juce::roundToInt (33.0f + guideHeight / 2.0f), guideWidth, 1.0f);

    g.setColour (palette::accent());
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<int> (10, 3, juce::jmax (w - 20, 0), 23), juce::Justification::centredLeft, true);

    // The grip that marks the panel as draggable.
    g.setColour (palette::grey (0x8C));
    for (const int x : { w - 22, w - 17, w - 12 })
        for (const int y : { 11, 16 })
            g.fillEllipse ((float) x, (float) y, 2.2f, 2.2f);
}

void ModPanel::paintOverChildren (juce::Graphics& g)
{
    if (! dragHover)
        return;

    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const auto r = juce::Rectangle<float> (1.5f, 1.5f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f));

    // Drawn after the children, since the controls would otherwise cover the highlight and its
    // caption.
    drawDropHighlight (g, r, 7.0f, 0x1F, 2.5f);
    drawDropCaption (g, hoverIsCopy ? "COPY SETTINGS" : "SWAP SETTINGS",
                     juce::Rectangle<float> (11.5f, 1.5f,
                                             juce::jmax (juce::jmax (w - 3.0f - 20.0f, 0.0f) - 22.0f, 0.0f),
                                             juce::jmin (h - 3.0f, 28.0f)));
}
} // namespace vellicor
