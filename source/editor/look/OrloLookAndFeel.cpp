/*
 * Draws the editor's knobs, bars, buttons and combo boxes and sets the sizes of their text and of
 * popup menu items. The constructor fills in default colours for the parts that LookAndFeel_V4
 * still paints, while the overrides mostly read the palette directly. Each drawing call takes its
 * state from the component it is given, and a component ID picks the variant where one type has
 * several looks.
 */
#include "editor/look/OrloLookAndFeel.h"

#include "editor/look/Palette.h"

namespace vellicor
{
// These are defaults: a colour set on a component itself takes precedence. The bodies and outlines
// of buttons and combo boxes do not follow them, because their overrides below use palette values.
OrloLookAndFeel::OrloLookAndFeel()
{
    setColour (juce::Slider::textBoxTextColourId, palette::text());
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (palette::textBoxBackground));
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (palette::textBoxOutline));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (palette::control));
    setColour (juce::ComboBox::textColourId, palette::text());
    setColour (juce::ComboBox::outlineColourId, palette::grey (0x8C));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (palette::control));
    setColour (juce::PopupMenu::textColourId, palette::text());
    setColour (juce::PopupMenu::highlightedBackgroundColourId, palette::accent (0xB8));
    setColour (juce::TextButton::textColourOffId, palette::text());
    setColour (juce::TextButton::textColourOnId, juce::Colour (palette::white));
    setColour (juce::ToggleButton::textColourId, palette::text());
    setColour (juce::ToggleButton::tickColourId, palette::accent());
    setColour (juce::ToggleButton::tickDisabledColourId, palette::lightPink (0x73));
}

// Paints from back to front: halo, body, rim, value arc, pointer. The knob is the largest circle
// that fits the slot less a 3-pixel margin, so in an oblong slot it stays round and centred.
void OrloLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float startAngle, float endAngle, juce::Slider& slider)
{
    const auto box = juce::Rectangle<float> ((float) x + 3.0f, (float) y + 3.0f,
                                             (float) juce::jmax (width - 6, 0), (float) juce::jmax (height - 6, 0));
    const float r = 0.5f * juce::jmin (box.getWidth(), box.getHeight());
    const auto centre = box.getCentre();
    const auto knob = juce::Rectangle<float> (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    // sliderPos runs from 0 to 1, so 0.5 points midway between the two end angles.
    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    const bool active = slider.isMouseOverOrDragging();

    if (active)
    {
        g.setColour (palette::accent (0x14));
        g.fillEllipse (knob.expanded (4.0f));
    }

    // The master knobs sit over the perspective floor; a slightly translucent body lets it show.
    const bool isMaster = slider.getComponentID() == masterKnobId;
    // While active the body turns opaque, since the halo is a full disc underneath and would
    // otherwise tint it.
    g.setColour (isMaster && ! active ? juce::Colour (palette::knobBody).withAlpha ((juce::uint8) 0xE6)
                                      : juce::Colour (palette::knobBody));
    g.fillEllipse (knob);

    g.setColour (juce::Colour (palette::knobRim));
    g.drawEllipse (knob, 1.5f);

    juce::Path arc;
    // A stroke 3.2 wide on a radius of r - 3 covers r - 4.6 to r - 1.4, which keeps it clear of
    // the rim.
    arc.addCentredArc (centre.x, centre.y, r - 3.0f, r - 3.0f, 0.0f, startAngle, angle, true);
    g.setColour (palette::accent());
    g.strokePath (arc, juce::PathStrokeType (3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::Path pointer;
    // The pointer is built around the origin, pointing up, and then rotated and moved to the
    // centre. For r = 30 it reaches from 23 to 5 pixels above the centre before rotation. Path
    // arcs and rotations both count clockwise from the top, so the arc and the pointer share one
    // angle.
    pointer.addRoundedRectangle (-1.2f, 7.0f - r, 2.4f, 0.6f * r, 1.2f);
    g.setColour (palette::text());
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (centre.x, centre.y));
}

void OrloLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                        juce::Slider& slider)
{
    // A bar over a signed range (the matrix depths) fills from zero, so an idle route at 0 %
    // looks empty and the fill shows the sign; other bars fill from their start as usual.
    const auto range = slider.getRange();

    // Vertical bars also go to the base class, because the fill below runs along x only.
    if (! slider.isBar() || ! slider.isHorizontal() || range.getStart() >= 0.0 || range.getEnd() <= 0.0)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto zero = (float) slider.getPositionOfValue (0.0);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // The smaller position must come first for either sign. On a -100..100 bar 200 pixels wide
    // zero is at 100, so -50 fills 50 to 100 and +50 fills 100 to 150.
    g.fillRect (juce::Rectangle<float>::leftTopRightBottom (juce::jmin (zero, sliderPos), (float) y + 0.5f,
                                                            juce::jmax (zero, sliderPos), (float) (y + height) - 0.5f));
}

// The background colour passed in is ignored: the toggle state alone picks the base colour. Hover
// and press add up, so a button pressed under the mouse is brightened first and then darkened.
void OrloLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool down)
{
    // The 1-pixel inset leaves room for the outer half of the outline.
    const auto rect = juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (button.getWidth() - 2, 0),
                                              (float) juce::jmax (button.getHeight() - 2, 0));
    const bool on = button.getToggleState();
    auto base = on ? palette::accent (0xBD) : juce::Colour (palette::control);

    if (highlighted)
        base = base.brighter (0.08f);

    if (down)
        base = base.darker (0.12f);

    g.setColour (base);
    g.fillRoundedRectangle (rect, 5.0f);
    g.setColour (on ? palette::accent() : palette::grey (0x85));
    g.drawRoundedRectangle (rect, 5.0f, 1.0f);
}

// The button rectangle passed in is ignored, and the arrow keeps a fixed distance from the right
// edge: in a box 100 wide it spans 85.5 to 92.5.
void OrloLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    const auto rect = juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (width - 2, 0),
                                              (float) juce::jmax (height - 2, 0));
    g.setColour (juce::Colour (palette::control));
    g.fillRoundedRectangle (rect, 3.0f);
    // The argument true also counts focus held by a child component.
    g.setColour (box.hasKeyboardFocus (true) ? palette::accent() : palette::grey (0x8C));
    g.drawRoundedRectangle (rect, 3.0f, 1.0f);

    const float ax = (float) width - 11.0f;
    const float my = 0.5f * (float) height;
    juce::Path arrow;
    arrow.addTriangle (ax - 3.5f, my - 2.0f, ax + 3.5f, my - 2.0f, ax, my + 2.5f);
    g.setColour (palette::accent());
    g.fillPath (arrow);
}

juce::Font OrloLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    const auto id = box.getComponentID();
    const bool topBarBox = id == frequencyDisplayBoxId || id == limiterModeBoxId;
    return juce::Font (topBarBox ? 15.0f : 11.5f, juce::Font::plain);
}

// The text is tested before the ID, so a "?" button gets the large font whatever its ID.
juce::Font OrloLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    if (button.getButtonText() == "?")
        return juce::Font (juce::jmin (0.58f * (float) buttonHeight, 25.0f), juce::Font::bold);

    // A card header's switch is short but must stay legible beside the large title.
    if (button.getComponentID() == headerSwitchId)
        return juce::Font (12.0f, juce::Font::bold);

    // A 30-pixel button gets 10.2 points of height; the limit of 15 takes over from about 44
    // pixels.
    return juce::Font (juce::jmin (0.34f * (float) buttonHeight, 15.0f), juce::Font::plain);
}

juce::Font OrloLookAndFeel::getPopupMenuFont()
{
    return juce::Font (11.5f, juce::Font::plain);
}

// The base class measures first and its results are then limited. Items are 18 to 22 pixels high,
// separators 7, and text wider than 220 pixels does not widen the menu.
void OrloLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                 int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    idealHeight = isSeparator ? 7 : juce::jlimit (18, 22, idealHeight);
    idealWidth = juce::jmin (idealWidth, 220);
}
} // namespace vellicor
