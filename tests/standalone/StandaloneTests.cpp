#include "ChildProcesses.h"

#include <gtest/gtest.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

// The standalone application on a Linux studio machine: it offers JACK (or PipeWire's JACK server)
// beside ALSA, reaches a running JACK server, and starts all the same where there is no audio
// device and no JACK server. The device types are read from a juce::AudioDeviceManager built from
// the plug-in library, which carries the product's JUCE flags, as the standalone's own does.

namespace
{
using vellicor::test::BackgroundProcess;

// A JACK server name of this test run's own: the tests never meet a server that someone else runs
// on the machine, and a server they start serves no one else.
juce::String privateJackServerName (const char* purpose)
{
    return juce::String ("vellicor-test-") + purpose + "-" + juce::String (static_cast<int> (::getpid()));
}

// Sets an environment variable of this process for the scope's lifetime.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* nameToSet, const juce::String& value)
        : name (nameToSet)
    {
        if (const auto* current = std::getenv (name))
            previous = current;

        ::setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            ::setenv (name, previous->c_str(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
};

juce::StringArray deviceTypeNames (juce::AudioDeviceManager& devices)
{
    juce::StringArray names;
    for (auto* type : devices.getAvailableDeviceTypes())
        names.add (type->getTypeName());
    return names;
}

juce::File scratchFile (const char* name)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (name, ".log");
}

struct BlockCounter final : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            if (outputs[channel] != nullptr)
                juce::FloatVectorOperations::clear (outputs[channel], numSamples);
        ++blocks;
    }

    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    std::atomic<int> blocks { 0 };
};
} // namespace

TEST (StandaloneAudio, OffersJackBesideAlsa)
{
    juce::AudioDeviceManager devices;
    const auto types = deviceTypeNames (devices);

    EXPECT_TRUE (types.contains ("ALSA")) << types.joinIntoString (", ");
    EXPECT_TRUE (types.contains ("JACK")) << types.joinIntoString (", ");
}

TEST (StandaloneAudio, PlaysThroughARunningJackServer)
{
    if (! vellicor::test::isOnPath ("jackd"))
        GTEST_SKIP() << "jackd is missing (Debian's jackd2; scripts/install-deps.sh --checks installs it)";

    const auto serverName = privateJackServerName ("server");
    const ScopedEnvironmentVariable server ("JACK_DEFAULT_SERVER", serverName);
    const auto log = scratchFile ("vellicor-jackd");
    BackgroundProcess jackd ({ "jackd", "--no-realtime", "--name", serverName, "-d", "dummy", "-r", "48000", "-p", "256" },
                             {}, log);
    ASSERT_TRUE (jackd.started());

    juce::AudioDeviceManager devices;
    juce::AudioIODeviceType* jack = nullptr;
    for (auto* type : devices.getAvailableDeviceTypes())
        if (type->getTypeName() == "JACK")
            jack = type;
    ASSERT_NE (jack, nullptr) << deviceTypeNames (devices).joinIntoString (", ");

    // The server takes a moment to come up; its audio interface shows as the JACK device "system".
    juce::StringArray outputs;
    for (int attempt = 0; attempt < 100 && ! outputs.contains ("system") && jackd.isRunning(); ++attempt)
    {
        jack->scanForDevices();
        outputs = jack->getDeviceNames (false);
        if (! outputs.contains ("system"))
            juce::Thread::sleep (100);
    }
    ASSERT_TRUE (outputs.contains ("system")) << outputs.joinIntoString (", ") << "\n" << log.loadFileAsString();

    std::unique_ptr<juce::AudioIODevice> device (jack->createDevice ("system", "system"));
    ASSERT_NE (device, nullptr);
    juce::BigInteger stereo;
    stereo.setRange (0, 2, true);
    const auto error = device->open (stereo, stereo, 48000.0, 256);
    ASSERT_TRUE (error.isEmpty()) << error << "\n" << log.loadFileAsString();
    EXPECT_EQ (device->getCurrentSampleRate(), 48000.0);

    BlockCounter counter;
    device->start (&counter);
    for (int waited = 0; waited < 5000 && counter.blocks < 10; waited += 20)
        juce::Thread::sleep (20);
    device->stop();
    device->close();
    EXPECT_GE (counter.blocks, 10) << "the server did not run the standalone's audio callback";

    jackd.signal (SIGTERM);
    EXPECT_TRUE (jackd.waitForExit (10000));
    log.deleteFile();
}

// No sound card (an empty ALSA configuration hides any the machine has) and no JACK server: the
// window comes up with no audio device, stays up, and quits cleanly on an interrupt, as from a
// terminal. The home is the suite's scratch home, so the application's settings land there.
TEST (StandaloneApplication, StartsWithoutAnyAudioDeviceAndQuitsOnInterrupt)
{
    const auto emptyAlsaConfiguration = scratchFile ("vellicor-empty-asoundrc");
    ASSERT_TRUE (emptyAlsaConfiguration.create().wasOk());
    const auto log = scratchFile ("vellicor-standalone");

    juce::StringPairArray environment;
    environment.set ("ALSA_CONFIG_PATH", emptyAlsaConfiguration.getFullPathName());
    environment.set ("JACK_DEFAULT_SERVER", privateJackServerName ("absent"));
    BackgroundProcess standalone ({ VELLICOR_STANDALONE }, environment, log);
    ASSERT_TRUE (standalone.started());

    EXPECT_FALSE (standalone.waitForExit (3000)) << "it ended by itself:\n" << log.loadFileAsString();

    standalone.signal (SIGINT);
    ASSERT_TRUE (standalone.waitForExit (10000)) << "it did not quit on SIGINT:\n" << log.loadFileAsString();
    EXPECT_TRUE (standalone.exitedNormally()) << log.loadFileAsString();
    EXPECT_EQ (standalone.exitCode(), 0) << log.loadFileAsString();

    emptyAlsaConfiguration.deleteFile();
    log.deleteFile();
}
