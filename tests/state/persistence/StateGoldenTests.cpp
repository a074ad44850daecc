#include "support/StateTestSupport.h"

using namespace vellicor::test;

// The bytes hosts and preset files hold for a fixed patch. Any change to the parameter set, the
// state layout or the randomiser's draws shows up here first; when such a change is intended, the
// fixture is rewritten from the file this test leaves next to the build.
namespace
{
juce::File fixture (const juce::String& name)
{
    return juce::File (VELLICOR_STATE_FIXTURES).getChildFile (name);
}

void expectBytesMatchFixture (const juce::MemoryBlock& actual, const juce::String& fixtureName)
{
    const auto expected = fixture (fixtureName);

    if (expected.existsAsFile() && actual == wrapStateText (expected.loadFileAsString()))
        return;

    const auto written = juce::File::getCurrentWorkingDirectory().getChildFile ("actual-" + fixtureName);
    written.replaceWithText (stateText (actual));
    ADD_FAILURE() << expected.getFullPathName() << (expected.existsAsFile() ? " differs" : " is missing")
                  << "; the patch saved now is in " << written.getFullPathName();
}

// Every batch edit draws from the randomiser, so one patch built from all of them fixes the
// draws of each, besides the stored value of every parameter.
void buildRandomisedPatch (VellicorAudioProcessor& processor)
{
    processor.batchEdits.randomiseAll();
    processor.batchEdits.randomiseLfoShapeAndTiming (-1);
    processor.batchEdits.randomiseWanderTiming (true);
    processor.batchEdits.scrambleMatrixRoutes();
    processor.midiCc.setSlot (0, { 74, 1, 0, false, true });
    processor.midiCc.setSlot (5, { 128, 3, 23, true, false });
}
} // namespace

TEST (StateGolden, RandomisedPatchSavesTheSameBytesAsBefore)
{
    VellicorAudioProcessor processor;
    buildRandomisedPatch (processor);

    juce::MemoryBlock hostState;
    processor.getStateInformation (hostState);
    expectBytesMatchFixture (hostState, "randomised-patch.xml");
    expectBytesMatchFixture (processor.pluginState.savePreset(), "randomised-preset.xml");
}
