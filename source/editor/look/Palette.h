#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's colours: a near-black surface, one hot-pink accent, a cool grey for lines and grids
// and off-white text. The accent, grey and text roles recur with many alphas, so they are
// functions of the alpha byte; the surfaces are fixed values.
namespace vellicor::palette
{
inline juce::Colour accent (juce::uint8 alpha = 0xFF) { return juce::Colour (0xFFFF2D96).withAlpha (alpha); }
inline juce::Colour lightPink (juce::uint8 alpha = 0xFF) { return juce::Colour (0xFFFF77B7).withAlpha (alpha); }
inline juce::Colour grey (juce::uint8 alpha = 0xFF) { return juce::Colour (0xFF7D7D86).withAlpha (alpha); }
inline juce::Colour text (juce::uint8 alpha = 0xFF) { return juce::Colour (0xFFE9E9ED).withAlpha (alpha); }

constexpr juce::uint32 white = 0xFFFFFFFF;
constexpr juce::uint32 editorBackground = 0xFF171719;
constexpr juce::uint32 topBar = 0xFF101012;
constexpr juce::uint32 bottomStrip = 0xFF121214;
constexpr juce::uint32 modulationSurface = 0xFF141416;
constexpr juce::uint32 control = 0xFF202024;
constexpr juce::uint32 iconButtonHover = 0xFF2E2E32;
constexpr juce::uint32 textBoxBackground = 0xFF242429;
constexpr juce::uint32 textBoxOutline = 0xFF3B3B42;
constexpr juce::uint32 knobBody = 0xFF3B3B42;
constexpr juce::uint32 knobRim = 0xFF0D0D10;
constexpr juce::uint32 readoutBackground = 0xFF17171B;
constexpr juce::uint32 logoBackplate = 0xFF07070A;
} // namespace vellicor::palette
