#pragma once

#include "support/ProcessorHarness.h"
#include "state/tree/BatchEditing.h"

#include <gtest/gtest.h>

namespace vellicor::test
{
inline juce::MemoryBlock saveState (VellicorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restoreState (VellicorAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// Wraps XML text the way the plug-in's byte form does, so fixtures can be written as plain text.
inline juce::MemoryBlock wrapStateText (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (xmlText.getNumBytesAsUTF8()));
        out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
        out.writeByte (0);
    }
    return block;
}

// The XML text carried by a block of the byte form (without header and trailing zero).
inline juce::String stateText (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 9)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize()) - 9);
}

inline juce::RangedAudioParameter& parameter (VellicorAudioProcessor& processor, const juce::String& id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *p;
}

inline float plainValue (VellicorAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Leaves one entry in the undo history: a named edit, flushed into the state tree the way the
// parameter state's timer would.
inline void makeUndoableEdit (VellicorAudioProcessor& processor, const juce::String& id, float plain)
{
    processor.undoManager.beginNewTransaction ("Test Edit");
    vellicor::setPlainWithGesture (processor.parameters, id, plain);
    processor.parameters.copyState();
}
} // namespace vellicor::test
