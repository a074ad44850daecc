// Host state bytes, as a host hands a saved project back: setStateInformation must ignore what it
// cannot read, leave every parameter in range and the audio finite; after a restore it accepted,
// every parameter reads its stored value, and a save and restore of the result changes nothing.
#include "FuzzSupport.h"

namespace
{
juce::String xmlTextOf (const juce::MemoryBlock& state)
{
    constexpr size_t headerSize = 8;
    return state.getSize() > headerSize ? juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + headerSize,
                                                                 static_cast<int> (state.getSize() - headerSize))
                                        : juce::String();
}

juce::MemoryBlock savedState (VellicorAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace vellicor::fuzz;
    auto& processor = preparedProcessor();

    // A restore that takes the bytes replaces the state tree; one that refuses them leaves it.
    const auto treeBefore = processor.parameters.state;
    processor.setStateInformation (data, static_cast<int> (size));
    const bool accepted = processor.parameters.state != treeBefore;

    juce::MidiBuffer noMidi;
    processAndCheck (processor, noMidi, 64, "a state restore");

    if (accepted)
    {
        // Every parameter reads exactly the value its restored state holds.
        for (const auto& child : processor.parameters.state)
        {
            const auto id = child.getProperty ("id").toString();
            if (! child.hasType ("PARAM") || processor.parameters.getParameter (id) == nullptr)
                continue;

            // A parameter holds the legal value nearest to what the state stores (on its steps),
            // normalised to 0..1 in single precision, so a plain value comes back to within a few
            // steps of that precision across the parameter's range.
            const auto* parameter = processor.parameters.getParameter (id);
            const auto stored = static_cast<float> (static_cast<double> (child.getProperty ("value")));
            const auto held = parameter->convertFrom0to1 (parameter->convertTo0to1 (stored));
            const float current = processor.parameters.getRawParameterValue (id)->load();
            const auto span = parameter->getNormalisableRange().getRange().getLength();
            if (std::abs (held - current) > 1.0e-6f * juce::jmax (1.0f, std::abs (held), span))
                fail (id + " reads " + juce::String (current) + " after a restore, its state holds "
                      + child.getProperty ("value").toString());
        }

        // Saving and restoring what was accepted changes no value and no mapping. (The bytes may
        // differ: a value keeps the text it was stored with until the parameter next moves.)
        std::vector<float> values;
        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());
        const auto mappings = processor.parameters.state.getChildWithName (OrloMidiCc::mappingsType).createCopy();

        const auto saved = savedState (processor);
        processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

        for (size_t i = 0; i < values.size(); ++i)
        {
            auto* parameter = processor.getParameters()[static_cast<int> (i)];
            if (parameter->getValue() != values[i])
            {
                auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
                const auto plain = [&] (float v) { return ranged != nullptr ? ranged->convertFrom0to1 (v) : v; };
                fail (parameter->getName (64) + " moves from " + juce::String (plain (values[i])) + " to "
                      + juce::String (plain (parameter->getValue())) + " when its saved state is restored:\n"
                      + xmlTextOf (saved));
            }
        }

        if (! processor.parameters.state.getChildWithName (OrloMidiCc::mappingsType).isEquivalentTo (mappings))
            fail ("the MIDI mappings change when their saved state is restored:\n" + xmlTextOf (saved));
    }

    return 0;
}
