#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace vellicor::fuzz
{
VellicorAudioProcessor& preparedProcessor()
{
    // Parameter trees and their listeners expect the message manager to exist, as inside a host.
    // It and the processor live until the process ends: the fuzzer exits from inside its own loop,
    // and tearing JUCE down from a static destructor would race JUCE's own static teardown.
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
    static auto* processor = []
    {
        auto* p = new VellicorAudioProcessor();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        p->setBusesLayout (layout);
        p->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        p->prepareToPlay (sampleRate, maximumBlockSize);
        return p;
    }();
    return *processor;
}

void fail (const juce::String& what)
{
    std::fprintf (stderr, "fuzz invariant broken: %s\n", what.toRawUTF8());
    std::abort();
}

void checkParametersInRange (VellicorAudioProcessor& processor, const char* after)
{
    // Looked up once: every input checks every parameter, often several times.
    static const auto parameters = [&processor]
    {
        std::vector<std::pair<const juce::RangedAudioParameter*, const std::atomic<float>*>> result;
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                result.emplace_back (ranged, processor.parameters.getRawParameterValue (ranged->paramID));
        return result;
    }();

    for (const auto& [parameter, value] : parameters)
    {
        const auto& range = parameter->getNormalisableRange();
        const float plain = value->load();

        if (! std::isfinite (plain) || plain < range.start || plain > range.end)
            fail (parameter->paramID + " reads " + juce::String (plain) + " after " + after + ", outside "
                  + juce::String (range.start) + " .. " + juce::String (range.end));
    }
}

void processAndCheck (VellicorAudioProcessor& processor, juce::MidiBuffer& midi, int numSamples, const char* after)
{
    static juce::AudioBuffer<float> buffer (2, maximumBlockSize);

    // The same noise for the same block length, whatever ran before, so an input replays exactly.
    juce::Random random (numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, 0.1f * (random.nextFloat() - 0.5f));

    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, numSamples);
    processor.processBlock (block, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (block.getSample (ch, i)))
                fail (juce::String ("non-finite output sample after ") + after);

    checkParametersInRange (processor, after);
}
} // namespace vellicor::fuzz
