/*
 * Saves processor states and restores them, checking that values, controller mappings and bytes
 * survive exactly and that presets differ from host states only by the mappings. It also fixes the
 * block layout of header, single-line XML and closing zero. Further tests cover
 * setPlainWithGesture, whose writes must pass through the parameter's range and create a gesture
 * and an undo entry only on a real change. The last test checks that a restore replaces raw values
 * a host wrote earlier.
 */
#include "support/StateTestSupport.h"
#include "state/tree/BatchEditing.h"

using namespace vellicor::test;

namespace
{
// A legal normalised value away from the parameter's default, so a restore that silently falls
// back to defaults cannot pass.
float nonDefaultValue (const juce::RangedAudioParameter& p)
{
    // Converting to a plain value and back snaps the result to a step the parameter can hold. In a
    // range of 0 to 1 with step 1, a default of 0 picks 0.8, which snaps to 1.
    return p.convertTo0to1 (p.convertFrom0to1 (p.getDefaultValue() < 0.5f ? 0.8f : 0.2f));
}

// The first field is the controller and the third selects the parameter: slot 0 ties 74 to
// combFrequency and slot 7 ties 128 to resQ. Controller 0 in slot 23 is a real mapping, as an
// empty slot has -1 there.
void mapThreeControllers (VellicorAudioProcessor& processor)
{
    processor.midiCc.setSlot (0, { 74, 1, 0, false, true });
    processor.midiCc.setSlot (7, { 128, 16, 12, true, false });
    processor.midiCc.setSlot (23, { 0, 0, 23, false, true });
}

// Ignores letter case and resumes one character after each hit, so overlapping matches count: "aa"
// occurs twice in "aaa".
int countOccurrences (const juce::String& text, const juce::String& token)
{
    int count = 0;
    for (int at = text.indexOfIgnoreCase (token); at >= 0; at = text.indexOfIgnoreCase (at + 1, token))
        ++count;
    return count;
}
} // namespace

class StateRoundTrip : public ::testing::TestWithParam<bool>
{
};

TEST_P (StateRoundTrip, EveryParameterComesBackExactly)
{
    const bool withMappings = GetParam();
    VellicorAudioProcessor source;

    for (auto* p : source.getParameters())
    {
        auto& ranged = *dynamic_cast<juce::RangedAudioParameter*> (p);
        ranged.setValueNotifyingHost (nonDefaultValue (ranged));
        // Compares plain values, so the test stops if a coarse range has snapped the chosen value
        // back to the default.
        ASSERT_NE (ranged.convertFrom0to1 (ranged.getValue()), ranged.convertFrom0to1 (ranged.getDefaultValue()))
            << ranged.paramID;
    }

    if (withMappings)
        mapThreeControllers (source);

    const auto saved = saveState (source);
    VellicorAudioProcessor restored;
    restoreState (restored, saved);

    // Adding or removing a parameter changes this number, the PARAM count in the layout test and
    // the child count in the bad input tests.
    ASSERT_EQ (source.getParameters().size(), 203);
    for (int i = 0; i < source.getParameters().size(); ++i)
    {
        auto& expected = *dynamic_cast<juce::RangedAudioParameter*> (source.getParameters()[i]);
        auto& actual = *dynamic_cast<juce::RangedAudioParameter*> (restored.getParameters()[i]);
        // The normalised value and the plain value are checked separately, since a parameter can
        // read correctly while its raw value is slightly off.
        EXPECT_EQ (actual.getValue(), expected.getValue()) << expected.paramID;
        EXPECT_EQ (plainValue (restored, expected.paramID), plainValue (source, expected.paramID)) << expected.paramID;
    }

    for (size_t k = 0; k < source.midiCc.slots.size(); ++k)
        EXPECT_EQ (restored.midiCc.slots[k].load(), source.midiCc.slots[k].load()) << "slot " << k;

    // An unmapped parameter reports -1, which the run without mappings expects for both ids.
    EXPECT_EQ (restored.midiCc.ccForParameter ("combFrequency"), withMappings ? 74 : -1);
    EXPECT_EQ (restored.midiCc.ccForParameter ("resQ"), withMappings ? 128 : -1);

    // The restored state saves to the very same bytes: nothing was lost or reinterpreted.
    EXPECT_EQ (saveState (restored), saved);
    EXPECT_FALSE (restored.undoManager.canUndo());
    EXPECT_TRUE (restored.dspResetRequested.load());
}

INSTANTIATE_TEST_SUITE_P (WithAndWithoutMappings, StateRoundTrip, ::testing::Bool());

TEST (StateBytes, FollowTheWrappedSingleLineXmlLayout)
{
    VellicorAudioProcessor processor;
    mapThreeControllers (processor);
    const auto block = saveState (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // Nine bytes are the fixed cost of a block: four of magic, four of length and one closing
    // zero. The length field counts only the UTF-8 text between them.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), static_cast<juce::uint32> (block.getSize() - 9));
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = stateText (block);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS ")) << text.substring (0, 80);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.endsWith ("</PARAMETERS>"));
    EXPECT_EQ (static_cast<size_t> (text.getNumBytesAsUTF8()), block.getSize() - 9);

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("orloStateVersion"), vellicor::PluginState::currentVersion);
    // The space in the token keeps the root's "<PARAMETERS" from being counted.
    EXPECT_EQ (countOccurrences (text, "<PARAM "), 203);
    ASSERT_NE (xml->getChildByName ("MidiCcMappings"), nullptr);
    EXPECT_EQ (xml->getChildByName ("MidiCcMappings")->getNumChildElements(), 3);
}

TEST (PresetBytes, LeaveOutTheMidiMappings)
{
    VellicorAudioProcessor processor;
    vellicor::setPlainWithGesture (processor.parameters, "combFeedback", 40.0f);
    mapThreeControllers (processor);

    const auto host = stateText (saveState (processor));
    const auto preset = stateText (processor.pluginState.savePreset());

    EXPECT_EQ (countOccurrences (host, "<MidiCcSlot "), 3);
    EXPECT_EQ (countOccurrences (preset, "MidiCcMappings"), 0);
    EXPECT_EQ (countOccurrences (preset, "MidiCcSlot"), 0);

    // Apart from the mappings the preset is the host state.
    auto hostXml = juce::parseXML (host);
    hostXml->deleteAllChildElementsWithTagName ("MidiCcMappings");
    // Comparing text rather than parsed trees also holds the preset to the same declaration,
    // attribute order and single-line format.
    EXPECT_EQ (hostXml->toString (juce::XmlElement::TextFormat().singleLine()), preset);
}

TEST (PresetBytes, EqualTheHostStateWhenNothingIsMapped)
{
    VellicorAudioProcessor processor;
    vellicor::setPlainWithGesture (processor.parameters, "resDecay", 3.5f);
    EXPECT_EQ (processor.pluginState.savePreset(), saveState (processor));

    // Mapping and then clearing again leaves no trace either.
    processor.midiCc.setSlot (4, { 20, 0, 2, false, true });
    // A controller of -1 empties the slot. Since savePreset leaves mappings out, equality here
    // shows that the host state keeps no empty MidiCcMappings element.
    processor.midiCc.setSlot (4, { -1, 0, -1, false, true });
    EXPECT_EQ (processor.pluginState.savePreset(), saveState (processor));
}

// The lower-case element is carried through a host save under its own spelling, while savePreset
// has to match the name without regard to case to remove it.
TEST (PresetBytes, DropMappingsWhateverTheirSpelling)
{
    VellicorAudioProcessor processor;
    restoreState (processor, wrapStateText ("<PARAMETERS orloStateVersion=\"4\"><midiccmappings><MidiCcSlot index=\"0\"/>"
                                            "</midiccmappings></PARAMETERS>"));

    EXPECT_EQ (countOccurrences (stateText (saveState (processor)), "midiccmappings"), 2); // opening and closing tag
    EXPECT_EQ (countOccurrences (stateText (processor.pluginState.savePreset()), "midiccmappings"), 0);
}

//==================================================================================================
namespace
{
// Counts only the start of a gesture, so a matching begin and end add one.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { gestures += starting ? 1 : 0; }
    int gestures = 0;
};

struct PlainWriteCase
{
    const char* id;
    float plain;
    float expectedPlain;
    int expectedGestures;
};

std::ostream& operator<< (std::ostream& out, const PlainWriteCase& c)
{
    return out << c.id << " = " << c.plain;
}
} // namespace

class SetParameterPlain : public ::testing::TestWithParam<PlainWriteCase>
{
};

TEST_P (SetParameterPlain, WritesThroughTheRangeAndOnlyOnRealChange)
{
    const auto c = GetParam();
    VellicorAudioProcessor processor;
    // Brings the tree up to date before the transaction starts, so that only the write under test
    // can end up in it.
    processor.parameters.copyState();

    GestureCounter counter;
    auto& p = parameter (processor, c.id);
    p.addListener (&counter);

    processor.undoManager.beginNewTransaction ("Write");
    vellicor::setPlainWithGesture (processor.parameters, c.id, c.plain);
    // The parameter state normally passes changes to its tree on a timer. copyState does so at
    // once, and the undo entry only exists after that.
    processor.parameters.copyState();
    // The counter is destroyed before the processor, so it must be unregistered first or the
    // parameter would keep a dangling pointer.
    p.removeListener (&counter);

    EXPECT_EQ (plainValue (processor, c.id), c.expectedPlain);
    EXPECT_EQ (counter.gestures, c.expectedGestures);
    EXPECT_EQ (processor.undoManager.canUndo(), c.expectedGestures > 0);
}

// The expected gestures also decide whether undo must be available. lfo1Sync starts at 1, so
// writing 0 is a real change, and 33.33 becomes 33.3 on a grid of 0.1.
INSTANTIATE_TEST_SUITE_P (Cases, SetParameterPlain, ::testing::Values (
    PlainWriteCase { "limiterMode", 1.0f, 1.0f, 0 },        // already "Transparent"
    PlainWriteCase { "limiterMode", 4.0f, 4.0f, 1 },
    PlainWriteCase { "combFeedback", 65.0f, 65.0f, 0 },     // the default
    PlainWriteCase { "combFeedback", 500.0f, 98.0f, 1 },    // clamped through the range
    PlainWriteCase { "combFeedback", -500.0f, -98.0f, 1 },
    PlainWriteCase { "combDamping", 33.33f, 33.3f, 1 },     // snapped to the interval
    PlainWriteCase { "lfo1Sync", 0.0f, 0.0f, 1 },
    PlainWriteCase { "resModes", 9.0f, 5.0f, 1 }));

// An unknown id must be a silent no-op that touches neither the saved bytes nor the undo history.
TEST (SetParameterPlainUnknown, ChangesNothing)
{
    VellicorAudioProcessor processor;
    const auto before = saveState (processor);
    vellicor::setPlainWithGesture (processor.parameters, "noSuchParameter", 1.0f);
    EXPECT_EQ (saveState (processor), before);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

// Hosts write any normalised value to any parameter, also 0.76 to a switch, which reads as "on"
// without being 1. Restoring a state must leave every parameter at exactly the stored value, not
// only at a value the stored one would round to.
TEST (StateRestore, EveryParameterReadsItsStoredValueWhateverTheHostWroteBefore)
{
    VellicorAudioProcessor processor;
    juce::Random random (76);
    const auto writeRandomValues = [&]
    {
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());
    };

    writeRandomValues();
    const auto saved = saveState (processor);

    // The same switch states with other raw values, and a switch at 0.76 whose state says "on".
    writeRandomValues();
    auto& sync = parameter (processor, "lfo1Sync");
    // Stays on the side the switch already reads, so only the raw value moves and the plain value
    // does not change.
    sync.setValueNotifyingHost (plainValue (processor, "lfo1Sync") > 0.5f ? 0.76f : 0.24f);
    restoreState (processor, saved);

    for (auto* p : processor.getParameters())
    {
        auto& ranged = *dynamic_cast<juce::RangedAudioParameter*> (p);
        // Compares the raw value with the normalised form of the plain value. The small tolerance
        // absorbs float rounding in the conversion, yet a switch left at 0.76 instead of 1 would
        // miss by 0.24.
        EXPECT_NEAR (ranged.getValue(), ranged.convertTo0to1 (plainValue (processor, ranged.paramID)), 1.0e-6f)
            << ranged.paramID;
    }
    // The switch gets no tolerance: it must sit exactly on one of its two ends.
    EXPECT_TRUE (sync.getValue() == 0.0f || sync.getValue() == 1.0f) << sync.getValue();
    EXPECT_EQ (saveState (processor), saved);
}
