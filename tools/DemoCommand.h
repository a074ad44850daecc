#pragma once

#include "RenderCommand.h"

namespace vellicor::render
{
// The vellicor-demo command behind `make run`:
//   vellicor-demo excitation OUTPUT.wav [--rate HZ]
//       writes the demo's input signal;
//   vellicor-demo melody OUTPUT.mid
//       writes the melody that plays the stages' pitch in the key-tracking render;
//   vellicor-demo chords OUTPUT.mid
//       writes the chord progression the resonator plays in the chord render;
//   vellicor-demo compare INPUT.wav OUTPUT.wav PICTURE.png [--title TEXT]
//       draws the input and the rendered output side by side into a PNG.
// Reports go to console.out, the one-line error to console.err. Returns the exit status.
int runDemoCommand (const juce::StringArray& arguments, CommandConsole& console);
} // namespace vellicor::render
