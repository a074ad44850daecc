#include "preview/EditorPreview.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Every suite runs with JUCE's message manager alive, as inside a host: parameter attachments,
// value trees with listeners, timers and components all expect it.
//
// And every suite runs in a scratch home: components bring up the desktop, which asks the user's
// theme settings (leaving a cache in the home), editors keep settings there, and no test may read
// or change the home of whoever runs it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const vellicor::preview::ScratchHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
