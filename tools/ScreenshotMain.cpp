// vellicor-screenshot: saves a picture of the editor after it has run with audio for a while:
//     vellicor-screenshot <out.png> [width height] [--modulation]
// The size is clamped to the editor's limits; --modulation shows the MODULATION page.

#include "editor/EditorPreview.h"
#include "editor/PluginEditor.h"

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const bool modulation = args.contains ("--modulation");
    args.removeString ("--modulation");

    if (args.size() != 1 && args.size() != 3)
    {
        std::cerr << "usage: vellicor-screenshot <out.png> [width height] [--modulation]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const vellicor::preview::ScratchHome home;

    VellicorAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    auto editor = std::make_unique<VellicorAudioProcessorEditor> (processor);

    if (args.size() == 3)
        editor->setSize (args[1].getIntValue(), args[2].getIntValue());

    if (modulation)
        editor->showModulationPage();

    vellicor::preview::playTestSignal (processor, sampleRate, blockSize, 3.0, [&] { editor->timerCallback(); });

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    const bool written = vellicor::preview::writePng (vellicor::preview::render (*editor), file);
    editor.reset();

    if (! written)
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << file.getFullPathName() << "\n";
    return 0;
}
