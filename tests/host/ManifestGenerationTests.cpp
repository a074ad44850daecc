#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// Building the plug-in runs the LV2 manifest generator, which loads the plug-in and builds its
// editor once. Run here as the build runs it, it must write the manifest and leave the home of
// whoever builds untouched.

namespace
{
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, const juce::String& value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;

        setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment()
    {
        if (previous.has_value())
            setenv (name, previous->c_str(), 1);
        else
            unsetenv (name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST (LV2ManifestGeneration, WritesTheManifestAndLeavesTheHomeAlone)
{
    const juce::TemporaryFile bundleFolder, homeFolder;
    const auto bundle = bundleFolder.getFile();
    const auto home = homeFolder.getFile();
    ASSERT_TRUE (bundle.createDirectory());
    ASSERT_TRUE (home.createDirectory());

    const auto binary = bundle.getChildFile (juce::File (VELLICOR_LV2_BINARY).getFileName());
    ASSERT_TRUE (juce::File (VELLICOR_LV2_BINARY).copyFileTo (binary));

    // A home of its own, with the XDG folders inside it so a write there shows too.
    const ScopedEnvironment homeVariable ("HOME", home.getFullPathName());
    const ScopedEnvironment config ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName());
    const ScopedEnvironment cache ("XDG_CACHE_HOME", home.getChildFile (".cache").getFullPathName());

    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray { VELLICOR_LV2_MANIFEST_HELPER, binary.getFullPathName() }));
    const auto output = generator.readAllProcessOutput();
    ASSERT_TRUE (generator.waitForProcessToFinish (60000));
    EXPECT_EQ (generator.getExitCode(), 0u) << output;

    for (const auto* name : { "manifest.ttl", "dsp.ttl", "ui.ttl" })
        EXPECT_TRUE (bundle.getChildFile (name).existsAsFile()) << name;

    juce::StringArray leftInHome;
    for (const auto& entry : juce::RangedDirectoryIterator (home, true, "*", juce::File::findFilesAndDirectories))
        leftInHome.add (entry.getFile().getRelativePathFrom (home));

    EXPECT_TRUE (leftInHome.isEmpty()) << leftInHome.joinIntoString (", ");
}
} // namespace
