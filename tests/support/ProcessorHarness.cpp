/*
 * Runs a processor without a host: the constructor sets its channel layout and prepares it, then
 * tests set parameters and push buffers through it in place. The free functions make repeatable
 * test signals and measure results. The last two run the output limiter alone in mode 0, one to
 * pass a signal through it, the other to find its delay in samples.
 */
#include "support/ProcessorHarness.h"

namespace vellicor::test
{
ProcessorHarness::ProcessorHarness (double rate, int block, int numChannels)
    : processor (std::make_unique<VellicorAudioProcessor>()), sampleRate (rate), blockSize (block)
{
    // Any count other than 1 gives stereo. The layout and play head are set before prepareToPlay,
    // so preparation already sees them.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor->setBusesLayout (layout);
    processor->setPlayHead (&playHead);
    playHead.hasPosition = false;
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
}

void ProcessorHarness::setPlain (const juce::String& id, float plainValue)
{
    auto* parameter = processor->parameters.getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

float ProcessorHarness::plain (const juce::String& id) const
{
    return processor->parameters.getRawParameterValue (id)->load();
}

void ProcessorHarness::processBlock (juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processBlock (buffer, midi);
}

void ProcessorHarness::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processor->processBlock (buffer, midi);
}

void ProcessorHarness::process (juce::AudioBuffer<float>& buffer, int size)
{
    // A size of zero or less means the prepared block size. The last block takes the remainder:
    // 1000 samples in blocks of 512 run as 512, then 488. Each view shares the buffer's memory, so
    // output replaces input.
    const int block = size > 0 ? size : blockSize;

    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        const int n = juce::jmin (block, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        processBlock (view);
    }
}

juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position, float level)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    for (int ch = 0; ch < numChannels; ++ch)
        buffer.setSample (ch, position, level);
    return buffer;
}

juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double frequency, double rate, float level)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        // At a rate of 48000, a 1000 Hz sine repeats every 48 samples and first peaks at i = 12.
        const auto v = level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate);
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, i, v);
    }
    return buffer;
}

juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, juce::int64 seed, float level)
{
    // One generator fills the channels in turn, so their noise differs, yet the same seed and size
    // repeat the same buffer. A draw of 0.75 becomes 0.5 * level.
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, level * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

float peakOf (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        peak = juce::jmax (peak, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));
    return peak;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

juce::AudioBuffer<float> throughLimiterOff (const juce::AudioBuffer<float>& signal, double sampleRate)
{
    juce::AudioBuffer<float> result;
    result.makeCopyOf (signal);

    // A new limiter for each call carries nothing over from an earlier signal. Channels beyond the
    // second are not processed and stay plain copies.
    vellicor::OutputLimiter limiter;
    limiter.prepare (sampleRate, signal.getNumChannels());
    limiter.process (result, juce::jmin (2, result.getNumChannels()), result.getNumSamples(), 0);
    return result;
}

int limiterOffDelay (double sampleRate)
{
    // The window is 10 ms plus one sample: 481 samples at 48000 Hz, so a first non-zero sample at
    // index 480 is still found. The result is -1 if the whole window is silent, as with a longer
    // delay.
    const int length = (int) std::ceil (sampleRate * 0.01) + 1;
    const auto delayed = throughLimiterOff (makeImpulse (1, length), sampleRate);

    for (int i = 0; i < length; ++i)
        if (delayed.getSample (0, i) != 0.0f)
            return i;

    return -1;
}
} // namespace vellicor::test
