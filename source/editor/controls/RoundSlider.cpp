/*
 * Sets up a rotary slider and passes its mouse events through RightPress, handing on to
 * juce::Slider whatever RightPress does not take.
 */
#include "editor/controls/RoundSlider.h"

namespace vellicor
{
RoundSlider::RoundSlider()
{
    setSliderStyle (RotaryHorizontalVerticalDrag);
    setTextBoxStyle (NoTextBox, false, 0, 0);
    setMouseDragSensitivity (170);
}

void RoundSlider::mouseEnter (const juce::MouseEvent& e)
{
    Slider::mouseEnter (e);
    repaint();
}

void RoundSlider::mouseExit (const juce::MouseEvent& e)
{
    Slider::mouseExit (e);
    repaint();
}

void RoundSlider::mouseDown (const juce::MouseEvent& e)
{
    // The raw right-button flag, not isPopupMenu(): a Ctrl-click stays a normal press.
    if (! rightPress.takesPress (e, onRightClick))
        Slider::mouseDown (e);
}

void RoundSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightPress.takesDrag())
        Slider::mouseDrag (e);
}

void RoundSlider::mouseUp (const juce::MouseEvent& e)
{
    // With false, the release of a right press that the slider itself saw still reaches it and
    // ends what mouseDown began.
    if (! rightPress.takesRelease (e, false))
        Slider::mouseUp (e);
}

bool RoundSlider::hitTest (int x, int y)
{
    // A 100 x 120 slider gets a radius of 50 - 3 = 47; the floor of 1 keeps tiny sizes positive.
    const float r = juce::jmax ((float) juce::jmin (getWidth(), getHeight()) * 0.5f - 3.0f, 1.0f);
    const float dx = (float) x - (float) getWidth() / 2.0f;
    const float dy = (float) y - (float) getHeight() / 2.0f;
    return dx * dx + dy * dy <= r * r;
}
} // namespace vellicor
