#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Golden recordings that say how far off a render is. A render is kept as the RMS level of each
// channel over short windows plus a few short excerpts of raw samples; a later render is compared
// with it sample by sample over the excerpts and level by level over the windows, and a failure
// names the largest difference and where it lies.
//
// Run a suite with VELLICOR_RECORD_FIXTURES=1 in the environment to write the fixtures afresh
// from the current build instead of comparing (and review the diff before committing it).
namespace vellicor::test
{
struct RecordingLayout
{
    int windowSamples = 480;   // the RMS level is kept per window of this length
    int excerptSamples = 32;   // each excerpt keeps this many raw samples
    int excerptEvery = 48000;  // an excerpt starts at 0, this, twice this, ...
};

// The largest difference found, or 0 when the render matches exactly.
struct RecordingDifference
{
    double largest = 0.0;
    juce::String where; // "excerpt at 96000, channel 1, sample 7" or "level of window 12, channel 0"
    juce::String problem; // set when the fixture is missing or does not fit the render
};

// True when the suite should write its fixtures rather than compare with them.
bool recordingFixtures();

// Compares render with the recording named caseName in fixtureFile (a JSON file holding several
// named recordings), or stores it there when recording.
RecordingDifference compareWithRecording (const juce::File& fixtureFile, const juce::String& caseName,
                                          const juce::AudioBuffer<float>& render, const RecordingLayout& layout);
} // namespace vellicor::test
