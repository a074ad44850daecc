#include "support/AllocationCounter.h"
#include "ModulationRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vellicor::test;

namespace
{
constexpr int blockSize = 512;

// Every generator busy and all 24 routes in use: random shapes, fast walks, synced and free
// rates, fades and retriggers, and MIDI performance sources.
void setBusyPatch (ModulationRig& rig)
{
    for (int i = 0; i < vellicor::numLfos; ++i)
    {
        rig.setLfo (i, "Wave", (float) (3 + i)); // Saw Down, Square, S&H, Smooth Random
        rig.setLfo (i, "Sync", (float) (i % 2));
        rig.setLfo (i, "Rate", 3.0f + 4.0f * (float) i);
        rig.setLfo (i, "Division", (float) (6 + i));
        rig.setLfo (i, "Fade", 0.05f * (float) i);
        rig.setLfo (i, "Unipolar", (float) (i / 2));
    }

    for (int i = 0; i < vellicor::numWanders; ++i)
    {
        rig.setWander (i, "Rate", 2.0f);
        rig.setWander (i, "Sync", (float) (i % 2));
        rig.setWander (i, "Division", (float) i);
        rig.setWander (i, "Feel", 100.0f);
        rig.setWander (i, "Smooth", 10.0f * (float) i);
    }

    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        rig.route (slot, 1 + slot % vellicor::numModSources, 1 + slot % vellicor::numModDestinations,
                   slot % 2 == 0 ? 70.0f : -45.0f);
}

// The host side of one block: a playing transport that loops back once, a few performance
// messages and a system-exclusive message among them.
void prepareBlock (ModulationRig& rig, int index, juce::MidiBuffer& midi)
{
    const double ppq = (index < 20 ? index : index - 20) * blockSize / 48000.0 * 2.0;
    rig.setTransport (index >= 4, ppq, 120.0);

    midi.clear();
    if (index % 5 == 0)
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (1 + index % 16, 1, (index * 7) % 128), 3);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) (1 + index % 127)), 100);
        midi.addEvent (juce::MidiMessage::aftertouchChange (1, 60, index % 128), 400);

        const juce::uint8 sysex[] { 0x7d, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b };
        midi.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 200);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            rig.block.setSample (ch, i, 0.3f * std::sin (0.01f * (float) (index * blockSize + i) + (float) ch));
}
} // namespace

TEST (ModulatedPath, TwoProcessorsFedTheSameBlocksAgreeExactly)
{
    ModulationRig first (48000.0, blockSize), second (48000.0, blockSize);
    setBusyPatch (first);
    setBusyPatch (second);
    juce::MidiBuffer midi;

    for (int b = 0; b < 60; ++b)
    {
        SCOPED_TRACE (testing::Message() << "block " << b);

        for (auto* rig : { &first, &second })
        {
            prepareBlock (*rig, b, midi);
            rig->harness.processBlock (rig->block, midi);
        }

        for (int s = 0; s < vellicor::numModSources; ++s)
            ASSERT_EQ (first.source (s), second.source (s)) << "source " << s;

        for (int d = 0; d < vellicor::numModDestinations; ++d)
            ASSERT_EQ (first.display (d), second.display (d)) << "destination " << d;

        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ (0, std::memcmp (first.block.getReadPointer (ch), second.block.getReadPointer (ch), sizeof (float) * blockSize));
    }

    EXPECT_EQ (first.processor.modulation.random.getSeed(), second.processor.modulation.random.getSeed());
}

// A generator no route takes only works out its value on a block's last sub-block, but it must
// move on (and draw its random values) in every sub-block as if it were heard, so that the editor
// sees the same value at the end of each block and a route added later picks it up from there.
TEST (ModulatedPath, UnheardGeneratorsEndEachBlockWhereHeardOnesDo)
{
    ModulationRig heard (48000.0, blockSize), unheard (48000.0, blockSize);
    setBusyPatch (heard);
    setBusyPatch (unheard);
    for (int slot = 0; slot < vellicor::numMatrixSlots; ++slot)
        unheard.set (vellicor::modID (slot, "Enabled"), 0.0f);

    juce::MidiBuffer midi;

    for (int b = 0; b < 60; ++b)
    {
        for (auto* rig : { &heard, &unheard })
        {
            prepareBlock (*rig, b, midi);
            rig->harness.processBlock (rig->block, midi);
        }

        for (int s = 0; s < vellicor::numLfos + vellicor::numWanders; ++s)
            ASSERT_EQ (heard.source (s), unheard.source (s)) << "block " << b << ", source " << s;
    }

    EXPECT_EQ (heard.processor.modulation.random.getSeed(), unheard.processor.modulation.random.getSeed());
}

TEST (ModulatedPath, ProcessBlockAllocatesNothingWithModulationRunning)
{
    ModulationRig rig (48000.0, blockSize);
    setBusyPatch (rig);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    int allocations = 0;

    for (int b = 0; b < 60; ++b)
    {
        prepareBlock (rig, b, midi);
        allocations += countAllocations ([&] { rig.processor.processBlock (rig.block, midi); }).allocations;
    }

    EXPECT_EQ (allocations, 0);
}

TEST (ModulatedPath, AllocationCounterSeesHeapUse)
{
    const auto counts = countAllocations ([]
    {
        std::vector<int> values (10);
        juce::AudioBuffer<float> buffer (2, 64);
    });
    EXPECT_GE (counts.allocations, 2);
}
