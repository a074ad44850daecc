#include "state/persistence/StateXmlReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace vellicor
{
namespace
{
// Our trees are three levels deep; anything far deeper is not a state of ours. The framework's
// parser recurses once per level, so a few hundred kilobytes of nested tags would exhaust the stack.
constexpr int maximumNestingDepth = 32;

constexpr juce::uint32 stateMagicNumber = 0x21324356;
constexpr int headerSize = 8;

// Walks the text the way the framework's parser does and reports whether it stays within
// maximumNestingDepth and declares no document type. A document type is refused because its
// entities can expand into further elements that no scan of the raw text would see.
bool isStructurallySafe (const char* text, size_t length)
{
    const auto startsWith = [&] (size_t at, const char* prefix)
    {
        const auto prefixLength = std::strlen (prefix);
        return at + prefixLength <= length && std::memcmp (text + at, prefix, prefixLength) == 0;
    };

    const auto skipPast = [&] (size_t from, const char* terminator)
    {
        const auto terminatorLength = std::strlen (terminator);
        for (auto i = from; i + terminatorLength <= length; ++i)
            if (std::memcmp (text + i, terminator, terminatorLength) == 0)
                return i + terminatorLength;
        return length;
    };

    int depth = 0;
    bool insideRoot = false;
    size_t i = 0;

    while (i < length && text[i] != 0)
    {
        if (text[i] != '<')
        {
            ++i;
        }
        else if (startsWith (i, "<!--"))
        {
            i = skipPast (i + 4, "-->");
        }
        else if (startsWith (i, "<![CDATA["))
        {
            i = skipPast (i + 9, "]]>");
        }
        else if (startsWith (i, "<!"))
        {
            return false;
        }
        else if (startsWith (i, "<?"))
        {
            // A declaration belongs before the root element; the framework's parser can spin
            // for minutes on one inside it.
            if (insideRoot)
                return false;

            i = skipPast (i + 2, "?>");
        }
        else if (startsWith (i, "</"))
        {
            depth = juce::jmax (0, depth - 1);
            i = skipPast (i + 2, ">");
        }
        else
        {
            // An opening tag; a '>' inside a quoted attribute value does not end it.
            char quote = 0;
            bool selfClosing = false;

            for (++i; i < length; ++i)
            {
                const char c = text[i];

                if (c == '<')
                {
                    // Never inside a well-formed tag, not even in a quoted value (ours are
                    // escaped); where the framework's lenient parser would take it up is anyone's
                    // guess, and a declaration there made it spin.
                    return false;
                }

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    selfClosing = text[i - 1] == '/';
                    ++i;
                    break;
                }
            }

            insideRoot = true;

            if (! selfClosing && ++depth > maximumNestingDepth)
                return false;
        }
    }

    return true;
}

// An attribute given twice has no single value: the tree would take one and a later save could
// write the other. No state of ours repeats one, so such a document is not ours.
bool hasRepeatedAttributes (const juce::XmlElement& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));

    names.sort (false);

    for (int i = 1; i < names.size(); ++i)
        if (names[i] == names[i - 1])
            return true;

    for (const auto* child : element.getChildIterator())
        if (hasRepeatedAttributes (*child))
            return true;

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize
        || juce::ByteOrder::littleEndianInt (data) != stateMagicNumber)
        return {};

    // The length field may lie in either direction; only bytes that are really there are read.
    const auto declaredLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    const int textLength = juce::jmin (sizeInBytes - headerSize, declaredLength);
    const auto* text = static_cast<const char*> (data) + headerSize;

    // The framework's text decoding reads past the end of a multi-byte character cut off by the
    // end of the block, so the text must be valid UTF-8 before it is handed over.
    if (textLength <= 0
        || ! juce::CharPointer_UTF8::isValidString (text, textLength)
        || ! isStructurallySafe (text, static_cast<size_t> (textLength)))
        return {};

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || hasRepeatedAttributes (*xml))
        return {};

    return xml;
}
} // namespace vellicor
