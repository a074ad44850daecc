/*
 * Runs the render command on small generated audio files and checks its exit status, its messages
 * and the WAV it leaves. The fixture gives each test a folder of its own with one input and one
 * output path; a test writes the input, runs the command with its options and reads the output
 * back. With the mix at 0 and the limiter off, the output can be predicted from the input and the
 * measured delay, so those tests compare sample by sample, while others check length, finiteness
 * or peak. The tests for bad input and interruption also list the folder, so a leftover temporary
 * file fails them. All but the last test call the command in this process; the last one spawns the
 * built executable.
 */
#include "ToolTestSupport.h"

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vellicor::test;

namespace
{
// A warning has "warning: " where this has "error: ", so isOneErrorLine does not accept a warning
// as a failure message.
constexpr const char* errorPrefix = "vellicor-render: error: ";

// A test input (noise plus a tone, well below full scale) in a scratch folder, and the output path.
struct RenderCommand : ::testing::Test
{
    // The buffer is not told the file's sample rate. In a 44.1 or 96 kHz file the tone merely
    // plays at another pitch, which does no harm because comparisons go by sample index.
    juce::AudioBuffer<float> makeInput (int numChannels, int numSamples)
    {
        auto audio = makeNoise (numChannels, numSamples, 11, 0.2f);
        const auto tone = makeSine (numChannels, numSamples, 330.0, 48000.0, 0.3f);
        for (int ch = 0; ch < numChannels; ++ch)
            audio.addFrom (ch, 0, tone, ch, 0, numSamples);
        return audio;
    }

    // Puts the two paths ahead of the options: { "--tail", "0" } becomes { in.wav, out.wav,
    // "--tail", "0" }. Cases that need other paths build their argument list themselves.
    juce::StringArray withFiles (juce::StringArray options) const
    {
        options.insert (0, input.getFullPathName());
        options.insert (1, output.getFullPathName());
        return options;
    }

    // Fails the test unless the output matches the input moved by `shift` samples, scaled by `gain`,
    // and is silent after the input.
    static void expectShiftedCopy (const juce::AudioBuffer<float>& rendered, const juce::AudioBuffer<float>& source,
                                   int shift, float gain)
    {
        // Channels are counted from the source, so the render must have at least as many. The
        // length comes from the render and is not judged here; callers that care about it assert
        // it separately.
        for (int ch = 0; ch < source.getNumChannels(); ++ch)
            for (int i = 0; i < rendered.getNumSamples(); ++i)
            {
                // With a shift of 1 and 7000 source samples, rendered sample 0 must equal source
                // sample 1, and rendered sample 6999 maps to 7000, past the end, so it must be
                // silent. A negative shift makes the first samples silent in the same way.
                const int j = i + shift;
                const float expected = j >= 0 && j < source.getNumSamples() ? gain * source.getSample (ch, j) : 0.0f;
                // An ASSERT leaves only this function, so the first mismatch ends the comparison
                // instead of printing a line for thousands of samples, and the calling test
                // carries on.
                ASSERT_NEAR (rendered.getSample (ch, i), expected, 1.0e-5f) << "channel " << ch << ", sample " << i;
            }
    }

    // Must stay the first member: the initialisers of both paths below call it, and members are
    // initialised in order of declaration.
    TemporaryFolder scratch;
    const juce::File input = scratch.file ("in.wav");
    const juce::File output = scratch.file ("out.wav");
};

bool isOneErrorLine (const juce::String& err)
{
    // One line means that nothing but the end may hold a line break: the prefix followed by "a\n"
    // passes, "a\nb\n" does not.
    return err.startsWith (errorPrefix) && err.endsWithChar ('\n') && err.trimEnd().indexOfChar ('\n') < 0;
}
} // namespace

TEST_F (RenderCommand, DryRenderIsTheInputSampleAlignedAndTailLong)
{
    // The tail is given in seconds and checked in samples: 0.25 s at 48000 Hz is 12000, 0.1 s at
    // 44100 Hz is 4410. The block sizes run from a single sample to 4096; the 7000 input samples
    // are no multiple of 512 or 4096, so the input ends inside a block there (7000 - 4096 leaves
    // 2904).
    const struct
    {
        double rate;
        int channels;
        const char* block;
        const char* tail;
        int tailSamples;
    } cases[] = { { 48000.0, 2, "512", "0.25", 12000 }, { 44100.0, 1, "100", "0.1", 4410 },
                  { 96000.0, 2, "4096", "0", 0 }, { 48000.0, 2, "1", "0.01", 480 } };

    for (const auto& c : cases)
    {
        const auto source = makeInput (c.channels, 7000);
        writeWav (input, source, c.rate, 24);
        const auto written = readWav (input); // compare against what the file holds after 24-bit rounding

        // Both settings are needed for a predictable output: the mix takes the processed signal
        // out and the limiter mode keeps the level untouched, which leaves only a delay.
        const auto run = runRenderCommand (withFiles ({ "--set", "masterMix=0", "--set", "limiterMode=0", "--block",
                                                        c.block, "--tail", c.tail }));
        const auto context = ::testing::Message() << c.rate << " Hz, " << c.channels << " channel(s), block " << c.block;
        ASSERT_EQ (run.status, 0) << context << run.err;

        const auto rendered = readWav (output);
        // Channel count and length come before the sample comparison, which indexes the render by
        // the source's channels.
        ASSERT_EQ (rendered.getNumChannels(), c.channels) << context;
        ASSERT_EQ (rendered.getNumSamples(), source.getNumSamples() + c.tailSamples) << context;
        // The shift is measured for each case because a delay in samples can vary with the sample
        // rate. It does not take the block size into account, so the render must align in the same
        // way for each one.
        expectShiftedCopy (rendered, written, measureDryPath (c.rate, c.channels).uncompensatedShift(), 1.0f);
    }
}

TEST_F (RenderCommand, DefaultPatchGivesFiniteAudibleOutputInEveryFormat)
{
    const auto source = makeInput (2, 24000);
    writeWav (input, source, 48000.0);

    // The same input is rendered three times to the same path, so each later pass also replaces
    // the file of the pass before it.
    const struct
    {
        const char* bits;
        unsigned int expectedBits;
        bool floatingPoint;
    } cases[] = { { "32", 32, true }, { "24", 24, false }, { "16", 16, false } };

    for (const auto& c : cases)
    {
        const auto run = runRenderCommand (withFiles ({ "--bits", c.bits, "--tail", "1" }));
        ASSERT_EQ (run.status, 0) << run.err;
        EXPECT_TRUE (run.out.contains ("Wrote " + output.getFullPathName())) << run.out;

        // Opens the file with a reader of its own because readWav hands back floats whatever the
        // file stores, which would hide the bit depth and the sample format.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (output));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->bitsPerSample, c.expectedBits);
        EXPECT_EQ (reader->usesFloatingPointData, c.floatingPoint);
        EXPECT_EQ (reader->sampleRate, 48000.0);

        const auto rendered = readWav (output);
        // Half a second of input plus the 1 s tail: 24000 + 48000 samples at 48 kHz.
        ASSERT_EQ (rendered.getNumSamples(), 24000 + 48000);
        EXPECT_TRUE (allFinite (rendered));
        // Finite samples alone would let a silent render pass, so the peak must also exceed 0.01,
        // which is -40 dBFS.
        EXPECT_GT (peakOf (rendered), 0.01f);
    }
}

TEST_F (RenderCommand, PresetAppliesFirstAndSetValuesRefineIt)
{
    // This input is written as 32-bit float, the default of writeWav, so the buffer itself can
    // serve as the reference without reading the file back.
    const auto source = makeInput (2, 4000);
    writeWav (input, source, 48000.0);
    const auto preset = scratch.file ("half.vlpreset");
    writePreset (preset, { { "masterMix", 0.0f }, { "limiterMode", 0.0f }, { "masterOutput", -6.0f } });
    const auto shift = measureDryPath (48000.0, 2).uncompensatedShift();

    // -6 dB through the output gain's 0.1 dB steps and its single-precision power of ten.
    const float minus6dB = std::pow (10.0f, -6.0f * 0.05f);

    auto run = runRenderCommand (withFiles ({ "--preset", preset.getFullPathName(), "--tail", "0" }));
    ASSERT_EQ (run.status, 0) << run.err;
    expectShiftedCopy (readWav (output), source, shift, minus6dB);

    // The same preset with one value overridden. The gain must return to 1, and the copy matches
    // only if the mix and limiter values from the preset still hold, so --set must change just the
    // parameter it names.
    run = runRenderCommand (withFiles ({ "--preset", preset.getFullPathName(), "--set", "masterOutput=0", "--tail", "0" }));
    ASSERT_EQ (run.status, 0) << run.err;
    expectShiftedCopy (readWav (output), source, shift, 1.0f);
}

TEST_F (RenderCommand, OutOfRangeValueIsClampedWithAWarning)
{
    writeWav (input, makeInput (1, 1000), 48000.0);
    const auto run = runRenderCommand (withFiles ({ "--set", "masterMix=150", "--tail", "0" }));

    EXPECT_EQ (run.status, 0) << run.err;
    // Compares the whole of stderr, so the warning must appear once and nothing else may be
    // printed beside it.
    EXPECT_EQ (run.err, "vellicor-render: warning: masterMix=150 is outside 0 .. 100; using 100\n");
    EXPECT_TRUE (output.existsAsFile());
}

TEST_F (RenderCommand, AcceptsMidiAndTempoWithoutChangingTheLength)
{
    writeWav (input, makeInput (2, 9600), 48000.0);

    // Ticks are counted at 480 to the quarter note. At 128 BPM a quarter lasts 60 / 128 = 0.46875
    // s, or 22500 samples at 48 kHz, so the note-off at tick 480 falls after the 9600 input
    // samples but inside the 33600 that include the tail.
    juce::MidiMessageSequence notes;
    notes.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 90), 0.0);
    notes.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 240.0);
    notes.addEvent (juce::MidiMessage::noteOff (1, 48), 480.0);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);
    file.addTrack (notes);
    const auto midi = scratch.file ("notes.mid");
    {
        // The inner scope closes the stream, which flushes the MIDI file to disk before the
        // command opens it.
        juce::FileOutputStream stream (midi);
        ASSERT_TRUE (file.writeTo (stream));
    }

    const auto run = runRenderCommand (withFiles ({ "--midi", midi.getFullPathName(), "--tempo", "128", "--tail", "0.5" }));
    ASSERT_EQ (run.status, 0) << run.err;

    const auto rendered = readWav (output);
    EXPECT_EQ (rendered.getNumSamples(), 9600 + 24000);
    EXPECT_TRUE (allFinite (rendered));
}

TEST_F (RenderCommand, BadInputFailsWithOneClearLineAndLeavesTheOutputAlone)
{
    // Every case starts from a folder with a valid input and an output from an earlier render.
    const juce::String previousRender = "an earlier render that must survive";
    const auto folder = scratch.folder.getFullPathName();

    // The arguments are a function, not a list, because many cases first create files. That has to
    // happen inside the loop, after the folder has been emptied. Status 2 stands for a mistake in
    // the command line itself, status 1 for a file that cannot be used.
    const struct
    {
        const char* name;
        std::function<juce::StringArray()> arguments;
        int status;
        const char* reason;
    } cases[] = {
        { "missing input", [&] { return juce::StringArray { folder + "/nothing.wav", output.getFullPathName() }; },
          1, "does not exist" },
        { "input is a folder", [&] { return juce::StringArray { folder, output.getFullPathName() }; }, 1, "is a folder" },
        { "text as input",
          [&] { scratch.file ("notes.txt").replaceWithText ("not audio"); return juce::StringArray { folder + "/notes.txt", output.getFullPathName() }; },
          1, "is not a WAV or AIFF audio file" },
        { "truncated WAV",
          [&] { scratch.file ("cut.wav").replaceWithData (wavBytes (makeNoise (1, 100, 1), 48000.0).getData(), 12);
                // The 12 bytes kept are just the RIFF tag, the size and the WAVE tag, so the file
                // starts like a WAV but has no format or data chunk.
                return juce::StringArray { folder + "/cut.wav", output.getFullPathName() }; },
          1, "is not a WAV or AIFF audio file" },
        { "three channels",
          [&] { writeWav (scratch.file ("surround.wav"), makeNoise (3, 100, 1), 48000.0);
                // This file is valid audio and opens normally, so only a check of the channel
                // count can turn it down.
                return juce::StringArray { folder + "/surround.wav", output.getFullPathName() }; },
          1, "only mono and stereo" },
        { "unknown parameter", [&] { return withFiles ({ "--set", "combFreqency=440" }); }, 2, "unknown parameter ID \"combFreqency\"" },
        { "value that does not parse", [&] { return withFiles ({ "--set", "combFrequency=loud" }); }, 2, "is not a number" },
        { "choice text that does not exist", [&] { return withFiles ({ "--set", "effectOrder=Sideways" }); }, 2, "is not an item index" },
        { "bad option value", [&] { return withFiles ({ "--bits", "12" }); }, 2, "--bits expects 16, 24 or 32" },
        { "output is the input", [&] { return juce::StringArray { input.getFullPathName(), input.getFullPathName() }; },
          1, "is the input file" },
        { "output is the input by another spelling",
          [&] { scratch.file ("sub").createDirectory(); return juce::StringArray { input.getFullPathName(), folder + "/sub/../in.wav" }; },
          1, "is the input file" },
        { "output is a link to the input",
          [&] { input.createSymbolicLink (scratch.file ("link.wav"), true); return juce::StringArray { input.getFullPathName(), folder + "/link.wav" }; },
          1, "is the input file" },
        { "output is a hard link to the input",
          [&] { ::link (input.getFullPathName().toRawUTF8(), (folder + "/hard.wav").toRawUTF8());
                // A hard link is a second name for the same file and has no link target to
                // resolve. Comparing paths cannot reveal it; the command has to compare the
                // identity of the files.
                return juce::StringArray { input.getFullPathName(), folder + "/hard.wav" }; },
          1, "is the input file" },
        { "output not a WAV file", [&] { return juce::StringArray { input.getFullPathName(), folder + "/out.mp3" }; }, 2, "must be a .wav file" },
        { "output folder missing", [&] { return juce::StringArray { input.getFullPathName(), folder + "/no/such/out.wav" }; },
          1, "does not exist" },
        { "missing MIDI file", [&] { return withFiles ({ "--midi", folder + "/none.mid" }); }, 1, "MIDI file" },
        { "MIDI file that is not MIDI",
          [&] { scratch.file ("bad.mid").replaceWithText ("MThd but not really"); return withFiles ({ "--midi", folder + "/bad.mid" }); },
          1, "is not a standard MIDI file" },
        { "missing preset", [&] { return withFiles ({ "--preset", folder + "/none.vlpreset" }); }, 1, "preset file" },
        { "preset that does not decode",
          [&] { scratch.file ("junk.vlpreset").replaceWithText ("<PARAMETERS/>"); return withFiles ({ "--preset", folder + "/junk.vlpreset" }); },
          1, "is not a Vellicor preset (its contents do not decode)" },
        { "preset nested far too deeply",
          [&] { // The binary form the plug-in writes (magic number, text length, text, zero byte) around a
                // document deep enough to exhaust the stack of an unguarded recursive parser.
                juce::MemoryOutputStream text;
                text << "<PARAMETERS>";
                // Half a million elements, none of them closed: 12 + 3 * 500000 = 1500012 bytes of
                // text, nested one level deeper with each tag.
                for (int i = 0; i < 500000; ++i)
                    text << "<a>";
                juce::MemoryOutputStream bytes;
                bytes.writeInt (0x21324356);
                // The length covers the text alone, not the zero byte that follows it.
                bytes.writeInt (static_cast<int> (text.getDataSize()));
                bytes.write (text.getData(), text.getDataSize());
                bytes.writeByte (0);
                scratch.file ("deep.vlpreset").replaceWithData (bytes.getData(), bytes.getDataSize());
                return withFiles ({ "--preset", folder + "/deep.vlpreset" }); },
          1, "is not a Vellicor preset (its contents do not decode)" },
        { "preset of another kind",
          [&] { juce::MemoryBlock bytes;
                // The binary wrapper is correct here and only the root tag differs, so decoding
                // succeeds and the failure must come from the check of the tag.
                juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("PRESET"), bytes);
                scratch.file ("other.vlpreset").replaceWithData (bytes.getData(), bytes.getSize());
                return withFiles ({ "--preset", folder + "/other.vlpreset" }); },
          1, "holds \"PRESET\" instead of \"PARAMETERS\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Emptying the folder removes the links and broken files of the previous case. It is
        // recreated under the same name, so the fixture's paths stay valid.
        scratch.folder.deleteRecursively();
        scratch.folder.createDirectory();
        writeWav (input, makeInput (2, 2000), 48000.0);
        output.replaceWithText (previousRender);

        // Must run before the folder is listed: it creates the case's own files, which would
        // otherwise look like leftovers of the command.
        const auto arguments = c.arguments();
        const auto before = scratch.entries();
        const auto inputBytes = input.getSize();
        const auto run = runRenderCommand (arguments);

        EXPECT_EQ (run.status, c.status);
        EXPECT_TRUE (isOneErrorLine (run.err)) << run.err;
        EXPECT_TRUE (run.err.contains (c.reason)) << run.err;
        EXPECT_TRUE (run.out.isEmpty()) << run.out;
        // Checked for each case, also where the command was given another output path, so no
        // failure may touch the earlier render.
        EXPECT_EQ (output.loadFileAsString(), previousRender);
        EXPECT_EQ (input.getSize(), inputBytes);
        // Catches a temporary file left beside the output as well as an output that should not
        // have been created.
        EXPECT_EQ (scratch.entries(), before);
    }
}

TEST_F (RenderCommand, InterruptedRenderLeavesNoFileBehind)
{
    writeWav (input, makeInput (2, 48000), 48000.0);
    // The flag is set before the run starts, so the outcome does not depend on timing.
    const std::atomic<bool> interrupted { true };

    // Without an earlier output: nothing appears.
    auto run = runRenderCommand (withFiles ({}), &interrupted);
    EXPECT_EQ (run.status, 1);
    EXPECT_TRUE (isOneErrorLine (run.err)) << run.err;
    EXPECT_TRUE (run.err.contains ("render interrupted")) << run.err;
    EXPECT_TRUE (run.err.contains ("was not written")) << run.err;
    // The input must be the only entry, which rules out a partial output and a temporary file
    // alike.
    EXPECT_EQ (scratch.entries(), juce::StringArray { "in.wav" });

    // With one: it keeps its contents.
    output.replaceWithText ("keep me");
    // The message has to differ from the first run, because this time there is an earlier output
    // to report on.
    run = runRenderCommand (withFiles ({}), &interrupted);
    EXPECT_EQ (run.status, 1);
    EXPECT_TRUE (run.err.contains ("was left unchanged")) << run.err;
    EXPECT_EQ (output.loadFileAsString(), "keep me");
    EXPECT_EQ (scratch.entries(), (juce::StringArray { "in.wav", "out.wav" }));
}

TEST_F (RenderCommand, ReplacesAnEarlierOutputWhenTheRenderSucceeds)
{
    writeWav (input, makeInput (2, 1000), 48000.0);
    output.replaceWithText ("an earlier render");

    const auto run = runRenderCommand (withFiles ({ "--tail", "0", "-q" }));
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE (run.out.isEmpty());
    // readWav returns an empty buffer for a file that is not audio, so 1000 samples prove that the
    // text was replaced by a WAV.
    EXPECT_EQ (readWav (output).getNumSamples(), 1000);
    EXPECT_EQ (scratch.entries(), (juce::StringArray { "in.wav", "out.wav" }));
}

TEST_F (RenderCommand, ExecutableRendersAndReportsErrorsOnStderrWithItsExitStatus)
{
    // Neither this call nor the next passes any file, so both must work without an input.
    auto run = runRenderExecutable ({ "--help" }, scratch);
    EXPECT_EQ (run.status, 0);
    EXPECT_TRUE (run.out.startsWith ("Usage: vellicor-render")) << run.out;

    run = runRenderExecutable ({ "--list-params" }, scratch);
    EXPECT_EQ (run.status, 0);
    // Expects one line more than there are parameters. Trailing line breaks are trimmed first so
    // that they cannot add to the count.
    EXPECT_EQ (juce::StringArray::fromLines (run.out.trimEnd()).size(), 1 + (int) vellicor::parameterCatalogue().size());

    writeWav (input, makeInput (2, 4800), 48000.0);
    run = runRenderExecutable (withFiles ({ "--tail", "0.5" }), scratch);
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE (run.err.isEmpty()) << run.err;
    EXPECT_EQ (readWav (output).getNumSamples(), 4800 + 24000);

    output.replaceWithText ("keep me");
    // Repeats one failure from the in-process tests to show that status 2 survives as the exit
    // code of a real process. A child that failed to start or died from a signal would give -1.
    run = runRenderExecutable (withFiles ({ "--set", "nonsense=1" }), scratch);
    EXPECT_EQ (run.status, 2);
    EXPECT_TRUE (isOneErrorLine (run.err)) << run.err;
    EXPECT_TRUE (run.out.isEmpty());
    EXPECT_EQ (output.loadFileAsString(), "keep me");
}
