/*
 * Feeds a synthesised signal through the processor block by block, calling back between blocks on
 * the same thread so an editor can follow the audio, then turns the component into an image and
 * the image into a PNG. ScratchHome changes the environment of the whole process, so it must be
 * created before anything looks up the home folder and outlive any editor that saves settings on
 * closing.
 */
#include "preview/EditorPreview.h"

#include "processor/PluginProcessor.h"

#include <cstdlib>

namespace vellicor::preview
{
void playTestSignal (VellicorAudioProcessor& processor, double sampleRate, int blockSize, double seconds,
                     const std::function<void()>& tick)
{
    const int numChannels = juce::jmax (1, processor.getTotalNumOutputChannels());
    const int totalSamples = (int) (seconds * sampleRate);
    const int samplesPerTick = (int) (0.033 * sampleRate);
    const int burstPeriod = (int) (0.25 * sampleRate);

    // The bursts are placed so the last one starts shortly before the end: the picture then shows
    // the stages ringing rather than a fully decayed tail.
    const int lastBurstLead = (int) (0.02 * sampleRate);

    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;
    // The fixed seed gives the same noise on each run, so pictures stay comparable.
    juce::Random random (0x5C4EE9);
    float burst = 0.0f;
    int untilTick = samplesPerTick;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const int n = juce::jmin (blockSize, totalSamples - start);
        buffer.setSize (numChannels, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            const int t = start + i;

            // Counted back from the end: one second at 44.1 kHz puts bursts at samples 10143,
            // 21168, 32193 and 43218, with only the tone before the first.
            if ((totalSamples - t) % burstPeriod == lastBurstLead)
                burst = 1.0f;

            burst *= 0.9993f;
            const float tone = 0.12f * (float) std::sin (juce::MathConstants<double>::twoPi * 110.0 * t / sampleRate);
            const float noise = 0.5f * burst * (2.0f * random.nextFloat() - 1.0f);

            for (int ch = 0; ch < numChannels; ++ch)
                buffer.setSample (ch, i, tone + noise);
        }

        processor.processBlock (buffer, midi);

        untilTick -= n;
        if (untilTick <= 0)
        {
            // Adding rather than resetting carries the overshoot forward. At 44.1 kHz with blocks
            // of 512, the third block takes 1455 to -81, so the next countdown starts at 1374.
            untilTick += samplesPerTick;

            if (tick != nullptr)
                tick();
        }
    }
}

juce::Image render (juce::Component& component)
{
    // An empty component gives an invalid image, which writePng rejects.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid() || ! file.getParentDirectory().createDirectory())
        return false;

    // FileOutputStream appends to an existing file, so the old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
namespace
{
std::optional<std::string> environmentVariable (const char* name)
{
    // Copied at once, since a later setenv may invalidate the pointer. An unset variable stays
    // distinct from an empty one.
    if (const char* value = std::getenv (name))
        return std::string (value);

    return std::nullopt;
}

void restoreEnvironmentVariable (const char* name, const std::optional<std::string>& value)
{
    if (value.has_value())
        setenv (name, value->c_str(), 1);
    else
        unsetenv (name);
}
} // namespace

ScratchHome::ScratchHome()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("vellicor-home-" + juce::Uuid().toString())),
      previousHome (environmentVariable ("HOME")),
      previousConfigHome (environmentVariable ("XDG_CONFIG_HOME"))
{
    // The old values are already saved by the initialisers, which must run before these changes.
    folder.createDirectory();
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
}

ScratchHome::~ScratchHome()
{
    restoreEnvironmentVariable ("HOME", previousHome);
    restoreEnvironmentVariable ("XDG_CONFIG_HOME", previousConfigHome);
    folder.deleteRecursively();
}
} // namespace vellicor::preview
