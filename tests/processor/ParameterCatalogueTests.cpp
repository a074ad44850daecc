/*
 * Pins the parameter count and the IDs at the first, last and one inner index.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

TEST (ParameterCatalogue, HoldsAllParametersInRegistrationOrder)
{
    VellicorAudioProcessor processor;
    const auto& params = processor.getParameters();
    // Must stop the test: in a shorter list, index 194 gives idAt a null pointer.
    ASSERT_EQ (params.size(), 195);

    const auto idAt = [&] (int i) { return dynamic_cast<juce::RangedAudioParameter*> (params[i])->getParameterID(); };
    EXPECT_EQ (idAt (0), "combFrequency");
    EXPECT_EQ (idAt (25), "lfo1Wave");
    EXPECT_EQ (idAt (194), "limiterMode");
}
