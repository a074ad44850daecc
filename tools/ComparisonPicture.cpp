/*
 * Draws two audio buffers as stacked waveform and spectrogram panels and saves the image as PNG.
 * drawComparison builds one TimeAxis from the longer buffer and passes it to the helpers that
 * place things in time, so a given moment falls in the same pixel column everywhere and a shorter
 * waveform stops part-way across. Panels are cut from the top of a shrinking rectangle, input
 * first, then output. A panel's content covers its whole area, so its label has to be drawn
 * afterwards. Both buffers are read at one sample rate, which the caller must ensure.
 */
#include "ComparisonPicture.h"

#include "SafeOutputFile.h"
#include "Spectrogram.h"

namespace vellicor::render
{
namespace
{
constexpr int pictureWidth = 1600;
constexpr int pictureHeight = 1080;
constexpr int margin = 24;
constexpr int axisWidth = 64;     // frequency and level labels, left of the panels
constexpr int titleHeight = 56;
constexpr int timeAxisHeight = 32;
constexpr int panelGap = 14;
constexpr int waveformHeight = 150;
constexpr int fftSize = 4096;
constexpr float lowestFrequency = 30.0f;
constexpr float floorDb = -96.0f;

const juce::Colour background { 0xff101218 };
const juce::Colour panelBackground { 0xff181b24 };
const juce::Colour gridColour { 0xff2c3140 };
const juce::Colour textColour { 0xffd8dce6 };
const juce::Colour inputColour { 0xff7fb8ff };
const juce::Colour outputColour { 0xffffb45c };

juce::Font labelFont (float height, bool bold = false)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}

// Maps time to x across every panel alike, so the input and output line up.
struct TimeAxis
{
    // With the picture's 88-pixel left edge and 1488-pixel width, 3 s of a 6 s signal lands at 88
    // + 744 = 832. totalSeconds must be above zero.
    float xFor (double seconds) const { return (float) left + (float) (seconds / totalSeconds) * (float) width; }

    int left, width;
    double totalSeconds;
};

void drawPanelLabel (juce::Graphics& g, juce::Rectangle<int> panel, const juce::String& text, juce::Colour colour)
{
    const auto font = labelFont (15.0f, true);
    const auto box = juce::Rectangle<int> (panel.getX() + 8, panel.getY() + 6, font.getStringWidth (text) + 16, 22);
    g.setColour (background.withAlpha (0.75f));
    g.fillRoundedRectangle (box.toFloat(), 4.0f);
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, box, juce::Justification::centred);
}

void drawTimeGrid (juce::Graphics& g, juce::Rectangle<int> panel, const TimeAxis& axis)
{
    g.setColour (gridColour);
    // Starts at 1 and stops short of the end, so no line is drawn at 0 or at the exact end; 6 s
    // gives lines at 1 to 5.
    for (int second = 1; second < axis.totalSeconds; ++second)
        g.drawVerticalLine ((int) axis.xFor (second), (float) panel.getY(), (float) panel.getBottom());
}

void drawWaveform (juce::Graphics& g, juce::Rectangle<int> panel, const juce::AudioBuffer<float>& audio,
                   double sampleRate, const TimeAxis& axis, juce::Colour colour)
{
    g.setColour (panelBackground);
    g.fillRect (panel);
    drawTimeGrid (g, panel, axis);

    const auto centre = (float) panel.getCentreY();
    const auto halfHeight = (float) panel.getHeight() * 0.45f;

    g.setColour (gridColour);
    g.drawHorizontalLine (panel.getCentreY(), (float) panel.getX(), (float) panel.getRight());
    g.setColour (textColour.withAlpha (0.6f));
    g.setFont (labelFont (12.0f));
    for (const auto level : { 1.0f, 0.0f, -1.0f })
        g.drawText (juce::String (level, 0), panel.getX() - axisWidth, (int) (centre - level * halfHeight) - 8,
                    axisWidth - 8, 16, juce::Justification::centredRight);

    // One vertical stroke per pixel column from the lowest to the highest sample under it, so a
    // picture of seconds of audio still shows every peak.
    g.setColour (colour);
    const auto samplesPerPixel = axis.totalSeconds * sampleRate / axis.width;
    for (int x = 0; x < axis.width; ++x)
    {
        const auto start = (int) (x * samplesPerPixel);
        // The extra sample closes gaps left by rounding: at 193.5 samples per column, column 0
        // reads samples 0 to 193 and column 1 reads 193 to 387. It also gives a column at least
        // one sample when there are more columns than samples. Past the end of a shorter or empty
        // buffer, start is not below end, so nothing is read.
        const auto end = juce::jmin (audio.getNumSamples(), (int) ((x + 1) * samplesPerPixel) + 1);
        if (start >= end)
            continue;

        // Seeded with a real sample rather than zero, since a range that began at zero would
        // stretch each stroke to the centre line.
        auto range = juce::Range<float>::emptyRange (audio.getSample (0, start));
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            range = range.getUnionWith (audio.findMinMax (ch, start, end - start));

        const auto top = centre - juce::jlimit (-1.0f, 1.0f, range.getEnd()) * halfHeight;
        const auto bottom = centre - juce::jlimit (-1.0f, 1.0f, range.getStart()) * halfHeight;
        // Silence or a constant level has no height, so the stroke is kept at least one pixel
        // tall.
        g.drawVerticalLine (axis.left + x, top, juce::jmax (bottom, top + 1.0f));
    }
}

juce::Colour heatColour (float db)
{
    // Dark blue through violet and orange to pale yellow, like most analysers.
    static const juce::ColourGradient heat = []
    {
        juce::ColourGradient gradient (juce::Colour (0xff0b0d1a), 0.0f, 0.0f, juce::Colour (0xfffff6c8), 1.0f, 0.0f, false);
        gradient.addColour (0.3, juce::Colour (0xff3b1a6e));
        gradient.addColour (0.55, juce::Colour (0xffb5336b));
        gradient.addColour (0.8, juce::Colour (0xfff98c3a));
        return gradient;
    }();
    // Spreads floorDb to 0 dB over the gradient: -96 gives 0, -48 gives 0.5 and 0 gives 1; levels
    // outside are clamped to the end colours.
    return heat.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) ((db - floorDb) / -floorDb)));
}

void drawSpectrogram (juce::Graphics& g, juce::Rectangle<int> panel, const juce::AudioBuffer<float>& audio,
                      double sampleRate, const TimeAxis& axis)
{
    const auto highestFrequency = (float) juce::jmin (20000.0, sampleRate * 0.5);
    const auto frequencyAtRow = [&] (int row)
    {
        // Rows count down from the top while frequency rises upwards, hence the subtraction from
        // 1; the added half takes the row's centre.
        const auto proportion = 1.0f - ((float) row + 0.5f) / (float) panel.getHeight();
        return lowestFrequency * std::pow (highestFrequency / lowestFrequency, proportion);
    };

    // The bins each pixel row covers on the logarithmic frequency axis.
    const auto binWidth = (float) (sampleRate / fftSize);
    std::vector<std::pair<int, int>> rowBins ((size_t) panel.getHeight());
    for (int row = 0; row < panel.getHeight(); ++row)
    {
        // A row runs from the centre of the row below it to its own centre, rounded outwards so
        // that neighbours leave no bin out between them. At 48 kHz the bottom row covers bins 2 to
        // 3 and the top row 1653 to 1689.
        const auto low = (int) std::floor (frequencyAtRow (row + 1) / binWidth);
        const auto high = (int) std::ceil (frequencyAtRow (row) / binWidth);
        rowBins[(size_t) row] = { juce::jlimit (0, fftSize / 2, low), juce::jlimit (0, fftSize / 2, juce::jmax (low, high)) };
    }

    juce::Image picture (juce::Image::RGB, axis.width, panel.getHeight(), false);
    const auto samplesPerPixel = axis.totalSeconds * sampleRate / axis.width;
    for (int x = 0; x < axis.width; ++x)
    {
        // One spectrum per column, taken at the sample in its middle. The lookup below needs
        // levels to hold at least fftSize / 2 + 1 entries.
        const auto levels = spectrumAt (audio, (juce::int64) ((x + 0.5) * samplesPerPixel), fftSize);
        for (int row = 0; row < panel.getHeight(); ++row)
        {
            const auto [low, high] = rowBins[(size_t) row];
            // The loudest bin, not the average, so a narrow resonance still shows in the high
            // rows, where one row spans dozens of bins.
            const auto loudest = *std::max_element (levels.begin() + low, levels.begin() + high + 1);
            picture.setPixelAt (x, row, heatColour (loudest));
        }
    }
    g.drawImageAt (picture, axis.left, panel.getY());

    g.setFont (labelFont (12.0f));
    for (const auto frequency : { 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f })
    {
        if (frequency > highestFrequency)
            break;

        // The inverse of frequencyAtRow: with a 20 kHz top, 1000 Hz gives 0.54 and lands 165
        // pixels above the bottom of a 306-pixel panel.
        const auto proportion = std::log (frequency / lowestFrequency) / std::log (highestFrequency / lowestFrequency);
        const auto y = panel.getBottom() - (int) (proportion * (float) panel.getHeight());
        g.setColour (gridColour.withAlpha (0.7f));
        g.drawHorizontalLine (y, (float) panel.getX(), (float) panel.getX() + 6.0f);
        g.setColour (textColour.withAlpha (0.6f));
        const auto text = frequency >= 1000.0f ? juce::String (frequency / 1000.0f, 0) + "k" : juce::String (frequency, 0);
        g.drawText (text, panel.getX() - axisWidth, y - 8, axisWidth - 8, 16, juce::Justification::centredRight);
    }
}

void drawTimeAxis (juce::Graphics& g, int y, const TimeAxis& axis)
{
    g.setColour (textColour.withAlpha (0.7f));
    g.setFont (labelFont (13.0f));
    for (int second = 0; second <= (int) axis.totalSeconds; ++second)
    {
        const auto x = (int) axis.xFor (second);
        g.drawVerticalLine (x, (float) y, (float) y + 5.0f);
        g.drawText (juce::String (second) + " s", x - 30, y + 6, 60, 18, juce::Justification::centred);
    }
}
} // namespace

juce::Image drawComparison (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                            double sampleRate, const juce::String& title)
{
    juce::Image image (juce::Image::RGB, pictureWidth, pictureHeight, true);
    juce::Graphics g (image);
    g.fillAll (background);

    g.setColour (textColour);
    g.setFont (labelFont (24.0f, true));
    g.drawText (title, margin, margin / 2, pictureWidth - 2 * margin, 32, juce::Justification::centredLeft);

    // At least one sample, since two empty buffers would otherwise make totalSeconds zero and xFor
    // divide by it.
    const auto longest = juce::jmax (input.getNumSamples(), output.getNumSamples(), 1);
    const TimeAxis axis { margin + axisWidth, pictureWidth - 2 * margin - axisWidth, longest / sampleRate };

    // What remains after title, time axis, margin, gaps and waveforms is split in two: (1080 - 56
    // - 32 - 24 - 56 - 300) / 2 = 306 pixels.
    const auto spectrogramHeight = (pictureHeight - titleHeight - timeAxisHeight - margin - 4 * panelGap - 2 * waveformHeight) / 2;
    auto area = juce::Rectangle<int> (axis.left, titleHeight, axis.width, pictureHeight - titleHeight - timeAxisHeight - margin);

    const struct
    {
        const juce::AudioBuffer<float>& audio;
        const char* name;
        juce::Colour colour;
    } signals[] = { { input, "Input", inputColour }, { output, "Output (through Vellicor)", outputColour } };

    for (const auto& signal : signals)
    {
        const auto waveformPanel = area.removeFromTop (waveformHeight);
        area.removeFromTop (panelGap);
        const auto spectrogramPanel = area.removeFromTop (spectrogramHeight);
        area.removeFromTop (panelGap);

        drawWaveform (g, waveformPanel, signal.audio, sampleRate, axis, signal.colour);
        drawPanelLabel (g, waveformPanel, juce::String (signal.name) + " - waveform", signal.colour);
        drawSpectrogram (g, spectrogramPanel, signal.audio, sampleRate, axis);
        drawPanelLabel (g, spectrogramPanel, juce::String (signal.name) + " - spectrogram", signal.colour);
    }

    // The loop has used up the area, including a gap after the last panel; stepping back over that
    // gap puts the ticks 4 pixels below the last spectrogram.
    drawTimeAxis (g, area.getY() - panelGap + 4, axis);
    return image;
}

juce::Result writePng (const juce::File& target, const juce::Image& image)
{
    return writeFileAtomically (target, [&] (const juce::File& temporary)
    {
        juce::FileOutputStream stream (temporary);
        juce::PNGImageFormat png;

        if (stream.failedToOpen() || ! png.writeImageToStream (image, stream))
            return juce::Result::fail ("cannot write " + target.getFullPathName());

        // The stream buffers its writes, so a full disk may show up only on the flush; the status
        // is therefore checked after it, before success is reported.
        stream.flush();
        if (stream.getStatus().failed())
            return juce::Result::fail ("cannot write " + target.getFullPathName() + ": " + stream.getStatus().getErrorMessage());

        return juce::Result::ok();
    });
}
} // namespace vellicor::render
