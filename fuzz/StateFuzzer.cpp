// Host state bytes, as a host hands a saved project back: setStateInformation must ignore what it
// cannot read, leave every parameter in range, keep the audio finite, and what it accepted must
// survive a save and restore unchanged.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace vellicor::fuzz;
    auto& processor = preparedProcessor();

    processor.setStateInformation (data, static_cast<int> (size));
    juce::MidiBuffer noMidi;
    processAndCheck (processor, noMidi, 64, "a state restore");

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    juce::MemoryBlock savedAgain;
    processor.getStateInformation (savedAgain);
    if (saved != savedAgain)
        fail ("a restored state saves differently:\n" + saved.toString() + "\n" + savedAgain.toString());

    return 0;
}
