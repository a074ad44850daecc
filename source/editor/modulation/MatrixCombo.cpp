/*
 * Shows a combo box's menu with its own options and lets a dragged modulation source be dropped on
 * the box. A menu choice returns asynchronously and passes through handleMenuResult, which puts
 * the before and after hooks around the selection change. A drop leaves the selection alone and
 * only reports the source number to its callback.
 */
#include "editor/modulation/MatrixCombo.h"

#include "editor/controls/DragDescriptions.h"
#include "editor/look/DrawingHelpers.h"

namespace vellicor
{
MatrixCombo::MatrixCombo() : HighlightingDropTarget (static_cast<juce::Component&> (*this)) {}

void MatrixCombo::showPopup()
{
    if (! isEnabled())
    {
        // The box's own press handling marked a menu as open; without this it would never open again.
        hidePopup();
        return;
    }

    // Works on a copy, so the ticks set below do not alter the box's own menu. The iterator also
    // enters submenus, and items with ID 0, such as separators, cannot be chosen and are passed
    // over.
    auto menu = *getRootMenu();
    const int selectedId = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
    {
        auto& item = items.getItem();

        if (item.itemID != 0)
            item.isTicked = item.itemID == selectedId;
    }

    menu.setLookAndFeel (&getLookAndFeel());

    // Rows follow the box's height with a floor of 18: a box 22 high gets 18, one 30 high gets 26.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withItemThatMustBeVisible (selectedId)
                             .withInitiallySelectedItem (selectedId)
                             .withMinimumWidth (getWidth())
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (getHeight() < 23 ? 18 : getHeight() - 4);

    // The box may be deleted while its menu is open, so the callback checks a safe pointer first.
    menu.showMenuAsync (options, [safeThis = SafePointer<MatrixCombo> (this)] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->handleMenuResult (result);
                        });
}

void MatrixCombo::handleMenuResult (int result)
{
    // Comes before the check for 0, the result of a dismissed menu, so the box can open again in
    // either case.
    hidePopup();

    if (result == 0)
        return;

    if (onBeforeSelect != nullptr)
        onBeforeSelect();

    // Synchronous notification lets the box's listeners finish before the after hook runs.
    setSelectedId (result, juce::sendNotificationSync);

    if (onAfterSelect != nullptr)
        onAfterSelect();
}

bool MatrixCombo::isInterestedInDragSource (const SourceDetails& details)
{
    return onSourceDropped != nullptr && details.description.toString().startsWith (dragDescription::modSourcePrefix);
}

void MatrixCombo::itemDropped (const SourceDetails& details)
{
    setDragHover (false);

    // A description without a usable number of 1 or more is ignored.
    if (const int n = dragDescription::numberAfter (details.description, dragDescription::modSourcePrefix);
        n >= 1 && onSourceDropped != nullptr)
        onSourceDropped (n);
}

void MatrixCombo::paintOverChildren (juce::Graphics& g)
{
    if (! dragHover)
        return;

    const auto r = juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0),
                                           (float) juce::jmax (getHeight() - 2, 0));
    drawDropHighlight (g, r, 3.0f, 0x2E, 2.0f);
}
} // namespace vellicor
