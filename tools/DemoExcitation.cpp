#include "DemoExcitation.h"

namespace vellicor::render
{
namespace
{
constexpr double lengthSeconds = 6.0;
constexpr float peakLevel = 0.5f; // -6 dBFS

int sampleAt (double seconds, double sampleRate)
{
    return (int) std::lround (seconds * sampleRate);
}

// Places a mono event into both channels, panned: pan -1 is left only, +1 right only (equal power).
void place (juce::AudioBuffer<float>& audio, const std::vector<float>& event, int start, float pan)
{
    const auto angle = (pan + 1.0f) * juce::MathConstants<float>::pi * 0.25f;
    const float gains[] = { std::cos (angle), std::sin (angle) };

    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (size_t i = 0; i < event.size() && start + (int) i < audio.getNumSamples(); ++i)
            audio.addSample (ch, start + (int) i, gains[juce::jmin (ch, 1)] * event[i]);
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one period long,
// averaged on every pass so the high partials die first, as on a real string.
std::vector<float> pluck (double frequency, double seconds, double sampleRate, juce::Random& random)
{
    const auto period = juce::jmax (2, (int) std::lround (sampleRate / frequency));
    std::vector<float> line ((size_t) period);
    for (auto& sample : line)
        sample = random.nextFloat() * 2.0f - 1.0f;

    std::vector<float> out ((size_t) sampleAt (seconds, sampleRate));
    size_t position = 0;
    for (auto& sample : out)
    {
        const auto next = (position + 1) % line.size();
        sample = line[position];
        line[position] = 0.497f * (line[position] + line[next]);
        position = next;
    }
    return out;
}

// White noise under an envelope: attack and decay times in seconds.
std::vector<float> noiseBurst (double attack, double hold, double decay, double sampleRate, juce::Random& random)
{
    const auto attackLength = sampleAt (attack, sampleRate);
    const auto holdLength = sampleAt (hold, sampleRate);
    const auto decayLength = sampleAt (decay, sampleRate);
    std::vector<float> out ((size_t) (attackLength + holdLength + decayLength));

    for (size_t i = 0; i < out.size(); ++i)
    {
        const auto n = (int) i;
        float envelope = 1.0f;
        if (n < attackLength)
            envelope = (float) n / (float) attackLength;
        else if (n >= attackLength + holdLength)
            envelope = std::exp (-5.0f * (float) (n - attackLength - holdLength) / (float) decayLength);

        out[i] = envelope * (random.nextFloat() * 2.0f - 1.0f);
    }
    return out;
}
} // namespace

juce::AudioBuffer<float> makeDemoExcitation (double sampleRate)
{
    juce::AudioBuffer<float> audio (2, sampleAt (lengthSeconds, sampleRate));
    audio.clear();
    juce::Random random (0x56454c4c); // fixed, so every demo run renders the same file

    // A click: the impulse response of the patch, heard on its own.
    place (audio, { 1.0f, -0.5f, 0.25f }, sampleAt (0.1, sampleRate), 0.0f);

    // Plucks on an A minor arpeggio, spread across the stereo field.
    const double notes[] = { 220.0, 261.63, 329.63, 440.0 };
    for (int i = 0; i < 4; ++i)
        place (audio, pluck (notes[i], 0.6, sampleRate, random), sampleAt (0.4 + 0.5 * i, sampleRate), -0.6f + 0.4f * (float) i);

    // Noise: a short hit, a long decaying burst and a swell that stops dead.
    place (audio, noiseBurst (0.001, 0.02, 0.01, sampleRate, random), sampleAt (2.6, sampleRate), 0.0f);
    place (audio, noiseBurst (0.002, 0.05, 0.25, sampleRate, random), sampleAt (3.0, sampleRate), 0.3f);
    place (audio, noiseBurst (0.4, 0.0, 0.005, sampleRate, random), sampleAt (3.6, sampleRate), -0.3f);

    // Sixteenth-note ticks at 120 BPM, alternating left and right.
    for (int i = 0; i < 8; ++i)
        place (audio, noiseBurst (0.0005, 0.002, 0.01, sampleRate, random), sampleAt (4.4 + 0.125 * i, sampleRate),
               i % 2 == 0 ? -0.7f : 0.7f);

    const auto peak = juce::jmax (audio.getMagnitude (0, 0, audio.getNumSamples()), audio.getMagnitude (1, 0, audio.getNumSamples()));
    if (peak > 0.0f)
        audio.applyGain (peakLevel / peak);

    return audio;
}
} // namespace vellicor::render
