#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

class VellicorAudioProcessor;

// Brings an editor to life outside a host, for screenshots: plays a test signal through the
// processor while ticking the editor's refresh timer at its real rate, then renders it.
namespace vellicor::preview
{
// Plays `seconds` of plucked noise bursts over a low tone through the (prepared) processor in
// blocks of `blockSize`, calling `tick` after every 33 ms of audio.
void playTestSignal (VellicorAudioProcessor& processor, double sampleRate, int blockSize, double seconds,
                     const std::function<void()>& tick);

// The component as it looks now, rendered with the software renderer at scale 1.
juce::Image render (juce::Component& component);

// Writes a PNG, replacing the file; false when it cannot be written.
bool writePng (const juce::Image& image, const juce::File& file);

// Points HOME at a fresh temporary folder for its lifetime, and takes XDG_CONFIG_HOME away so the
// configuration folder is the one below it. An editor remembers its size in the user's settings
// file when it closes; a preview or a test must not change what the user's next editor opens at.
class ScratchHome
{
public:
    ScratchHome();
    ~ScratchHome();

    const juce::File folder;

private:
    const std::optional<std::string> previousHome, previousConfigHome;

    JUCE_DECLARE_NON_COPYABLE (ScratchHome)
};
} // namespace vellicor::preview
