#include "PresetLoading.h"

#include "state/persistence/StateXmlReader.h"

namespace vellicor::render
{
namespace
{
// Larger than any state the plug-in writes by orders of magnitude; a bigger file is not a preset.
constexpr juce::int64 maxPresetBytes = 64 * 1024 * 1024;
} // namespace

juce::Result loadPresetFile (const juce::File& file, juce::MemoryBlock& state)
{
    const auto name = file.getFullPathName();

    if (! file.existsAsFile())
        return juce::Result::fail ("preset file " + name + " does not exist");

    if (file.getSize() > maxPresetBytes)
        return juce::Result::fail (name + " is not a Vellicor preset (too large)");

    state.reset();
    if (! file.loadFileAsData (state))
        return juce::Result::fail ("cannot read preset file " + name);

    // The plug-in's own guarded decoder: a preset file is as untrusted as a host's saved state, and
    // reading it the same way means the renderer accepts exactly what the plug-in accepts.
    const auto xml = readStateXml (state.getData(), static_cast<int> (state.getSize()));

    if (xml == nullptr)
        return juce::Result::fail (name + " is not a Vellicor preset (its contents do not decode)");

    if (! xml->getTagName().equalsIgnoreCase ("PARAMETERS"))
        return juce::Result::fail (name + " is not a Vellicor preset (it holds \"" + xml->getTagName()
                                   + "\" instead of \"PARAMETERS\")");

    return juce::Result::ok();
}
} // namespace vellicor::render
