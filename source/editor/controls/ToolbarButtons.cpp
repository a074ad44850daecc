/*
 * Draws the toolbar's icon buttons and sorts mouse presses by button. Three of the classes ask
 * their RightPress about each press, drag and release and call the base class only for what it
 * does not take; LeftClickTextButton keeps no state and tests each event by itself. Both icon
 * buttons paint through paintIconButton, and SvgActionButton also uses its toggle state to choose
 * the icon.
 */
#include "editor/controls/ToolbarButtons.h"

#include "editor/look/Palette.h"

namespace vellicor
{
namespace
{
// The dark rounded square of an icon button, with its icon fitted into the square inset by `inset`.
void paintIconButton (juce::Graphics& g, const juce::Component& button, const juce::Drawable* icon, int inset,
                      bool highlighted, bool down)
{
    // The inset of 1 pixel keeps the outline, which is centred on this edge, inside the
    // component's bounds.
    const auto rect = juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (button.getWidth() - 2, 0),
                                              (float) juce::jmax (button.getHeight() - 2, 0));
    auto base = juce::Colour (highlighted ? palette::iconButtonHover : palette::control);

    if (down)
        base = base.darker (0.13f);

    g.setColour (base);
    g.fillRoundedRectangle (rect, 5.0f);
    g.setColour (palette::accent (highlighted ? 0xEB : 0x94));
    g.drawRoundedRectangle (rect, 5.0f, 1.0f);

    if (icon == nullptr)
        return;

    const auto target = button.getLocalBounds().reduced (inset).toFloat();
    const auto bounds = icon->getDrawableBounds();
    const float opacity = highlighted ? 1.0f : 0.88f;

    // A drawable without an area would make the scale below divide by zero, so it is drawn
    // untransformed.
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
    {
        icon->draw (g, opacity);
        return;
    }

    // The smaller ratio keeps the proportions: a 44 x 44 button with inset 10 leaves 24 x 24,
    // where a 24 x 48 icon is scaled by 0.5 to 12 x 24.
    const float scale = juce::jmin (target.getWidth() / bounds.getWidth(), target.getHeight() / bounds.getHeight());
    // The order matters: the icon's centre goes to the origin first, so that scaling does not
    // shift it, and then to the target's centre.
    const auto transform = juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                               .scaled (scale)
                               .translated (target.getCentreX(), target.getCentreY());
    icon->draw (g, opacity, transform);
}
} // namespace

//==================================================================================================
DiceButton::DiceButton() : juce::Button ("Randomise")
{
}

void DiceButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintIconButton (g, *this, icon.get(), 10, highlighted, down);
}

void DiceButton::mouseDown (const juce::MouseEvent& e)
{
    if (! rightPress.takesPress (e, onRightClick))
        Button::mouseDown (e);
}

void DiceButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightPress.takesDrag())
        Button::mouseDrag (e);
}

void DiceButton::mouseUp (const juce::MouseEvent& e)
{
    if (! rightPress.takesRelease (e, true))
        Button::mouseUp (e);
}

//==================================================================================================
DualActionTextButton::DualActionTextButton (const juce::String& buttonText) : juce::TextButton (buttonText)
{
}

void DualActionTextButton::mouseDown (const juce::MouseEvent& e)
{
    if (! rightPress.takesPress (e, onRightClick))
        TextButton::mouseDown (e);
}

void DualActionTextButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightPress.takesDrag())
        TextButton::mouseDrag (e);
}

void DualActionTextButton::mouseUp (const juce::MouseEvent& e)
{
    if (! rightPress.takesRelease (e, true))
        TextButton::mouseUp (e);
}

//==================================================================================================
void LeftClickTextButton::mouseDown (const juce::MouseEvent& e)
{
    // Unlike the raw right-button test in RightPress, isPopupMenu() also covers a Ctrl-click on
    // macOS.
    if (! e.mods.isPopupMenu())
        TextButton::mouseDown (e);
}

void LeftClickTextButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        TextButton::mouseDrag (e);
}

void LeftClickTextButton::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        TextButton::mouseUp (e);
}

//==================================================================================================
SvgActionButton::SvgActionButton (const juce::String& name) : juce::Button (name)
{
}

void SvgActionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // The toggle state only means that the alternate icon is wanted; without one the normal icon
    // stays.
    const auto* shown = getToggleState() && alternateIcon != nullptr ? alternateIcon.get() : icon.get();
    paintIconButton (g, *this, shown, 9, highlighted, down);
}

// The wrapper is left empty when there is no action. A filled one would make takesPress take the
// press and then call an empty onRightClick, which throws.
void SvgActionButton::mouseDown (const juce::MouseEvent& e)
{
    // The alternate icon shows from the press, before the action runs.
    const auto showAlternateAndAct = onRightClick == nullptr ? std::function<void()>() : [this]
    {
        // No notification is sent, since this state is for painting and must not count as a click.
        setToggleState (true, juce::dontSendNotification);
        onRightClick();
    };

    if (rightPress.takesPress (e, showAlternateAndAct))
    {
        repaint();
        return;
    }

    Button::mouseDown (e);
}

void SvgActionButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightPress.takesDrag())
        Button::mouseDrag (e);
}

void SvgActionButton::mouseUp (const juce::MouseEvent& e)
{
    if (rightPress.takesRelease (e, true))
    {
        // The right button is up again, so the normal icon returns.
        setToggleState (false, juce::dontSendNotification);
        repaint();
        return;
    }

    Button::mouseUp (e);
}
} // namespace vellicor
