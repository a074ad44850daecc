#include "state/persistence/FactoryPresets.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

// The built VST3 and LV2 bundles, loaded through JUCE's own plug-in hosting exactly as a host
// would load them: their identity, the parameters a host lists, latency, bus layouts, audio and
// state. Audio through a wrapper is compared with audio through the processor itself for the same
// settings, so the comparison holds whatever the stages do.

namespace
{
using vellicor::test::FakePlayHead;
using vellicor::test::ProcessorHarness;

enum class Format
{
    vst3,
    lv2
};

std::string nameOf (Format format) { return format == Format::vst3 ? "VST3" : "LV2"; }
void PrintTo (Format format, std::ostream* os) { *os << nameOf (format); }

// The VST3 wrapper's stand-ins for MIDI controllers. VST3 hosts deliver controllers, pitch bend
// and channel pressure to a plug-in through these hidden, non-automatable parameters, so they
// stay; they are simply not among the plug-in's own parameters.
bool isMidiControllerProxy (const juce::AudioProcessorParameter& parameter)
{
    return ! parameter.isAutomatable() && parameter.getName (100).startsWith ("MIDI CC ");
}

// The VST3 wrapper's program-change parameter, through which VST3 hosts switch programs. It is
// the wrapper's, not the plug-in's: JUCE adds it, with the ID 'prst', to a plug-in with programs.
bool isProgramChange (const juce::AudioProcessorParameter& parameter)
{
    const auto* hosted = dynamic_cast<const juce::AudioPluginInstance::HostedParameter*> (&parameter);
    return hosted != nullptr && hosted->getParameterID() == juce::String (0x70727374u);
}

// The ID under which a format publishes one of the plug-in's parameters.
juce::String hostIdOf (Format format, const juce::String& parameterID)
{
    if (format == Format::vst3)
        return juce::String ((juce::uint32) parameterID.hashCode() & 0x7fffffffu); // JUCE's VST3 parameter ID

    return juce::String ("des:") + VELLICOR_LV2_URI + ":" + parameterID;
}

std::vector<juce::RangedAudioParameter*> catalogueOf (VellicorAudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> result;
    for (auto* parameter : processor.getParameters())
        result.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
    return result;
}

// A legal value away from the default, different from one parameter to the next so that a
// restore that mixes parameters up is caught. Returned as the parameter's normalised value.
float nonDefaultValue (const juce::RangedAudioParameter& parameter, int index)
{
    const auto legal = [&] (float v) { return parameter.convertTo0to1 (parameter.convertFrom0to1 (v)); };
    float target = std::fmod (0.137f * (float) (index + 1) + 0.31f, 1.0f);

    if (std::abs (legal (target) - parameter.getDefaultValue()) < 0.05f)
        target = std::fmod (target + 0.5f, 1.0f);

    return legal (target);
}

// JUCE's LV2 host scans the user's ~/.lv2 before any folder it is given, and lilv keeps the first
// bundle it finds for a URI, so an installed copy of the plug-in (make install) would shadow the
// build's bundle. The format is therefore created while HOME points to an empty folder.
juce::AudioPluginFormat* makeLv2FormatWithoutUserPlugins()
{
    const juce::TemporaryFile emptyHome;
    emptyHome.getFile().createDirectory();

    const auto* home = std::getenv ("HOME");
    const std::string previousHome = home != nullptr ? home : "";
    setenv ("HOME", emptyHome.getFile().getFullPathName().toRawUTF8(), 1);
    auto* format = new juce::LV2PluginFormat();

    if (home != nullptr)
        setenv ("HOME", previousHome.c_str(), 1);
    else
        unsetenv ("HOME");

    return format;
}

// The files with this name that the process has mapped, i.e. the plug-in binaries it runs.
std::set<juce::String> loadedBinariesNamed (const juce::String& fileName)
{
    std::set<juce::String> paths;
    std::ifstream maps ("/proc/self/maps");

    for (std::string line; std::getline (maps, line);)
    {
        const auto path = juce::String (line).fromFirstOccurrenceOf ("/", true, false).trim();
        if (path.isNotEmpty() && juce::File (path).getFileName() == fileName)
            paths.insert (path);
    }

    return paths;
}

// A host's audio thread, processing silence block after block until it goes out of scope.
class RunningAudio
{
public:
    explicit RunningAudio (juce::AudioProcessor& processor)
        : thread ([this, &processor]
          {
              juce::AudioBuffer<float> buffer (2, 256);
              juce::MidiBuffer midi;

              while (! stopped.load())
              {
                  buffer.clear();
                  processor.processBlock (buffer, midi);
                  std::this_thread::sleep_for (std::chrono::milliseconds (2));
              }
          })
    {
    }

    ~RunningAudio()
    {
        stopped.store (true);
        thread.join();
    }

private:
    std::atomic<bool> stopped { false };
    std::thread thread;
};

// One host session: the same input, MIDI and transport, block by block.
struct Session
{
    int numChannels = 2;
    int blockSize = 256;
    int numBlocks = 24;
    double sampleRate = 48000.0;

    juce::AudioBuffer<float> input() const
    {
        return vellicor::test::makeNoise (numChannels, blockSize * numBlocks, 77, 0.4f);
    }

    juce::MidiBuffer midiFor (int block) const
    {
        juce::MidiBuffer midi;
        if (block == 2)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 10);
        if (block == 5)
            midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 90), 20);
        if (block == 9)
            midi.addEvent (juce::MidiMessage::channelPressureChange (1, 60), 0);
        if (block == 12)
            midi.addEvent (juce::MidiMessage::noteOff (1, 57), 3);
        if (block == 15)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 20), 100);
        return midi;
    }

    // Playing at 120 BPM from beat 8, with a loop back to beat 8 after 16 blocks.
    void moveTransport (FakePlayHead& playHead, int block) const
    {
        const double beatsPerBlock = blockSize / sampleRate * 2.0;
        playHead.hasPosition = true;
        playHead.setTransport (true, 8.0 + beatsPerBlock * (block % 16), 120.0);
    }

    juce::AudioBuffer<float> run (FakePlayHead& playHead, const std::function<void (juce::AudioBuffer<float>&, juce::MidiBuffer&)>& process) const
    {
        auto audio = input();
        for (int block = 0; block < numBlocks; ++block)
        {
            moveTransport (playHead, block);
            auto midi = midiFor (block);
            juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), numChannels, block * blockSize, blockSize);
            process (view, midi);
        }
        return audio;
    }
};

// Settings that engage every part of the path, including matrix routes from an LFO, the mod
// wheel and velocity (the latter two reach a VST3 plug-in through the controller proxies and
// note events).
const std::vector<std::pair<juce::String, float>> comparisonPatch {
    { "combFrequency", 330.0f }, { "combFeedback", 70.0f }, { "combDamping", 40.0f },
    { "combLowCut", 60.0f }, { "combHighCut", 9000.0f }, { "combFine", 12.5f }, { "combDrive", 3.0f },
    { "combSpread", 20.0f }, { "combWidth", 120.0f }, { "combMix", 80.0f }, { "combResonance", 35.0f },
    { "resFrequency", 550.0f }, { "resDecay", 0.7f }, { "resQ", 1.5f }, { "resHarmonicity", 15.0f },
    { "resModes", 4.0f }, { "resDrive", 4.0f }, { "resMix", 60.0f }, { "effectOrder", 1.0f },
    { "masterMix", 70.0f }, { "masterOutput", -3.0f }, { "limiterMode", 2.0f },
    { "lfo1Wave", 1.0f }, { "lfo1Sync", 0.0f }, { "lfo1Rate", 3.0f }, { "lfo2Sync", 1.0f },
    { "mod1Enabled", 1.0f }, { "mod1Source", 1.0f }, { "mod1Destination", 1.0f }, { "mod1Depth", 30.0f },
    { "mod2Enabled", 1.0f }, { "mod2Source", 9.0f }, { "mod2Destination", 21.0f }, { "mod2Depth", -40.0f },
    { "mod3Enabled", 1.0f }, { "mod3Source", 10.0f }, { "mod3Destination", 20.0f }, { "mod3Depth", 50.0f },
    { "mod4Enabled", 1.0f }, { "mod4Source", 2.0f }, { "mod4Destination", 12.0f }, { "mod4Depth", 25.0f },
};

class HostedPlugin : public ::testing::TestWithParam<Format>
{
protected:
    HostedPlugin()
    {
        formats.addFormat (new juce::VST3PluginFormat());
        formats.addFormat (makeLv2FormatWithoutUserPlugins());
    }

    Format format() const { return GetParam(); }

    juce::AudioPluginFormat& pluginFormat()
    {
        for (int i = 0; i < formats.getNumFormats(); ++i)
            if (formats.getFormat (i)->getName() == juce::String (nameOf (format())))
                return *formats.getFormat (i);

        throw std::runtime_error ("format not registered");
    }

    const juce::PluginDescription* findPlugin()
    {
        if (description != nullptr)
            return description.get();

        juce::OwnedArray<juce::PluginDescription> found;

        if (format() == Format::vst3)
        {
            pluginFormat().findAllTypesForFile (found, VELLICOR_VST3_BUNDLE);
        }
        else
        {
            // JUCE's LV2 host knows plug-ins only by URI, from the folders it was told to search.
            const auto bundleFolder = juce::File (VELLICOR_LV2_BUNDLE).getParentDirectory();
            pluginFormat().searchPathsForPlugins (juce::FileSearchPath (bundleFolder.getFullPathName()), false, false);
            pluginFormat().findAllTypesForFile (found, VELLICOR_LV2_URI);
        }

        if (! found.isEmpty())
            description = std::make_unique<juce::PluginDescription> (*found[0]);

        return description.get();
    }

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 256)
    {
        const auto* found = findPlugin();
        if (found == nullptr)
        {
            ADD_FAILURE() << nameOf (format()) << " plug-in not found";
            return nullptr;
        }

        juce::String error;
        auto instance = formats.createPluginInstance (*found, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    // What a host does before the first block. A VST3 plug-in announces its latency through the
    // host's message loop once it is active; an LV2 one with its first processed block.
    void prepare (juce::AudioPluginInstance& instance, double sampleRate, int blockSize)
    {
        instance.prepareToPlay (sampleRate, blockSize);

        // Hosts keep their message loop running; the VST3 wrapper reports its latency through it.
        if (format() == Format::vst3)
            vellicor::test::runMessageLoopUntil ([&] { return instance.getLatencySamples() > 0; }, 5000);
    }

    // The plug-in's own parameters in the host's order, without the wrapper's bypass and program
    // parameters and the VST3 controller proxies.
    std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
    {
        std::vector<juce::AudioProcessorParameter*> result;
        for (auto* parameter : instance.getParameters())
            if (parameter != instance.getBypassParameter() && ! isMidiControllerProxy (*parameter)
                && ! isProgramChange (*parameter))
                result.push_back (parameter);
        return result;
    }

    juce::AudioProcessorParameter* hostedParameter (juce::AudioPluginInstance& instance, const juce::String& parameterID)
    {
        const auto hostId = hostIdOf (format(), parameterID);
        for (auto* parameter : ownParameters (instance))
            if (auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (parameter))
                if (hosted->getParameterID() == hostId)
                    return parameter;
        return nullptr;
    }

    // How the format maps a parameter's plain value to the host's 0..1 value: VST3 hosts see the
    // parameter's own normalised value; LV2 hosts a straight line between its minimum and maximum.
    juce::NormalisableRange<float> hostRangeOf (const juce::String& parameterID)
    {
        auto& range = reference.parameters.getParameter (parameterID)->getNormalisableRange();
        if (format() == Format::vst3)
            return range;
        return { range.start, range.end };
    }

    void setHostedPlain (juce::AudioPluginInstance& instance, const juce::String& parameterID, float plain)
    {
        auto* parameter = hostedParameter (instance, parameterID);
        ASSERT_NE (parameter, nullptr) << parameterID;
        parameter->setValue (hostRangeOf (parameterID).convertTo0to1 (plain));
    }

    float hostedPlain (juce::AudioPluginInstance& instance, const juce::String& parameterID)
    {
        auto* parameter = hostedParameter (instance, parameterID);
        return parameter != nullptr ? hostRangeOf (parameterID).convertFrom0to1 (parameter->getValue()) : std::nanf ("");
    }

    // The plain value the plug-in receives when the host sets `plain` through its own mapping.
    float deliveredPlain (const juce::String& parameterID, float plain)
    {
        const auto range = hostRangeOf (parameterID);
        return range.convertFrom0to1 (range.convertTo0to1 (plain));
    }

    VellicorAudioProcessor reference; // the catalogue, as the plug-in declares it
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::PluginDescription> description;
};
} // namespace

TEST_P (HostedPlugin, LoadsAndIdentifiesItselfAsVellicor)
{
    const auto* found = findPlugin();
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->name, "Vellicor");
    EXPECT_EQ (found->manufacturerName, "Pellarine Audio");
    EXPECT_FALSE (found->isInstrument);

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "Vellicor");
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());

    // The instance runs the binary of the build's bundle, not an installed copy.
    const auto bundle = juce::File (format() == Format::vst3 ? VELLICOR_VST3_BUNDLE : VELLICOR_LV2_BUNDLE);
    const auto binaries = loadedBinariesNamed (format() == Format::vst3 ? "Vellicor.so" : "libVellicor.so");
    ASSERT_EQ (binaries.size(), 1u);
    EXPECT_TRUE (juce::File (*binaries.begin()).isAChildOf (bundle)) << *binaries.begin();

    if (format() == Format::vst3) // JUCE's LV2 host has no notion of a tail
    {
        EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 10.0);
    }
}

TEST_P (HostedPlugin, ListsThePluginsOwnParametersWithTheirNames)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto catalogue = catalogueOf (reference);
    const auto own = ownParameters (*instance);
    ASSERT_EQ (own.size(), catalogue.size());

    ASSERT_NE (instance->getBypassParameter(), nullptr) << "the wrapper adds a bypass for the host";

    if (format() == Format::vst3)
    {
        // 16 channels of 128 controllers plus channel pressure and pitch bend.
        const auto numProxies = std::count_if (instance->getParameters().begin(), instance->getParameters().end(),
                                               [] (auto* p) { return isMidiControllerProxy (*p); });
        EXPECT_EQ (numProxies, 16 * 130);
        const auto numProgramChanges = std::count_if (instance->getParameters().begin(), instance->getParameters().end(),
                                                      [] (auto* p) { return isProgramChange (*p); });
        EXPECT_EQ (numProgramChanges, 1);
        EXPECT_EQ (instance->getParameters().size(), (int) catalogue.size() + 2 + 16 * 130);

        // The wrapper's parameters come after the plug-in's, so the indices hosts saved for those stay.
        for (size_t i = 0; i < catalogue.size(); ++i)
            EXPECT_EQ (instance->getParameters()[(int) i], own[i]) << i;

        // VST3 hosts list parameters in the plug-in's registration order.
        for (size_t i = 0; i < catalogue.size(); ++i)
        {
            SCOPED_TRACE (catalogue[i]->getParameterID().toStdString());
            auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (own[i]);
            ASSERT_NE (hosted, nullptr);
            EXPECT_EQ (hosted->getParameterID(), hostIdOf (format(), catalogue[i]->getParameterID()));
            EXPECT_EQ (own[i]->getName (1024), catalogue[i]->getName (1024));
            EXPECT_TRUE (own[i]->isAutomatable());
            EXPECT_NEAR (own[i]->getDefaultValue(), catalogue[i]->getDefaultValue(), 1.0e-6f);
        }
    }
    else
    {
        // JUCE's LV2 host orders patch parameters by URI, so each is looked up by its ID.
        EXPECT_EQ (instance->getParameters().size(), (int) catalogue.size() + 1);

        for (auto* parameter : catalogue)
        {
            SCOPED_TRACE (parameter->getParameterID().toStdString());
            auto* hosted = hostedParameter (*instance, parameter->getParameterID());
            ASSERT_NE (hosted, nullptr);
            EXPECT_EQ (hosted->getName (1024), parameter->getName (1024));
            EXPECT_TRUE (hosted->isAutomatable());

            const auto range = parameter->getNormalisableRange();
            EXPECT_NEAR (hostedPlain (*instance, parameter->getParameterID()), range.convertFrom0to1 (parameter->getDefaultValue()),
                         1.0e-4f * juce::jmax (1.0f, std::abs (range.end)));
        }
    }
}

TEST_P (HostedPlugin, ReportsTheLimiterLookAheadAsLatency)
{
    const std::pair<double, int> cases[] { { 44100.0, 66 }, { 48000.0, 72 } };

    for (const auto& [sampleRate, latency] : cases)
    {
        SCOPED_TRACE (sampleRate);
        auto instance = load (sampleRate, 512);
        ASSERT_NE (instance, nullptr);
        prepare (*instance, sampleRate, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);

        EXPECT_EQ (instance->getLatencySamples(), latency);
        instance->releaseResources();
    }
}

TEST_P (HostedPlugin, AcceptsEqualLayoutsTheFormatCanExpressAndRefusesMismatchedOnes)
{
    using Set = juce::AudioChannelSet;
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    const auto supports = [&] (const Set& input, const Set& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return instance->checkBusesLayoutSupported (layout);
    };

    EXPECT_TRUE (supports (Set::stereo(), Set::stereo()));
    EXPECT_FALSE (supports (Set::stereo(), Set::mono()));
    EXPECT_FALSE (supports (Set::mono(), Set::stereo()));

    // An LV2 bundle declares a fixed set of ports (the stereo default), so a mono LV2 variant
    // cannot be offered; VST3 negotiates the arrangement with the plug-in.
    EXPECT_EQ (supports (Set::mono(), Set::mono()), format() == Format::vst3);
}

TEST_P (HostedPlugin, AudioThroughTheWrapperEqualsAudioThroughTheProcessor)
{
    for (int numChannels : { 2, 1 })
    {
        if (numChannels == 1 && format() == Format::lv2)
            continue; // no mono LV2 variant, see the layout test

        SCOPED_TRACE (std::to_string (numChannels) + " channels");
        Session session;
        session.numChannels = numChannels;

        // Directly.
        ProcessorHarness direct (session.sampleRate, session.blockSize, numChannels);
        for (const auto& [id, plain] : comparisonPatch)
            direct.setPlain (id, deliveredPlain (id, plain));
        const auto expected = session.run (direct.playHead, [&] (auto& audio, auto& midi) { direct.processBlock (audio, midi); });

        // Through the wrapper.
        auto instance = load (session.sampleRate, session.blockSize);
        ASSERT_NE (instance, nullptr);
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        ASSERT_TRUE (instance->setBusesLayout (layout));

        FakePlayHead playHead;
        instance->setPlayHead (&playHead);
        prepare (*instance, session.sampleRate, session.blockSize);
        for (const auto& [id, plain] : comparisonPatch)
            setHostedPlain (*instance, id, plain);

        const auto hosted = session.run (playHead, [&] (auto& audio, auto& midi) { instance->processBlock (audio, midi); });
        instance->releaseResources();

        ASSERT_EQ (hosted.getNumChannels(), expected.getNumChannels());
        ASSERT_GT (vellicor::test::peakOf (expected), 0.01f);
        int mismatches = 0;
        for (int ch = 0; ch < expected.getNumChannels(); ++ch)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                if (std::abs (hosted.getSample (ch, i) - expected.getSample (ch, i)) > 1.0e-5f && mismatches++ < 5)
                    ADD_FAILURE() << "channel " << ch << " sample " << i << ": " << hosted.getSample (ch, i)
                                  << " through the wrapper, " << expected.getSample (ch, i) << " directly";
    }
}

TEST_P (HostedPlugin, StateSavedThroughTheWrapperRestoresEveryParameter)
{
    const auto catalogue = catalogueOf (reference);
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    const auto processOneBlock = [&] (juce::AudioPluginInstance& instance)
    {
        buffer.clear();
        instance.processBlock (buffer, midi);
    };

    // Every parameter away from its default, then saved as a host saves a project.
    std::map<juce::String, float> expectedPlain;
    juce::MemoryBlock saved;
    {
        auto instance = load (sampleRate, blockSize);
        ASSERT_NE (instance, nullptr);
        prepare (*instance, sampleRate, blockSize);

        for (size_t i = 0; i < catalogue.size(); ++i)
        {
            const auto id = catalogue[i]->getParameterID();
            const float plain = catalogue[i]->convertFrom0to1 (nonDefaultValue (*catalogue[i], (int) i));
            setHostedPlain (*instance, id, plain);
            expectedPlain[id] = catalogue[i]->convertFrom0to1 (catalogue[i]->convertTo0to1 (deliveredPlain (id, plain)));
        }

        processOneBlock (*instance); // LV2 parameters travel with the next block
        instance->getStateInformation (saved);
        instance->releaseResources();
    }
    ASSERT_GT (saved.getSize(), 0u);

    // A fresh instance, as when the project is opened again.
    auto restored = load (sampleRate, blockSize);
    ASSERT_NE (restored, nullptr);
    prepare (*restored, sampleRate, blockSize);
    processOneBlock (*restored);

    for (auto* parameter : catalogue)
    {
        const auto id = parameter->getParameterID();
        const float defaultPlain = parameter->convertFrom0to1 (parameter->getDefaultValue());
        ASSERT_NE (hostedPlain (*restored, id), expectedPlain[id]) << id << " already holds the saved value";
        ASSERT_NEAR (hostedPlain (*restored, id), defaultPlain, 1.0e-4f * juce::jmax (1.0f, std::abs (defaultPlain))) << id;
    }

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    processOneBlock (*restored);

    for (auto* parameter : catalogue)
    {
        const auto id = parameter->getParameterID();
        EXPECT_NEAR (hostedPlain (*restored, id), expectedPlain[id], 1.0e-4f * juce::jmax (1.0f, std::abs (expectedPlain[id]))) << id;
    }
}

// A host shows and sets choice parameters by their item texts; every item of every choice must map
// to its own text and back (LV2 hosts take these from the bundle's scale points).
TEST_P (HostedPlugin, ShowsAndSetsEveryChoiceItemByItsText)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    for (auto* parameter : catalogueOf (reference))
    {
        const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter);
        if (choice == nullptr)
            continue;

        const auto id = parameter->getParameterID();
        auto* hosted = hostedParameter (*instance, id);
        ASSERT_NE (hosted, nullptr) << id;
        EXPECT_EQ (hosted->getText (hosted->getDefaultValue(), 1024), choice->getCurrentChoiceName()) << id;

        for (int item = 0; item < choice->choices.size(); ++item)
        {
            const auto text = choice->choices[item];
            SCOPED_TRACE ((id + " item " + text).toStdString());
            const float hostValue = hostRangeOf (id).convertTo0to1 ((float) item);
            EXPECT_EQ (hosted->getText (hostValue, 1024), text);
            EXPECT_NEAR (hosted->getValueForText (text), hostValue, 1.0e-5f);
        }
    }
}

// A host shows every value as text with its unit and reads typed text back, in the forms it
// shows, as plain numbers and with "k" or "ms"; text that reads as no value leaves the value alone.
// LV2 has no way for a plug-in to write its values as text: its hosts format them themselves.
TEST_P (HostedPlugin, ShowsValuesWithTheirUnitsAndReadsTypedText)
{
    if (format() != Format::vst3)
        GTEST_SKIP() << "LV2 hosts write values as text themselves";

    auto instance = load();
    ASSERT_NE (instance, nullptr);

    struct Shown
    {
        const char* id;
        float plain;
        const char* text;
    };

    const Shown shown[] {
        { "combFrequency", 440.0f, "440 Hz" },       { "combHighCut", 18000.0f, "18.0 kHz" },
        { "combLowCut", 20.0f, "20.0 Hz" },          { "combHighCut", 2500.0f, "2.50 kHz" },
        { "lfo1Rate", 0.5f, "0.500 Hz" },            { "lfo2Rate", 4.0f, "4.00 Hz" },
        { "combFeedback", 65.0f, "65 %" },           { "combFeedback", -12.5f, "-12.5 %" },
        { "mod3Depth", -100.0f, "-100 %" },          { "combFine", -35.0f, "-35 ct" },
        { "masterOutput", -6.0f, "-6.0 dB" },        { "masterOutput", 0.0f, "0.0 dB" },
        { "resDecay", 1.2f, "1.20 s" },              { "resDecay", 0.05f, "0.050 s" },
        { "resDecay", 10.0f, "10.0 s" },             { "lfo1Phase", 90.0f, "90 deg" },
        { "resQ", 1.25f, "1.25" },                   { "resModes", 3.0f, "4" },
        { "limiterMode", 3.0f, "Soft Clip" },        { "effectOrder", 1.0f, "Resonator > Comb" },
        { "lfo1Sync", 0.0f, "Off" },                 { "mod1Enabled", 1.0f, "On" },
    };

    for (const auto& [id, plain, text] : shown)
    {
        SCOPED_TRACE (juce::String (id) + " " + text);
        auto* hosted = hostedParameter (*instance, id);
        ASSERT_NE (hosted, nullptr);
        const auto range = hostRangeOf (id);
        EXPECT_EQ (hosted->getText (range.convertTo0to1 (plain), 1024), text);
        EXPECT_NEAR (range.convertFrom0to1 (hosted->getValueForText (text)), plain, 1.0e-3f * juce::jmax (1.0f, std::abs (plain)));
    }

    const Shown typed[] {
        { "combHighCut", 18000.0f, "18 kHz" }, { "combHighCut", 12000.0f, "12k" },  { "combFrequency", 440.0f, "A4" },
        { "combFrequency", 97.9989f, "g2" },   { "combFrequency", 440.0f, "440" }, { "combFeedback", 65.0f, "65" },
        { "masterOutput", -6.0f, "-6 dB" },    { "resDecay", 0.12f, "120 ms" },    { "limiterMode", 3.0f, "soft clip" },
        { "resModes", 5.0f, "8" },             { "lfo1Sync", 1.0f, "on" },         { "lfo1Sync", 0.0f, "0" },
    };

    for (const auto& [id, plain, text] : typed)
    {
        SCOPED_TRACE (juce::String (id) + " " + text);
        auto* hosted = hostedParameter (*instance, id);
        ASSERT_NE (hosted, nullptr);
        EXPECT_NEAR (hostRangeOf (id).convertFrom0to1 (hosted->getValueForText (text)), plain, 1.0e-3f * juce::jmax (1.0f, std::abs (plain)));
    }

    for (const auto& [id, plain, text] : { Shown { "combFrequency", 1000.0f, "loud" }, Shown { "limiterMode", 2.0f, "" },
                                           Shown { "lfo1Sync", 0.0f, "maybe" } })
    {
        SCOPED_TRACE (id);
        auto* hosted = hostedParameter (*instance, id);
        ASSERT_NE (hosted, nullptr);
        const float current = hostRangeOf (id).convertTo0to1 (plain);
        hosted->setValue (current);
        EXPECT_NEAR (hosted->getValueForText (text), current, 1.0e-6f);
    }
}

// Hosts list the factory bank as the plug-in's programs, Init first, each under its preset's name,
// and selecting one loads that preset while the host's audio keeps running. VST3 hosts switch from
// their message thread; JUCE's LV2 host restores the preset on its own thread, which is not the
// plug-in's message thread: there the plug-in hands the load over, so the values arrive a moment
// later, with the audio running meanwhile.
TEST_P (HostedPlugin, SelectsFactoryProgramsByIndexWhileAudioRuns)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    prepare (*instance, 48000.0, 256);

    const auto& bank = vellicor::factoryPresetDesigns();
    juce::StringArray expectedNames { "Init" };
    for (const auto& design : bank)
        expectedNames.add (design.name);

    juce::StringArray names;
    for (int program = 0; program < instance->getNumPrograms(); ++program)
        names.add (instance->getProgramName (program));

    if (format() == Format::vst3)
    {
        EXPECT_EQ (names, expectedNames);
    }
    else
    {
        // JUCE's LV2 host lists a bundle's presets in the order lilv gives them, by URI.
        auto sortedNames = names, sortedExpected = expectedNames;
        sortedNames.sort (false);
        sortedExpected.sort (false);
        EXPECT_EQ (sortedNames, sortedExpected);
    }

    const RunningAudio audio (*instance);

    const auto expectSelected = [&] (const juce::String& programName, const juce::String& parameterID, float plain)
    {
        SCOPED_TRACE ((programName + ": " + parameterID).toStdString());
        const int program = names.indexOf (programName);
        ASSERT_GE (program, 0);

        instance->setCurrentProgram (program);

        const float tolerance = 1.0e-3f * juce::jmax (1.0f, std::abs (plain));
        const auto arrived = [&] { return std::abs (hostedPlain (*instance, parameterID) - plain) <= tolerance; };
        EXPECT_TRUE (vellicor::test::runMessageLoopUntil (arrived, 5000)) << hostedPlain (*instance, parameterID);
        EXPECT_EQ (instance->getCurrentProgram(), program);
    };

    const auto defaultOf = [&] (const char* parameterID)
    {
        const auto* parameter = reference.parameters.getParameter (parameterID);
        return parameter->convertFrom0to1 (parameter->getDefaultValue());
    };

    // Two presets from either end of the bank, each by a setting it makes, then Init, which puts
    // the last one back to its default.
    for (const auto* design : { &bank.front(), &bank.back() })
    {
        const auto& setting = design->settings.front();
        ASSERT_NE (setting.value, defaultOf (setting.id)) << design->name;
        expectSelected (design->name, setting.id, deliveredPlain (setting.id, setting.value));
    }

    const auto* lastSetting = bank.back().settings.front().id;
    expectSelected ("Init", lastSetting, deliveredPlain (lastSetting, defaultOf (lastSetting)));
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugin, HostedPlugin, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const ::testing::TestParamInfo<Format>& testCase) { return nameOf (testCase.param); });
