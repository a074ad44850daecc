// Preset file bytes, as a user's preset folder or a downloaded preset may hold them. The renderer's
// preset check and the plug-in's preset reading take the file; whatever the check accepts is then
// restored into the processor and must leave it in range with finite audio.
#include "FuzzSupport.h"
#include "PresetLoading.h"
#include "state/persistence/PresetStorage.h"

namespace
{
// One scratch file for the whole run, removed when the process ends. It is never destroyed, so
// the removal at exit cannot run after the object is gone.
const juce::File& scratchPresetFile()
{
    static const auto* file = []
    {
        const auto* f = new juce::File (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                            .getNonexistentChildFile ("vellicor-fuzz", vellicor::PresetStorage::fileExtension));
        std::atexit ([] { scratchPresetFile().deleteFile(); });
        return f;
    }();
    return *file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace vellicor::fuzz;
    auto& processor = preparedProcessor();
    const auto& file = scratchPresetFile();

    if (! file.replaceWithData (data, size))
        fail ("cannot write the scratch preset " + file.getFullPathName());

    // The plug-in reads the file whole; an empty file reads as nothing.
    const auto read = vellicor::PresetStorage::readPreset (file);
    if (read.has_value() != (size > 0) || (read.has_value() && (read->getSize() != size || std::memcmp (read->getData(), data, size) != 0)))
        fail ("readPreset did not return the file's bytes");

    juce::MemoryBlock state;
    if (vellicor::render::loadPresetFile (file, state).wasOk())
    {
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        juce::MidiBuffer noMidi;
        processAndCheck (processor, noMidi, 64, "restoring an accepted preset");
    }

    return 0;
}
