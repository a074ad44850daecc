#pragma once

#include "editor/controls/RightPress.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// Toolbar buttons with a second action on the right mouse button. The right-click action fires
// on the press; neither its drag nor its release reaches the button's own handling, which would
// draw it pressed (a drag) or run the left-click action (a release).

// The randomise button: a dice icon on a dark square.
class DiceButton : public juce::Button
{
public:
    DiceButton();

    std::function<void()> onRightClick;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::unique_ptr<juce::Drawable> icon;

private:
    RightPress rightPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiceButton)
};

// A text button with a right-click action (LOAD, the modulation page tabs).
class DualActionTextButton : public juce::TextButton
{
public:
    explicit DualActionTextButton (const juce::String& buttonText);

    std::function<void()> onRightClick;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    RightPress rightPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DualActionTextButton)
};

// A text button that answers only the left mouse button: a right-click on SAVE, INIT or the order
// button must not save, reset or swap anything behind the musician's back.
class LeftClickTextButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LeftClickTextButton)
};

// An icon button whose right-click action shows an alternate icon while the right button is
// held (undo on the left button, redo on the right).
class SvgActionButton : public juce::Button
{
public:
    explicit SvgActionButton (const juce::String& name);

    std::function<void()> onRightClick;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::unique_ptr<juce::Drawable> icon;
    std::unique_ptr<juce::Drawable> alternateIcon;

private:
    RightPress rightPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvgActionButton)
};
} // namespace vellicor
