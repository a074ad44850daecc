#pragma once

#include "CommandConsole.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace vellicor::render
{
// The vellicor-bank command behind `make run`:
//   vellicor-bank OUTPUT_FOLDER
// renders every factory preset on the demo's input and writes one picture per preset (input and
// output waveform and spectrogram) plus index.html, which shows them all on one page, into
// OUTPUT_FOLDER (created when missing). Reports go to console.out, the one-line error to console.err.
// Returns the exit status.
int runBankCommand (const juce::StringArray& arguments, CommandConsole& console);

// The page that lists the pictures: each entry is a preset's name, its picture's file name (in the
// same folder) and its output peak in dBFS. Names are escaped; they may hold any character.
struct BankPageEntry
{
    juce::String name;
    juce::String pictureFileName;
    float peakDb = 0.0f;
};

juce::String bankIndexPage (const std::vector<BankPageEntry>& entries, const juce::String& inputDescription);
} // namespace vellicor::render
