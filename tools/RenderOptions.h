#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace vellicor::render
{
// One "--set ID=VALUE" from the command line, as typed.
struct ParameterAssignment
{
    juce::String parameterID;
    juce::String valueText;
};

// Everything the renderer's command line can ask for.
struct RenderOptions
{
    static constexpr int defaultBlockSize = 512;
    static constexpr double defaultTailSeconds = 2.0;
    static constexpr int defaultBitsPerSample = 32;

    juce::File inputFile;
    juce::File outputFile;
    int blockSize = defaultBlockSize;
    double tailSeconds = defaultTailSeconds;
    int bitsPerSample = defaultBitsPerSample;
    std::vector<ParameterAssignment> assignments;
    juce::File midiFile;
    juce::File presetFile;
    std::optional<double> tempoBpm;
    bool listParameters = false;
    bool showHelp = false;
    bool quiet = false;
};

// Reads one "ID=VALUE" as typed after --set (by the renderer and the screenshot tool) and appends
// it; fails with a one-line reason when the text has no ID before an "=".
juce::Result parseParameterAssignment (const juce::String& text, std::vector<ParameterAssignment>& assignments);

// Turns the arguments (without the program name) into options. Relative paths are resolved against
// the current working directory. Fails with a one-line reason on anything it cannot take as given.
juce::Result parseRenderArguments (const juce::StringArray& arguments, RenderOptions& options);

// The text printed by --help.
juce::String renderUsage();
} // namespace vellicor::render
