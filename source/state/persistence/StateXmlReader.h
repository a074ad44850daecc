#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace vellicor
{
// Decodes the byte form shared by host state and preset files (magic number, text length, one
// line of UTF-8 XML, a zero byte) into its XML document, or returns null when the bytes do not
// hold one. Host projects and preset files can be damaged or hostile, so everything that the
// framework's reader would trust blindly is checked first.
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes);
} // namespace vellicor
