#pragma once

#include <atomic>

namespace vellicor
{
// Reads a parameter's raw value through the pointer looked up at construction. A parameter that
// does not exist reads as 0, so a missing one never stops the audio path.
inline float rawValue (const std::atomic<float>* value) noexcept
{
    return value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
}

inline bool rawSwitch (const std::atomic<float>* value) noexcept
{
    return rawValue (value) > 0.5f;
}
} // namespace vellicor
