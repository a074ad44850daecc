// vellicor-screenshot: saves a picture of the editor after it has run with audio for a while:
//     vellicor-screenshot <out.png> [width height] [--modulation] [--set ID=VALUE ...]
// The size is clamped to the editor's limits; --modulation shows the MODULATION page; --set takes
// the same parameter assignments as vellicor-render, so the picture can show the patch it plays.

#include "ParameterSettings.h"

#include "preview/EditorPreview.h"
#include "editor/shell/PluginEditor.h"

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// At 48000 Hz this is 144000 samples, or 281.25 blocks of 512, so not a whole number of blocks.
constexpr double secondsOfAudio = 3.0;

const char* const usage = "usage: vellicor-screenshot <out.png> [width height] [--modulation] [--set ID=VALUE ...]\n";

struct ScreenshotOptions
{
    juce::File outputFile;
    std::optional<juce::Point<int>> size;
    bool modulationPage = false;
    std::vector<vellicor::render::ParameterAssignment> assignments;
};

// Returns nothing for a command line it cannot use, and main then prints the usage and exits with
// 2. A bad assignment also prints its own reason first.
std::optional<ScreenshotOptions> parseArguments (const juce::StringArray& args)
{
    ScreenshotOptions options;
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--modulation")
        {
            options.modulationPage = true;
        }
        else if (args[i] == "--set" && i + 1 < args.size())
        {
            const auto parsed = vellicor::render::parseParameterAssignment (args[++i], options.assignments);
            if (parsed.failed())
            {
                std::cerr << parsed.getErrorMessage() << "\n";
                return std::nullopt;
            }
        }
        else if (args[i].startsWith ("--"))
        {
            // Unknown options end here, and so does --set as the last argument, because the branch
            // above needs a value after it.
            return std::nullopt;
        }
        else
        {
            positional.add (args[i]);
        }
    }

    // One argument is the output path alone, three add width and height. Two would be a width with
    // no height, so that is refused.
    if (positional.size() != 1 && positional.size() != 3)
        return std::nullopt;

    options.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);

    // getIntValue gives 0 for text that does not start with a number.
    if (positional.size() == 3)
        options.size = juce::Point<int> (positional[1].getIntValue(), positional[2].getIntValue());

    return options;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const auto options = parseArguments (args);

    if (! options.has_value())
    {
        std::cerr << usage;
        return 2;
    }

    // Declared before the processor and editor, so JUCE is initialised when they are built and
    // shut down only after they are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    const vellicor::preview::ScratchHome home;

    VellicorAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // Applied before the editor exists and before audio is played, so both work with the requested
    // patch from the start.
    const auto applied = vellicor::render::applySettings (processor, options->assignments,
                                                          [] (const juce::String& warning) { std::cerr << warning << "\n"; });
    if (applied.failed())
    {
        std::cerr << applied.getErrorMessage() << "\n";
        return 2;
    }

    auto editor = std::make_unique<VellicorAudioProcessorEditor> (processor);

    if (options->size.has_value())
        editor->setSize (options->size->x, options->size->y);

    if (options->modulationPage)
        editor->showModulationPage();

    // main runs no message loop to fire the editor's timer, so the callback calls timerCallback by
    // hand to let the editor follow the audio.
    vellicor::preview::playTestSignal (processor, sampleRate, blockSize, secondsOfAudio,
                                       [&] { editor->timerCallback(); });

    const bool written = vellicor::preview::writePng (vellicor::preview::render (*editor), options->outputFile);
    // JUCE requires an editor to be deleted before its processor.
    editor.reset();

    if (! written)
    {
        std::cerr << "could not write " << options->outputFile.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
