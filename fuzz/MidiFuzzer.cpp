// MIDI byte streams into processBlock with controller mappings in place (a plain and a picked-up
// CC, an inverted CC on one channel, pitch bend, a stepped choice), as a host passes on whatever
// its MIDI input delivered. Outputs stay finite and every mapped parameter inside its range.
//
// Input layout: one byte for the block size, then events of [position][length][bytes...]; a
// position of 0xff ends the block, so one input plays several blocks.
#include "FuzzSupport.h"

namespace
{
// The mapped parameters and their values before any MIDI moved them.
std::vector<std::pair<juce::RangedAudioParameter*, float>>& mappedParameters()
{
    static auto parameters = []
    {
        auto& processor = vellicor::fuzz::preparedProcessor();
        const auto learnable = vellicor::learnableParameterIDs();
        std::vector<std::pair<juce::RangedAudioParameter*, float>> result;

        const auto map = [&] (int slot, int cc, int channel, const char* id, bool invert, bool pickup)
        {
            processor.midiCc.setSlot (slot, { cc, channel, learnable.indexOf (id), invert, pickup });
            auto* parameter = processor.parameters.getParameter (id);
            result.emplace_back (parameter, parameter->getValue());
        };

        map (0, 1, 0, vellicor::ParameterId::combFrequency, false, true);
        map (1, 74, 2, vellicor::ParameterId::resDecay, true, false);
        map (2, OrloMidiCc::pitchBendController, 0, vellicor::ParameterId::combFine, false, true);
        map (3, 7, 16, vellicor::ParameterId::resModes, false, false);
        map (4, 1, 0, vellicor::ParameterId::masterOutput, true, true);
        return result;
    }();
    return parameters;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace vellicor::fuzz;
    auto& processor = preparedProcessor();
    // Every input starts from the same mapped values, a fresh soft takeover and silent stages, so a
    // crash reproduces from its input alone.
    for (auto& [parameter, value] : mappedParameters())
        parameter->setValueNotifyingHost (value);
    processor.midiCc.syncFromState();
    processor.dspResetRequested.store (true);

    if (size == 0)
        return 0;

    // Short blocks keep each input cheap while still cutting across the 16-sample control blocks.
    const int blockSize = 1 + data[0] % 64;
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
