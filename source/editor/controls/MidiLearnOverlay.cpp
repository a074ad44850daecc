/*
 * Draws the two signs of MIDI learn: a text badge on a knob and a pulsing halo in a component of
 * its own. The badge is worked out from the processor's learn and mapping state at each paint. The
 * halo is placed by surround, which also decides whether it shows, and its paint takes the
 * brightness from the clock.
 */
#include "editor/controls/MidiLearnOverlay.h"

#include "editor/layout/ControlGeometry.h"
#include "processor/PluginProcessor.h"

namespace vellicor
{
namespace
{
constexpr juce::uint32 learnPink = 0xFFFF2D96;
constexpr juce::uint32 badgeBackground = 0xEE0B0B10;

// Takes alpha as 0..1 and clamps it before scaling to a byte, so 0.3 becomes 77.
juce::Colour pinkWithAlpha (double alpha)
{
    return juce::Colour (learnPink).withAlpha ((juce::uint8) juce::roundToInt (juce::jlimit (0.0, 1.0, alpha) * 255.0));
}

// 0..1 at 1.4 Hz, from the clock rather than a counter, so every repaint of the knob shows the
// pulse where it should be whatever triggered it.
double learnPulse()
{
    const double t = juce::Time::getMillisecondCounterHiRes();
    // The sine is shifted into 0..1: 0.5 at time zero, with a full cycle about every 714 ms.
    return 0.5 + 0.5 * std::sin (t * 0.001 * juce::MathConstants<double>::twoPi * 1.4);
}

void drawLearnRing (juce::Graphics& g, juce::Rectangle<float> slider, double pulse)
{
    // The halo is the widest part; the knob layout keeps the name clear of it and the halo's
    // component reaches this far around the face.
    constexpr float haloGrowth = 4.0f, haloWidth = 7.0f;
    // The stroke is centred on its outline, so half its width counts: 4 + 3.5 = 7.5 pixels beyond
    // the face. Widening the halo past the reach stops the build.
    static_assert (haloGrowth + haloWidth / 2.0f <= (float) geometry::knobOverlayReach);

    g.setColour (pinkWithAlpha (0.12 + 0.18 * pulse));
    g.drawEllipse (slider.expanded (haloGrowth), haloWidth);

    juce::Path ring;
    ring.addEllipse (slider.expanded (0.5f));
    const float dashes[] { 5.0f, 4.0f };
    juce::Path dashed;
    juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (dashed, ring, dashes, 2);

    g.setColour (pinkWithAlpha (0.55 + 0.45 * pulse));
    g.fillPath (dashed);
}

void drawBadge (juce::Graphics& g, juce::Rectangle<int> slider, const juce::String& text, bool learning)
{
    const juce::Font font (9.5f, juce::Font::bold);
    const float width = font.getStringWidthFloat (text) + 8.0f;
    // The badge hangs 4 pixels past the slider's right edge and grows leftwards: with the edge at
    // 60 and a width of 30 it spans 34 to 64.
    const juce::Rectangle<float> badge ((float) slider.getRight() - width + 4.0f, (float) slider.getY() - 3.0f,
                                        width, 13.0f);
    const auto colour = juce::Colour (learning ? learnPink : 0xE6FF2D96);

    g.setColour (juce::Colour (badgeBackground));
    g.fillRoundedRectangle (badge, 6.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (badge, 6.0f, 1.0f);
    g.setFont (font);
    g.drawText (text, badge, juce::Justification::centred, true);
}
} // namespace

juce::String midiLearnBadgeText (const VellicorAudioProcessor& processor, const juce::String& paramId)
{
    // Tested before the mapping, so a parameter that already has a controller still shows the
    // prompt while it is armed.
    if (processor.midiCc.learn.armedParameterID() == paramId)
        return "MIDI?";

    const int cc = processor.midiCc.ccForParameter (paramId);

    if (cc < 0)
        return {};

    return cc == OrloMidiCc::pitchBendController ? juce::String ("PB") : "CC" + juce::String (cc);
}

void drawMidiLearnBadge (juce::Graphics& g, juce::Rectangle<int> sliderBounds,
                         const VellicorAudioProcessor& processor, const juce::String& paramId)
{
    if (const auto badge = midiLearnBadgeText (processor, paramId); badge.isNotEmpty())
        drawBadge (g, sliderBounds, badge, processor.midiCc.learn.armedParameterID() == paramId);
}

//==================================================================================================
MidiLearnHalo::MidiLearnHalo()
{
    setInterceptsMouseClicks (false, false);
}

void MidiLearnHalo::surround (const juce::Component* face)
{
    auto* parent = getParentComponent();
    // isParentOf accepts any depth of nesting and guarantees that the walk below meets the parent
    // before it runs out of ancestors.
    bool shown = face != nullptr && parent != nullptr && parent->isParentOf (face);

    // isVisible reports a component's own flag alone, so each ancestor below the parent is asked
    // too; one hidden page in between hides the halo.
    for (auto* c = face; shown && c != parent; c = c->getParentComponent())
        shown = c->isVisible();

    if (shown)
        setBounds (parent->getLocalArea (face, face->getLocalBounds()).expanded (geometry::knobOverlayReach));

    setVisible (shown);
}

void MidiLearnHalo::paint (juce::Graphics& g)
{
    // Takes off the margin surround added, which gives back the face's own rectangle for the ring
    // to be drawn around.
    drawLearnRing (g, getLocalBounds().reduced (geometry::knobOverlayReach).toFloat(), learnPulse());
}
} // namespace vellicor
