/*
 * Reduces a render to a JSON tree of windowed RMS levels and raw excerpts, and measures how far a
 * later render strays from a stored tree. compareWithRecording parses the fixture file, then
 * either stores a new tree under the case name or hands the stored one to differenceFrom. Fresh
 * and stored levels both come from levelsOf, so they are cut into windows in the same way. One
 * RecordingDifference travels through the level pass and the excerpt pass and keeps the worst
 * value met in either.
 */
#include "support/RecordedAudio.h"

#include <cmath>

namespace vellicor::test
{
namespace
{
// windowSamples must be positive, because it is the loop's step.
juce::var levelsOf (const juce::AudioBuffer<float>& render, int channel, int windowSamples)
{
    juce::Array<juce::var> levels;

    for (int start = 0; start < render.getNumSamples(); start += windowSamples)
    {
        // The last window shrinks to what is left, so the read stays inside the buffer: 1000
        // samples in windows of 480 give lengths 480, 480 and 40.
        const int n = juce::jmin (windowSamples, render.getNumSamples() - start);
        levels.add ((double) render.getRMSLevel (channel, start, n));
    }

    return levels;
}

juce::var excerptOf (const juce::AudioBuffer<float>& render, int channel, int start, int length)
{
    juce::Array<juce::var> samples;

    // An excerpt that begins near the end is cut short rather than padded.
    for (int i = start; i < juce::jmin (start + length, render.getNumSamples()); ++i)
        samples.add ((double) render.getSample (channel, i));

    return samples;
}

juce::var recordingOf (const juce::AudioBuffer<float>& render, const RecordingLayout& layout)
{
    // The raw pointer gets its owner at the return, where it becomes a reference-counted var.
    auto* recording = new juce::DynamicObject();
    recording->setProperty ("channels", render.getNumChannels());
    recording->setProperty ("samples", render.getNumSamples());
    recording->setProperty ("windowSamples", layout.windowSamples);

    juce::Array<juce::var> levels;
    for (int ch = 0; ch < render.getNumChannels(); ++ch)
        levels.add (levelsOf (render, ch, layout.windowSamples));
    recording->setProperty ("levels", levels);

    juce::Array<juce::var> excerpts;
    for (int start = 0; start < render.getNumSamples(); start += layout.excerptEvery)
    {
        auto* excerpt = new juce::DynamicObject();
        excerpt->setProperty ("start", start);

        juce::Array<juce::var> channels;
        for (int ch = 0; ch < render.getNumChannels(); ++ch)
            channels.add (excerptOf (render, ch, start, layout.excerptSamples));
        excerpt->setProperty ("channels", channels);
        excerpts.add (juce::var (excerpt));
    }
    recording->setProperty ("excerpts", excerpts);

    return recording;
}

void note (RecordingDifference& difference, double value, const juce::String& where)
{
    // A NaN on either side is as far off as anything can be.
    if (std::isnan (value))
        value = std::numeric_limits<double>::infinity();

    // Strictly greater, so a tie keeps the earlier place and an exact match leaves where empty. An
    // unconverted NaN would fail this test and go unreported.
    if (value > difference.largest)
    {
        difference.largest = value;
        difference.where = where;
    }
}

RecordingDifference differenceFrom (const juce::var& recording, const juce::AudioBuffer<float>& render,
                                    const RecordingLayout& layout)
{
    RecordingDifference difference;

    // Levels are matched by window index, so these three must agree first. The excerpt settings
    // are not compared, since each stored excerpt carries its own start and length.
    if ((int) recording["channels"] != render.getNumChannels() || (int) recording["samples"] != render.getNumSamples()
        || (int) recording["windowSamples"] != layout.windowSamples)
    {
        difference.problem = "the recording has another length, channel count or window";
        return difference;
    }

    for (int ch = 0; ch < render.getNumChannels(); ++ch)
    {
        const auto* recorded = recording["levels"][ch].getArray();
        const auto now = levelsOf (render, ch, layout.windowSamples);

        for (int w = 0; recorded != nullptr && w < recorded->size(); ++w)
            note (difference, std::abs ((double) (*recorded)[w] - (double) now[w]),
                  "level of window " + juce::String (w) + ", channel " + juce::String (ch));
    }

    if (const auto* excerpts = recording["excerpts"].getArray())
    {
        for (const auto& excerpt : *excerpts)
        {
            const int start = excerpt["start"];

            for (int ch = 0; ch < render.getNumChannels(); ++ch)
            {
                const auto* recorded = excerpt["channels"][ch].getArray();

                // Index i counts from the excerpt's start: i = 7 in the excerpt at 48000 is render
                // sample 48007.
                for (int i = 0; recorded != nullptr && i < recorded->size() && start + i < render.getNumSamples(); ++i)
                    note (difference, std::abs ((double) (*recorded)[i] - (double) render.getSample (ch, start + i)),
                          "excerpt at " + juce::String (start) + ", channel " + juce::String (ch) + ", sample "
                              + juce::String (i));
            }
        }
    }

    return difference;
}
} // namespace

bool recordingFixtures()
{
    return juce::SystemStats::getEnvironmentVariable ("VELLICOR_RECORD_FIXTURES", {}) == "1";
}

RecordingDifference compareWithRecording (const juce::File& fixtureFile, const juce::String& caseName,
                                          const juce::AudioBuffer<float>& render, const RecordingLayout& layout)
{
    auto fixture = juce::JSON::parse (fixtureFile);

    if (recordingFixtures())
    {
        // Only an unusable or absent fixture is replaced by an empty object; otherwise the other
        // cases in the file are kept.
        if (! fixture.isObject())
            fixture = new juce::DynamicObject();

        fixture.getDynamicObject()->setProperty (caseName, recordingOf (render, layout));
        fixtureFile.getParentDirectory().createDirectory();
        // Written over several lines, with nine decimal places requested, so stored values can be
        // slightly rounded.
        fixtureFile.replaceWithText (juce::JSON::toString (fixture, false, 9));
        return {};
    }

    // largest stays 0 here, so a caller has to look at problem as well.
    if (! fixture.hasProperty (caseName))
        return { 0.0, {}, "no recording of \"" + caseName + "\" in " + fixtureFile.getFullPathName() };

    return differenceFrom (fixture[juce::Identifier (caseName)], render, layout);
}
} // namespace vellicor::test
