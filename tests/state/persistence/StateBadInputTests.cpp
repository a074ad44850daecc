/*
 * Feeds damaged state blocks and odd stored values to a processor and checks that a block is
 * either ignored completely or restored with its values brought into range. The StateUnderAttack
 * fixture prepares a processor and a valid block, which the helpers cut, relabel or overwrite
 * before it is handed back. Blocks that must be refused go through expectIgnored, which compares
 * snapshots taken before and after. The value tests behind the fixture wrap small handwritten XML
 * texts and check both the live parameter and the state saved again.
 */
#include "support/StateTestSupport.h"

#include "state/persistence/StateXmlReader.h"
#include "state/tree/BatchEditing.h"

using namespace vellicor::test;

namespace
{
// Everything a failed restore must leave alone.
struct Snapshot
{
    explicit Snapshot (VellicorAudioProcessor& p)
        : bytes (saveState (p)),
          undoDescription (p.undoManager.getUndoDescription()),
          resetRequested (p.dspResetRequested.load())
    {
    }

    bool operator== (const Snapshot& other) const
    {
        // An accepted restore raises dspResetRequested and empties the undo history, so comparing
        // the bytes alone would miss a restore that happened to load identical values.
        return bytes == other.bytes && undoDescription == other.undoDescription && resetRequested == other.resetRequested;
    }

    juce::MemoryBlock bytes;
    juce::String undoDescription;
    bool resetRequested;
};

// A processor with a mapping, an edited parameter and an entry in its undo history.
struct StateUnderAttack : ::testing::Test
{
    // The edit comes before the save, so valid holds combDamping at 12 together with the mapping
    // in slot 2. Tests that expect a successful restore rely on that value.
    StateUnderAttack()
    {
        processor.midiCc.setSlot (2, { 74, 1, 0, false, true });
        makeUndoableEdit (processor, "combDamping", 12.0f);
        valid = saveState (processor);
    }

    // The snapshot check is relative to the moment before the call, while the second check pins
    // the newest undo entry to the fixture's own edit. Callers must therefore still have "Test
    // Edit" on top of the history.
    void expectIgnored (const juce::MemoryBlock& bytes, const char* what)
    {
        const Snapshot before (processor);
        processor.setStateInformation (bytes.getData(), static_cast<int> (bytes.getSize()));
        EXPECT_TRUE (Snapshot (processor) == before) << what;
        EXPECT_EQ (processor.undoManager.getUndoDescription(), "Test Edit") << what;
    }

    // A failing ASSERT returns from this method only, so the calling test carries on with its next
    // statement. The dereferenced cast requires every parameter to be a RangedAudioParameter.
    void expectAllParametersInRange()
    {
        for (auto* p : processor.getParameters())
        {
            auto& ranged = *dynamic_cast<juce::RangedAudioParameter*> (p);
            const float plain = plainValue (processor, ranged.paramID);
            ASSERT_TRUE (std::isfinite (ranged.getValue()) && ranged.getValue() >= 0.0f && ranged.getValue() <= 1.0f) << ranged.paramID;
            // A NaN plain value fails here too, because both comparisons are false for it.
            ASSERT_TRUE (plain >= ranged.getNormalisableRange().start && plain <= ranged.getNormalisableRange().end) << ranged.paramID;
        }
    }

    VellicorAudioProcessor processor;
    juce::MemoryBlock valid;
};

// Works on its own copy, so the caller's block keeps its length field. The block needs at least 8
// bytes, since bytes 4 to 7 are written without a check. The text is not resized, which is how the
// tests make header and content disagree.
juce::MemoryBlock withLength (juce::MemoryBlock block, juce::uint32 length)
{
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    // Lowest byte first: 60 is stored as 3c 00 00 00 and 0x80000000 as 00 00 00 80.
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<juce::uint8> (length >> (8 * i));
    return block;
}

// A count beyond the end yields the whole block. The length field is copied as it is, so a cut
// block still announces the full text.
juce::MemoryBlock firstBytes (const juce::MemoryBlock& block, size_t count)
{
    return juce::MemoryBlock (block.getData(), juce::jmin (count, block.getSize()));
}
} // namespace

TEST_F (StateUnderAttack, UndecodableBlocksChangeNothing)
{
    const auto text = stateText (valid);
    auto wrongMagic = valid;
    // Flipping all bits turns the first magic byte from 0x56 into 0xa9 and leaves the rest of the
    // block intact.
    static_cast<juce::uint8*> (wrongMagic.getData())[0] ^= 0xff;

    const auto deep = "<PARAMETERS>" + juce::String::repeatedString ("<a>", 200000);

    // The text starts at byte 8, so 12 bytes keep only "<?xm". A length of 60 ends inside the
    // root's start tag: the declaration and a space take 39 characters and "<PARAMETERS " another
    // 12, which leaves 9 for attributes. Blocks from wrapStateText carry a matching header, so
    // only their text is wrong.
    const std::vector<std::pair<juce::MemoryBlock, const char*>> cases {
        { juce::MemoryBlock(), "empty" },
        { firstBytes (valid, 8), "header only" },
        { firstBytes (valid, 9), "header and one byte" },
        { wrongMagic, "wrong magic" },
        { withLength (valid, 0), "zero length" },
        { withLength (valid, 0x80000000u), "negative length" },
        { withLength (valid, 60), "length cutting the XML short" },
        { firstBytes (valid, valid.getSize() / 2), "truncated XML" },
        { firstBytes (valid, 12), "truncated inside the declaration" },
        { wrapStateText (text.replace ("</PARAMETERS>", "")), "unclosed root" },
        { wrapStateText (text.replace ("<PARAM ", "<PARAM <")), "broken tags" },
        { wrapStateText ("PARAMETERS"), "no XML at all" },
        { wrapStateText (deep), "nesting deep enough to exhaust the parser's stack" },
        { wrapStateText ("<!DOCTYPE PARAMETERS [<!ENTITY e \"<PARAM id='combDamping' value='3'/>\">]>"
                         "<PARAMETERS>&e;</PARAMETERS>"), "document type with element entities" },
        { wrapStateText (text.replace ("<PARAM id=\"combDamping\" value=", "<PARAM id=\"combDamping\" value=\"3\" value=")),
          "a value given twice" },
        { wrapStateText (text.replace ("</PARAMETERS>", "<?x <PARAM id=\"combDamping\" value=\"3\"/></PARAMETERS>")),
          "a declaration inside the root element" },
        { wrapStateText (text.replace ("</PARAMETERS>", "<PARAM id=\"combDamping\" value=\"3\"/<?x ?></PARAMETERS>")),
          "a declaration inside a tag" },
        { wrapStateText (text.replace ("</PARAMETERS>", "<PARAM id=\"combDamping\" value=\"<?3\"/></PARAMETERS>")),
          "an unescaped '<' in a quoted value" },
    };

    // The cases share one processor, which works because each must leave it unchanged. After a
    // failure, later cases start from whatever the failing one left behind.
    for (const auto& [bytes, what] : cases)
        expectIgnored (bytes, what);

    // A MemoryBlock cannot pair a null pointer with a non-zero size, so this call bypasses
    // expectIgnored.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Test Edit");
}

TEST_F (StateUnderAttack, CutMultiByteCharactersAreNotReadPastTheBlock)
{
    // The text ends in the first byte of a four-byte character: decoding must stop at the block.
    juce::MemoryBlock block;
    block.append (valid.getData(), 8);
    const char text[] = "<PARAMETERS a=\"\xf0";
    // Leaving out the literal's terminating zero makes 0xf0 the very last byte of the block, with
    // nothing behind it that could stop a decoder.
    block.append (text, sizeof (text) - 1);
    expectIgnored (withLength (block, static_cast<juce::uint32> (sizeof (text) - 1)), "cut character");

    juce::MemoryBlock invalidUtf8 = wrapStateText ("<PARAMETERS a=\"x\"/>");
    // Offset 16 of the text is the quote after x. 0xc3 announces a two-byte character, but the '/'
    // that follows cannot continue one.
    static_cast<char*> (invalidUtf8.getData())[8 + 16] = '\xc3';
    expectIgnored (invalidUtf8, "invalid UTF-8");
}

TEST_F (StateUnderAttack, ALengthFieldBeyondTheBlockReadsOnlyWhatIsThere)
{
    // Moves the parameter away from the stored 12, so the check below can tell a restore from a
    // block that was ignored.
    vellicor::setPlainWithGesture (processor.parameters, "combDamping", 80.0f);
    restoreState (processor, withLength (valid, 0x7fffffffu));
    EXPECT_EQ (plainValue (processor, "combDamping"), 12.0f);
    EXPECT_TRUE (processor.dspResetRequested.load());
}

TEST_F (StateUnderAttack, SeededRandomBlocksNeverCrashOrCorrupt)
{
    // The fixed seed gives the same 3000 blocks on each run, 750 of each kind, so a failing round
    // can be repeated.
    juce::Random random (0x5eed);
    // Counts the rounds that were accepted. Without it the test would also pass if the reader
    // refused everything.
    int decoded = 0;

    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock bytes;

        switch (round % 4)
        {
            case 0: // noise
                // Sizes run from 0 to 63, so empty blocks and blocks shorter than the header occur
                // too.
                bytes.setSize (static_cast<size_t> (random.nextInt (64)));
                random.fillBitsRandomly (bytes.getData(), bytes.getSize());
                break;
            case 1: // a valid header in front of noise
                bytes = valid;
                // The noise starts behind the header, which keeps the magic bytes valid. The
                // length is then replaced by any 32-bit value, including ones that are negative as
                // a signed integer.
                random.fillBitsRandomly (static_cast<char*> (bytes.getData()) + 8, bytes.getSize() - 8);
                bytes = withLength (bytes, static_cast<juce::uint32> (random.nextInt()));
                break;
            case 2: // a valid state with a few bytes changed
                bytes = valid;
                // Changes one to four bytes anywhere, header included. A position can be drawn
                // twice and a byte can receive its old value, so the result may still equal valid.
                for (int n = 1 + random.nextInt (4); --n >= 0;)
                    static_cast<juce::uint8*> (bytes.getData())[random.nextInt (static_cast<int> (bytes.getSize()))]
                        = static_cast<juce::uint8> (random.nextInt (256));
                break;
            default: // a valid state cut anywhere
                bytes = firstBytes (valid, static_cast<size_t> (random.nextInt (static_cast<int> (valid.getSize()))));
                break;
        }

        // The reader itself decides which outcome is expected: a PARAMETERS root in any letter
        // case must be restored, everything else must be ignored. Rounds are thus checked for
        // consistency, not against a fixed list.
        const auto xml = vellicor::readStateXml (bytes.getData(), static_cast<int> (bytes.getSize()));
        const bool decodes = xml != nullptr && xml->getTagName().equalsIgnoreCase ("PARAMETERS");

        if (decodes)
        {
            ++decoded;
            restoreState (processor, bytes);
            expectAllParametersInRange();
            EXPECT_FALSE (processor.undoManager.canUndo());
            // Rebuilds what expectIgnored needs in later rounds. The edit uses 12.5 because the
            // restored state already holds 12, and the same value would be no change.
            restoreState (processor, valid);
            makeUndoableEdit (processor, "combDamping", 12.5f);
            // The restores have raised the flag. If it stayed set, a later ignored block that
            // wrongly raised it would go unnoticed.
            processor.dspResetRequested.store (false);
        }
        else
        {
            expectIgnored (bytes, "random block");
        }
    }

    // Some of the changed states still decode; those exercise the repair of restored values.
    EXPECT_GT (decoded, 50);
}

//==================================================================================================
namespace
{
struct StoredValueCase
{
    const char* id;
    const char* valueAttribute; // the full attribute text, or empty for none
    float expectedPlain;
};

// GoogleTest prints the case through this operator, so a failure shows the id and attribute
// instead of raw bytes.
std::ostream& operator<< (std::ostream& out, const StoredValueCase& c)
{
    return out << c.id << " " << c.valueAttribute;
}
} // namespace

class StoredParameterValue : public ::testing::TestWithParam<StoredValueCase>
{
};

TEST_P (StoredParameterValue, IsClampedOrReadAsTheDefault)
{
    const auto c = GetParam();
    VellicorAudioProcessor processor;
    vellicor::setPlainWithGesture (processor.parameters, c.id, 0.0f); // away from the default, so a default is visible

    juce::String text;
    // With an empty valueAttribute the PARAM element has an id but no value at all.
    text << "<PARAMETERS orloStateVersion=\"4\"><PARAM id=\"" << c.id << "\" " << c.valueAttribute << "/></PARAMETERS>";
    restoreState (processor, wrapStateText (text));

    auto& p = parameter (processor, c.id);
    EXPECT_EQ (plainValue (processor, c.id), c.expectedPlain);
    EXPECT_GE (p.getValue(), 0.0f);
    EXPECT_LE (p.getValue(), 1.0f);

    // The tree holds what the parameter holds, so a save does not carry the bad value onwards and
    // nothing is left for the parameter state to write back later as an undoable change.
    processor.parameters.copyState();
    EXPECT_FALSE (processor.undoManager.canUndo());
    const auto saved = juce::parseXML (stateText (saveState (processor)));
    const auto* child = saved->getChildByAttribute ("id", c.id);
    ASSERT_NE (child, nullptr);
    // The attribute is read as a double and narrowed to float before the exact comparison with the
    // expected float.
    EXPECT_EQ (static_cast<float> (child->getDoubleAttribute ("value")), c.expectedPlain);
}

// Numbers outside the range go to its nearest end, even when they overflow: -1e999 ends at -98.
// Text that is no finite number, such as "abc", "nan" or "inf", and an empty or absent value give
// the default, 65 for combFeedback.
INSTANTIATE_TEST_SUITE_P (Cases, StoredParameterValue, ::testing::Values (
    StoredValueCase { "combFeedback", "value=\"97.5\"", 97.5f },
    StoredValueCase { "combFeedback", "value=\"500\"", 98.0f },
    StoredValueCase { "combFeedback", "value=\"-1e999\"", -98.0f },
    StoredValueCase { "combFeedback", "value=\"1e800000056000000000\"", 98.0f },
    StoredValueCase { "combFeedback", "value=\" 5e-800000056000000000 \"", 0.0f },
    StoredValueCase { "combFeedback", "value=\"abc\"", 65.0f },
    StoredValueCase { "combFeedback", "value=\"nan\"", 65.0f },
    StoredValueCase { "combFeedback", "value=\"inf\"", 65.0f },
    StoredValueCase { "combFeedback", "value=\"\"", 65.0f },
    StoredValueCase { "combFeedback", "", 65.0f },
    StoredValueCase { "combFrequency", "value=\"1e9\"", 20000.0f },
    StoredValueCase { "combFrequency", "value=\"-5\"", 22.0f },
    StoredValueCase { "resModes", "value=\"17\"", 5.0f },
    StoredValueCase { "resModes", "value=\"-3\"", 0.0f },
    StoredValueCase { "limiterMode", "value=\"NaN\"", 1.0f },
    StoredValueCase { "lfo1Sync", "value=\"7\"", 1.0f },
    StoredValueCase { "lfo1Sync", "value=\"yes\"", 1.0f }));

TEST (StoredParameters, DuplicateAndUnknownIdsAreHarmless)
{
    VellicorAudioProcessor processor;
    restoreState (processor, wrapStateText ("<PARAMETERS orloStateVersion=\"4\">"
                                            "<PARAM id=\"combDamping\" value=\"10\"/>"
                                            "<PARAM id=\"notAParameter\" value=\"5\"/>"
                                            "<PARAM value=\"7\"/>"
                                            "<PARAM id=\"combDamping\" value=\"20\"/>"
                                            "</PARAMETERS>"));

    // The last of several children for one parameter is the one that counts.
    EXPECT_EQ (plainValue (processor, "combDamping"), 20.0f);

    const auto saved = juce::parseXML (stateText (saveState (processor)));
    int dampingChildren = 0;
    for (auto* child : saved->getChildIterator())
        dampingChildren += child->getStringAttribute ("id") == "combDamping" ? 1 : 0;
    EXPECT_EQ (dampingChildren, 1);

    // Unknown children are carried along untouched.
    ASSERT_NE (saved->getChildByAttribute ("id", "notAParameter"), nullptr);
    EXPECT_EQ (saved->getChildByAttribute ("id", "notAParameter")->getStringAttribute ("value"), "5");
    // The 203 parameters, the unknown id and the PARAM without an id make 205. The duplicate adds
    // nothing, so this number changes only with the parameter set.
    EXPECT_EQ (saved->getNumChildElements(), 205);
}
