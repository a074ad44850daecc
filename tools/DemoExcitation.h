#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vellicor::render
{
// A few seconds of stereo material that makes tuned filters ring audibly: a click, four plucked
// notes, noise bursts (short, decaying and swelling) and a run of hi-hat-like ticks, with silence
// at the end for the tails. The same every time (fixed random seed); peaks at -6 dBFS.
juce::AudioBuffer<float> makeDemoExcitation (double sampleRate);
} // namespace vellicor::render
