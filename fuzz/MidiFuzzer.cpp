// MIDI byte streams into processBlock with controller mappings in place (a plain and a picked-up
// CC, an inverted CC on one channel, pitch bend, a stepped choice), as a host passes on whatever
// its MIDI input delivered. Outputs stay finite and every mapped parameter inside its range.
//
// Input layout: one byte for the block size, then events of [position][length][bytes...]; a
// position of 0xff ends the block, so one input plays several blocks.
#include "FuzzSupport.h"

namespace
{
const juce::MemoryBlock& mappedBaseline()
{
    static const auto baseline = []
    {
        auto& processor = vellicor::fuzz::preparedProcessor();
        const auto learnable = VellicorAudioProcessor::midiLearnableParameterIDs();
        const auto target = [&] (const char* id) { return learnable.indexOf (id); };

        processor.setMidiCcSlot (0, { 1, 0, target ("combFrequency"), false, true });
        processor.setMidiCcSlot (1, { 74, 2, target ("resDecay"), true, false });
        processor.setMidiCcSlot (2, { OrloMidiCc::pitchBendController, 0, target ("combFine"), false, true });
        processor.setMidiCcSlot (3, { 7, 16, target ("resModes"), false, false });
        processor.setMidiCcSlot (4, { 1, 0, target ("masterOutput"), true, true });

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }();
    return baseline;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace vellicor::fuzz;
    auto& processor = preparedProcessor();
    const auto& baseline = mappedBaseline();

    // Every input starts from the same parameters and mappings, so a crash reproduces from its input alone.
    processor.setStateInformation (baseline.getData(), static_cast<int> (baseline.getSize()));

    if (size == 0)
        return 0;

    const int blockSize = 1 + (data[0] * 2) % maximumBlockSize;
    juce::MidiBuffer midi;
    size_t i = 1;

    while (i < size)
    {
        const int position = data[i++];

        if (position == 0xff || i >= size)
        {
            processAndCheck (processor, midi, blockSize, "a MIDI block");
            midi.clear();
            continue;
        }

        const auto length = static_cast<size_t> (1 + data[i++] % 8);
        const auto available = std::min (length, size - i);
        if (available > 0)
            midi.addEvent (data + i, static_cast<int> (available), position % blockSize);
        i += available;
    }

    processAndCheck (processor, midi, blockSize, "the last MIDI block");
    return 0;
}
