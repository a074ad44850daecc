// vellicor-logo: renders the product logo committed as source/resources/VellicorLogo.png:
//     vellicor-logo <out.png>
// The wordmark is built from strokes rather than a font, so the artwork does not depend on the
// fonts of the machine that renders it. An emblem (comb teeth inside a resonator's ring) sits to its
// left.

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
constexpr int logoWidth = 1273;
constexpr int logoHeight = 282;

const juce::Colour accent (0xFFFF2D96);
const juce::Colour accentLight (0xFFFF77B7);

// Letter outlines as stroke centre lines in a box of the given width and the cap height.
struct Letterer
{
    float top, bottom, stroke;

    float mid() const { return 0.5f * (top + bottom); }

    juce::Path v (float x, float w) const
    {
        juce::Path p;
        p.startNewSubPath (x, top);
        p.lineTo (x + 0.5f * w, bottom);
        p.lineTo (x + w, top);
        return p;
    }

    juce::Path e (float x, float w) const
    {
        juce::Path p;
        p.startNewSubPath (x + w, top);
        p.lineTo (x, top);
        p.lineTo (x, bottom);
        p.lineTo (x + w, bottom);
        p.startNewSubPath (x, mid());
        p.lineTo (x + 0.78f * w, mid());
        return p;
    }

    juce::Path l (float x, float w) const
    {
        juce::Path p;
        p.startNewSubPath (x, top);
        p.lineTo (x, bottom);
        p.lineTo (x + w, bottom);
        return p;
    }

    juce::Path i (float x) const
    {
        juce::Path p;
        p.startNewSubPath (x, top);
        p.lineTo (x, bottom);
        return p;
    }

    juce::Path c (float x, float w) const
    {
        // A squared C: straight back, rounded corners, open to the right.
        const float r = 0.42f * w;
        juce::Path p;
        p.startNewSubPath (x + w, top);
        p.lineTo (x + r, top);
        p.quadraticTo (x, top, x, top + r);
        p.lineTo (x, bottom - r);
        p.quadraticTo (x, bottom, x + r, bottom);
        p.lineTo (x + w, bottom);
        return p;
    }

    juce::Path o (float x, float w) const
    {
        juce::Path p;
        p.addRoundedRectangle (x, top, w, bottom - top, 0.42f * w);
        return p;
    }

    juce::Path r (float x, float w) const
    {
        const float y = mid() + 0.02f * (bottom - top);
        const float round = 0.5f * (y - top);
        juce::Path p;
        p.startNewSubPath (x, bottom);
        p.lineTo (x, top);
        p.lineTo (x + w - round, top);
        p.quadraticTo (x + w, top, x + w, top + round);
        p.quadraticTo (x + w, y, x + w - round, y);
        p.lineTo (x, y);
        p.startNewSubPath (x + w - 1.4f * round, y);
        p.lineTo (x + w, bottom);
        return p;
    }
};

// Comb teeth under a resonant envelope (the peaks of a feedback comb filter's response) inside
// a ring: the two stages of the plug-in in one sign.
void drawEmblem (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto ringArea = area.reduced (8.0f);
    g.setColour (accent);
    g.drawEllipse (ringArea, 14.0f);

    juce::Graphics::ScopedSaveState saved (g);
    juce::Path inside;
    inside.addEllipse (ringArea.reduced (17.0f));
    g.reduceClipRegion (inside);

    constexpr int bars = 7;
    const auto teeth = ringArea.reduced (20.0f);
    const float pitch = teeth.getWidth() / (float) bars;
    const float barWidth = 0.56f * pitch;

    for (int k = 0; k < bars; ++k)
    {
        const float t = ((float) k + 0.5f) / (float) bars;
        const float envelope = 0.3f + 0.7f * std::exp (-std::pow ((t - 0.5f) / 0.22f, 2.0f));
        const float height = teeth.getHeight() * envelope;
        const auto bar = juce::Rectangle<float> (teeth.getX() + (float) k * pitch + 0.5f * (pitch - barWidth),
                                                 teeth.getBottom() - height, barWidth, height + 30.0f);
        g.setColour (k == bars / 2 ? accentLight : accent.withAlpha (0.55f + 0.45f * envelope));
        g.fillRoundedRectangle (bar, 0.5f * barWidth);
    }
}

juce::Image renderLogo()
{
    juce::Image image (juce::Image::ARGB, logoWidth, logoHeight, true);
    juce::Graphics g (image);

    drawEmblem (g, { 40.0f, 46.0f, 190.0f, 190.0f });

    const Letterer letters { 66.0f, 216.0f, 25.0f };
    const float w = 92.0f;
    const float space = 40.0f;
    const float wordStart = 292.0f;
    float x = wordStart;
    juce::Path word;

    const auto add = [&] (const juce::Path& letter, float advance)
    {
        word.addPath (letter);
        x += advance + space;
    };

    add (letters.v (x, 106.0f), 106.0f);
    add (letters.e (x, w - 12.0f), w - 12.0f);
    add (letters.l (x, w - 16.0f), w - 16.0f);
    add (letters.l (x, w - 16.0f), w - 16.0f);
    add (letters.i (x), 0.0f);
    add (letters.c (x, w), w);
    add (letters.o (x, w + 22.0f), w + 22.0f);
    add (letters.r (x, w), w);

    const juce::PathStrokeType stroke (letters.stroke, juce::PathStrokeType::beveled, juce::PathStrokeType::butt);
    g.setColour (accent);
    g.strokePath (word, stroke);

    // An underline of fine comb ticks under the wordmark, fading to the right.
    const float wordEnd = x - space;
    const float lineY = letters.bottom + 28.0f;
    for (float tx = wordStart; tx + 5.0f <= wordEnd; tx += 14.0f)
    {
        const float fade = 1.0f - (tx - wordStart) / (wordEnd - wordStart);
        g.setColour (accent.withAlpha (0.2f + 0.6f * fade));
        g.fillRect (juce::Rectangle<float> (tx, lineY, 5.0f, 10.0f));
    }

    return image;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: vellicor-logo <out.png>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (renderLogo(), stream))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
