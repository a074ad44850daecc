#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vellicor
{
// The editor's look: LookAndFeel_V4's dark scheme with the Vellicor palette, flat pink-arc knobs,
// bars that fill from their zero point, rounded dark buttons and combo boxes, and compact popup menus. Installed on the editor, so every
// child inherits it; it holds no state of its own.
class OrloLookAndFeel : public juce::LookAndFeel_V4
{
public:
    OrloLookAndFeel();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    // Component IDs that select a drawing variant.
    static constexpr const char* masterKnobId = "MasterKnob";
    static constexpr const char* frequencyDisplayBoxId = "FrequencyDisplayMode";
    static constexpr const char* limiterModeBoxId = "LimiterMode";
    static constexpr const char* headerSwitchId = "HeaderSwitch";
};
} // namespace vellicor
