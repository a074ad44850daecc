/*
 * Protects the output file at two moments. checkOutputPath can turn down a bad target before the
 * work starts, and writeFileAtomically has the content written elsewhere and swaps it in last.
 * Neither calls the other, so callers run the check first.
 */
#include "SafeOutputFile.h"

#include <filesystem>

namespace vellicor::render
{
juce::Result checkOutputPath (const juce::File& output, const std::vector<juce::File>& inputs)
{
    const auto name = output.getFullPathName();

    if (output.isDirectory())
        return juce::Result::fail ("output " + name + " is a folder");

    if (! output.getParentDirectory().isDirectory())
        return juce::Result::fail ("output folder " + output.getParentDirectory().getFullPathName() + " does not exist");

    if (output.existsAsFile())
    {
        // Same file system object, however it is reached: equal paths, symbolic or hard links.
        for (const auto& input : inputs)
        {
            // With an error_code the comparison does not throw; if it fails it returns false, and
            // that input counts as a different file.
            std::error_code error;
            if (std::filesystem::equivalent (input.getFullPathName().toStdString(), name.toStdString(), error))
                return juce::Result::fail ("output " + name + " is the input file " + input.getFullPathName());
        }

        if (! output.hasWriteAccess())
            return juce::Result::fail ("output " + name + " is read-only");
    }

    return juce::Result::ok();
}

juce::Result writeFileAtomically (const juce::File& target,
                                  const std::function<juce::Result (const juce::File& temporary)>& writeContent)
{
    // Its destructor deletes the temporary if it still exists, which covers the early return.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto result = writeContent (temporary.getFile());

    if (result.failed())
        return result;

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot move the finished file into place as " + target.getFullPathName());

    return juce::Result::ok();
}
} // namespace vellicor::render
