/*
 * Checks the spectrum maths against known answers, the demo excitation for repeatability, and the
 * demo command through its arguments, streams and files. The command tests call runDemo, look at
 * the status first, then read back what was written with an independent reader or image loader.
 * Each works in its own TemporaryFolder and compares the folder's whole listing, so a stray or
 * missing file fails the test as surely as wrong contents do.
 */
#include "DemoCommand.h"
#include "DemoExcitation.h"
#include "Spectrogram.h"
#include "ToolTestSupport.h"

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace vellicor::render;
using namespace vellicor::test;

namespace
{
// Calls the command inside the test process with string streams in place of a console. The streams
// are new for each call, so messages from one run cannot satisfy a check on the next.
CommandRun runDemo (const juce::StringArray& arguments)
{
    std::ostringstream out, err;
    CommandConsole console { out, err };
    CommandRun run;
    run.status = runDemoCommand (arguments, console);
    run.out = out.str();
    run.err = err.str();
    return run;
}
} // namespace

TEST (Spectrogram, TransformMatchesADirectFourierSum)
{
    // A fixed seed gives the same 64 values on every run; subtracting 0.5 centres them around
    // zero.
    juce::Random random (3);
    std::vector<std::complex<float>> data (64);
    for (auto& value : data)
        value = { random.nextFloat() - 0.5f, random.nextFloat() - 0.5f };

    // The transform works in place, so the untouched input is kept for the direct sum below.
    auto transformed = data;
    fourierTransform (transformed);

    for (size_t k = 0; k < data.size(); ++k)
    {
        // Sums the definition term by term in double precision, as the reference for the float
        // transform. It fixes the conventions too: a negative exponent and no scaling by the
        // length. For k = 1 and n = 16 the angle is -pi/2, so that sample is multiplied by -i.
        std::complex<double> sum;
        for (size_t n = 0; n < data.size(); ++n)
            sum += std::complex<double> (data[n]) * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * (double) (k * n) / 64.0);

        EXPECT_NEAR (transformed[k].real(), sum.real(), 1.0e-4) << "bin " << k;
        EXPECT_NEAR (transformed[k].imag(), sum.imag(), 1.0e-4) << "bin " << k;
    }
}

TEST (Spectrogram, FullScaleSineReadsZeroDecibelsInItsBin)
{
    constexpr double rate = 48000.0;
    constexpr int fftSize = 1024;
    // This is 1875 Hz, a whole number of cycles in 1024 samples, so the peak falls on a bin and
    // not between two.
    const double frequency = 40.0 * rate / fftSize; // exactly bin 40
    const auto sine = makeSine (2, 4096, frequency, rate, 1.0f);

    const auto levels = spectrumAt (sine, 2048, fftSize);
    // A real signal needs only the bins from 0 to half the sample rate, both included: 513 for
    // 1024 samples.
    ASSERT_EQ (levels.size(), (size_t) fftSize / 2 + 1);
    EXPECT_EQ (std::max_element (levels.begin(), levels.end()) - levels.begin(), 40);
    EXPECT_NEAR (levels[40], 0.0f, 0.01f);
    // Bin 60 lies 20 bins, or 937.5 Hz, above the tone; a high level there would mean energy
    // leaking far from the peak.
    EXPECT_LT (levels[60], -60.0f);

    // Past the end of the signal there is only silence.
    EXPECT_EQ (spectrumAt (sine, 100000, fftSize)[40], -200.0f);
}

TEST (DemoExcitation, IsTheSameEveryTimeAndLeavesRoomForTails)
{
    const auto first = makeDemoExcitation (48000.0);
    const auto second = makeDemoExcitation (48000.0);

    ASSERT_EQ (first.getNumChannels(), 2);
    EXPECT_EQ (first.getNumSamples(), 6 * 48000);
    EXPECT_NEAR (peakOf (first), 0.5f, 1.0e-6f);

    for (int ch = 0; ch < 2; ++ch)
    {
        // Compares the bytes, with no tolerance, so even a difference in the last bit of one
        // sample fails.
        EXPECT_EQ (std::memcmp (first.getReadPointer (ch), second.getReadPointer (ch), sizeof (float) * (size_t) first.getNumSamples()), 0);
        // Starts at sample 264000 (5.5 s) and covers 24000 samples, ending exactly at the
        // 288000th.
        EXPECT_EQ (first.getMagnitude (ch, 5 * 48000 + 24000, 24000), 0.0f) << "the last half second is silent";
    }

    // The length is fixed in seconds, so the sample count follows the rate: 264600 here.
    EXPECT_EQ (makeDemoExcitation (44100.0).getNumSamples(), 6 * 44100);
}

TEST (DemoCommand, WritesTheExcitationAndAComparisonPicture)
{
    TemporaryFolder scratch;
    const auto input = scratch.file ("demo-input.wav");
    const auto picture = scratch.file ("demo.png");

    auto run = runDemo ({ "excitation", input.getFullPathName(), "--rate", "44100" });
    ASSERT_EQ (run.status, 0) << run.err;
    const auto excitation = readWav (input);
    // Six seconds at 44100 shows that --rate reached the generator.
    EXPECT_EQ (excitation.getNumSamples(), 6 * 44100);

    // Any two files at one rate will do for the picture; the input against itself keeps it quick.
    run = runDemo ({ "compare", input.getFullPathName(), input.getFullPathName(), picture.getFullPathName(), "--title", "Test" });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE (run.out.contains (picture.getFullPathName()));

    const auto image = juce::ImageFileFormat::loadFrom (picture);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1600);
    EXPECT_EQ (image.getHeight(), 1080);
    EXPECT_EQ (scratch.entries(), (juce::StringArray { "demo-input.wav", "demo.png" }));
}

// Eleven notes a half second apart within the six seconds of the excitation, legato, with a
// pitch-bend swoop on the last one.
TEST (DemoCommand, WritesTheMelodyAsAStandardMidiFile)
{
    TemporaryFolder scratch;
    const auto melody = scratch.file ("melody.mid");

    const auto run = runDemo ({ "melody", melody.getFullPathName() });
    ASSERT_EQ (run.status, 0) << run.err;

    juce::FileInputStream stream (melody);
    juce::MidiFile file;
    ASSERT_TRUE (file.readFrom (stream));
    // Timestamps are read as ticks; the checks below are in seconds, so this has to come before
    // the loop.
    file.convertTimestampTicksToSeconds();

    int notes = 0, bends = 0;
    // A negative previousStart means that no note has been seen yet.
    double lastNoteOff = 0.0, previousStart = -1.0;
    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* event : *file.getTrack (t))
        {
            const auto& message = event->message;
            if (message.isNoteOn())
            {
                ++notes;
                // The first note is measured from 0 and must start there; each later one must
                // start 0.5 s after the one before. A note at 1.0 following one at 0.5 gives 0.5.
                // This relies on note-ons being met in time order.
                EXPECT_NEAR (message.getTimeStamp() - juce::jmax (0.0, previousStart), previousStart < 0.0 ? 0.0 : 0.5, 1.0e-6);
                previousStart = message.getTimeStamp();
            }
            bends += message.isPitchWheel() ? 1 : 0;
            if (message.isNoteOff())
                lastNoteOff = juce::jmax (lastNoteOff, message.getTimeStamp());
        }

    // Eleven starts at half-second steps put the last at 5.0 s, which leaves under a second for
    // its release.
    EXPECT_EQ (notes, 11);
    EXPECT_GT (bends, 0);
    EXPECT_LT (lastNoteOff, 6.0);
    EXPECT_EQ (scratch.entries(), (juce::StringArray { "melody.mid" }));
}

// Four triads three beats apart within the six seconds of the excitation; at each change the old
// chord is released before the new one sounds, so never more than three notes are held.
TEST (DemoCommand, WritesTheChordProgressionAsAStandardMidiFile)
{
    TemporaryFolder scratch;
    const auto chords = scratch.file ("chords.mid");

    const auto run = runDemo ({ "chords", chords.getFullPathName() });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE (run.out.contains ("chord progression"));

    juce::FileInputStream stream (chords);
    juce::MidiFile file;
    ASSERT_TRUE (file.readFrom (stream));
    file.convertTimestampTicksToSeconds();

    // Replays the events in file order, holding the notes that are down at each moment.
    std::set<int> held;
    std::vector<std::pair<double, std::set<int>>> sounded; // each chord as its last note starts
    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* event : *file.getTrack (t))
        {
            const auto& message = event->message;
            if (message.isNoteOn())
                held.insert (message.getNoteNumber());
            else if (message.isNoteOff())
                held.erase (message.getNoteNumber());
            else
                continue;

            // Checked after each note event, so a new note placed ahead of the old chord's
            // releases shows up as a fourth held note, even at the same timestamp.
            EXPECT_LE (held.size(), 3u) << "at " << message.getTimeStamp() << " s";
            EXPECT_LE (message.getTimeStamp(), 6.0);
            // The third note-on completes a chord and records it once. Repeating a note that is
            // already held would record the chord again and break the count below.
            if (held.size() == 3)
                sounded.emplace_back (message.getTimeStamp(), held);
        }

    // MIDI note numbers. The F and C chords are inverted, so no voice moves by more than two
    // semitones at a change. Three beats take 1.5 s, which gives the start times on the next line.
    const std::set<int> am { 57, 60, 64 }, f { 57, 60, 65 }, c { 55, 60, 64 }, g { 55, 59, 62 };
    const std::vector<std::pair<double, std::set<int>>> expected { { 0.0, am }, { 1.5, f }, { 3.0, c }, { 4.5, g } };
    ASSERT_EQ (sounded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (sounded[i].first, expected[i].first, 1.0e-6) << "chord " << i;
        EXPECT_EQ (sounded[i].second, expected[i].second) << "chord " << i;
    }

    EXPECT_TRUE (held.empty()) << "every note is released";
    EXPECT_EQ (scratch.entries(), (juce::StringArray { "chords.mid" }));
}

TEST (DemoCommand, RefusesBadArgumentsWithoutTouchingFiles)
{
    TemporaryFolder scratch;
    const auto input = scratch.file ("in.wav");
    writeWav (input, makeNoise (2, 4800, 1), 48000.0);
    // Differs from in.wav only in its sample rate, so that is the one thing the comparison can
    // object to.
    writeWav (scratch.file ("other-rate.wav"), makeNoise (2, 4800, 1), 44100.0);
    const auto inputBytes = input.loadFileAsString();
    const auto path = [&] (const char* name) { return scratch.file (name).getFullPathName(); };

    // Status 2 goes with a malformed command line, status 1 with a well-formed one whose files
    // cannot be used.
    const struct
    {
        juce::StringArray arguments;
        int status;
        const char* reason;
    } cases[] = {
        { {}, 2, "usage" },
        { { "draw" }, 2, "usage" },
        { { "excitation" }, 2, "usage" },
        { { "melody" }, 2, "usage" },
        { { "chords" }, 2, "usage" },
        { { "melody", path ("x.mid"), "--loud" }, 2, "unknown option --loud" },
        { { "excitation", path ("x.wav"), "--rate", "fast" }, 2, "--rate expects" },
        { { "excitation", path ("x.wav"), "--loud" }, 2, "unknown option --loud" },
        { { "compare", path ("in.wav"), path ("in.wav") }, 2, "usage" },
        { { "compare", path ("missing.wav"), path ("in.wav"), path ("x.png") }, 1, "does not exist" },
        { { "compare", path ("in.wav"), path ("other-rate.wav"), path ("x.png") }, 1, "different sample rates" },
        { { "compare", path ("in.wav"), path ("in.wav"), path ("in.wav") }, 1, "is the input file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runDemo (c.arguments);
        EXPECT_EQ (run.status, c.status);
        EXPECT_TRUE (run.err.startsWith ("vellicor-demo: error: ")) << run.err;
        EXPECT_TRUE (run.err.contains (c.reason)) << run.err;
        // With the trailing newline trimmed, no other may remain: the error has to fit on one
        // line.
        EXPECT_EQ (run.err.trimEnd().indexOfChar ('\n'), -1) << run.err;
        // Checked after every case, since the last one names the input as its own output picture.
        EXPECT_EQ (input.loadFileAsString(), inputBytes);
        // The refused outputs x.mid, x.wav and x.png must not appear, not even as empty files.
        EXPECT_EQ (scratch.entries(), (juce::StringArray { "in.wav", "other-rate.wav" }));
    }
}
