#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vellicor
{
// The About page: a full-window overlay with a scrollable text on the history and technique of
// comb filters and resonators, and the credits. It takes every click while shown, so nothing
// underneath can be changed by accident; only CLOSE dismisses it.
class AboutOverlay : public juce::Component
{
public:
    AboutOverlay();

    // Called after the overlay hid itself.
    std::function<void()> onClose;

    // Covers the parent component, scrolled to the start of the text, and takes the keyboard focus.
    void open();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label titleLabel { {}, "ABOUT VELLICOR - COMB & RESONATOR HISTORY" };
    juce::TextEditor bodyText;
    juce::TextButton closeButton { "CLOSE" };

    // The body: history, technique and credits.
    static juce::String text();

private:
    void fillBodyText();

    juce::Rectangle<int> panelBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
} // namespace vellicor
