#include "state/persistence/FactoryPresets.h"
#include "support/AllocationCounter.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

// The processor's programs, as a host selects them: the factory bank loads as the preset browser
// loads a preset, on the message thread, whichever thread the host selects from.

namespace
{
using vellicor::test::ProcessorHarness;

const vellicor::FactoryPresetDesign& designOfProgram (int program)
{
    return vellicor::factoryPresetDesigns()[(size_t) program - 1];
}

// Whether the processor holds every setting the design of this program makes.
bool holdsProgram (const ProcessorHarness& harness, int program)
{
    for (const auto& setting : designOfProgram (program).settings)
        if (std::abs (harness.plain (setting.id) - setting.value) > 1.0e-3f * juce::jmax (1.0f, std::abs (setting.value)))
            return false;

    return true;
}
} // namespace

TEST (FactoryPrograms, ASelectionOnTheMessageThreadLoadsAtOnceKeepingTheMidiMappings)
{
    ProcessorHarness harness;
    auto& processor = *harness.processor;
    const int combFeedbackIndex = processor.midiCc.learnableIndexOf ("combFeedback");
    processor.midiCc.setSlot (0, { 20, 1, combFeedbackIndex, false, true });
    harness.setPlain ("masterOutput", -12.0f);

    const int program = 1; // a preset that leaves the output level at its default
    processor.setCurrentProgram (program);

    EXPECT_TRUE (holdsProgram (harness, program)) << designOfProgram (program).name;
    EXPECT_EQ (harness.plain ("masterOutput"), 0.0f) << "a program replaces the whole sound";
    EXPECT_EQ (processor.midiCc.ccForParameter ("combFeedback"), 20);
    EXPECT_EQ (processor.getCurrentProgram(), program);

    // Init puts every parameter back to its default.
    processor.setCurrentProgram (0);
    for (auto* parameter : processor.getParameters())
        EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 1.0e-6f) << parameter->getName (100);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // A host asking past either end changes nothing.
    for (const int outside : { -1, processor.getNumPrograms() })
        processor.setCurrentProgram (outside);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

// A host may switch programs from its audio thread. There the selection only leaves a note for the
// message thread, allocating nothing, and the preset arrives once the message loop runs.
TEST (FactoryPrograms, ASelectionFromTheAudioThreadLoadsLaterOnTheMessageThread)
{
    ProcessorHarness harness;
    auto& processor = *harness.processor;
    const int program = 1;

    vellicor::test::AllocationCounts counts;
    std::thread ([&] { counts = vellicor::test::countAllocations ([&] { processor.setCurrentProgram (program); }); }).join();

    EXPECT_FALSE (counts.any()) << counts.allocations << " allocations, " << counts.deallocations << " frees";
    EXPECT_EQ (processor.getCurrentProgram(), program);
    EXPECT_FALSE (holdsProgram (harness, program)) << "loaded on the audio thread";

    EXPECT_TRUE (vellicor::test::runMessageLoopUntil ([&] { return holdsProgram (harness, program); }, 5000));
}

// A host that selects a program from its audio thread and restores a project's state just after
// keeps the restored state: the selection still waiting is older than the state.
TEST (FactoryPrograms, AStateRestoredAfterAWaitingSelectionIsKept)
{
    ProcessorHarness harness;
    auto& processor = *harness.processor;
    harness.setPlain ("masterOutput", -12.0f);
    juce::MemoryBlock project;
    processor.getStateInformation (project);
    harness.setPlain ("masterOutput", 0.0f);

    std::thread ([&] { processor.setCurrentProgram (1); }).join();
    processor.setStateInformation (project.getData(), (int) project.getSize());

    // Long enough for a waiting selection to have been loaded several times over.
    vellicor::test::runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_EQ (harness.plain ("masterOutput"), -12.0f);
    EXPECT_FALSE (holdsProgram (harness, 1));
}

// When the editor loads a factory preset, the current program follows and the host is told, so
// that its program list names what plays. A preset of any other name leaves the program alone.
TEST (FactoryPrograms, TheCurrentProgramFollowsAFactoryPresetTheEditorLoaded)
{
    struct ProgramChanges : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            count += details.programChanged ? 1 : 0;
        }
        int count = 0;
    };

    ProcessorHarness harness;
    auto& processor = *harness.processor;
    ProgramChanges changes;
    processor.addListener (&changes);

    const int program = 3;
    processor.programs.followLoadedPreset (designOfProgram (program).name);
    EXPECT_EQ (processor.getCurrentProgram(), program);
    EXPECT_EQ (changes.count, 1);

    for (const auto* name : { "My Own Sound", "", "init" })
        processor.programs.followLoadedPreset (name);
    EXPECT_EQ (processor.getCurrentProgram(), program);
    EXPECT_EQ (changes.count, 1) << "nothing changed, so nothing to tell";

    processor.programs.followLoadedPreset ("Init");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (changes.count, 2);

    processor.removeListener (&changes);
}
