#pragma once

#include <cstdint>

namespace OrloMidiCc
{
// One controller mapping as it is handed to the engine.
struct Slot
{
    int cc = -1;          // 0..127, 128 for pitch bend; negative means no controller
    int channel = 0;      // 1..16, or 0 for any channel
    int targetIndex = -1; // index into the learnable-parameter list; negative means none
    bool invert = false;
    bool pickup = true;
};

// Soft-takeover bookkeeping of one slot; lives on the audio thread only.
struct PickupState
{
    int64_t word = -1; // the slot word this state was made for
    int direction = 0; // side of the parameter's value the controller was last seen on
    bool pickedUp = false;
    float leftAt = 0.0f; // the parameter's normalised value as this slot's last message left it
};

// Bit layout of the packed slot words shared between the message and the audio thread.
constexpr uint64_t controllerMask = 0xffu;   // bits 0-7: controller + 1 (0 = none)
constexpr int channelShift = 8;              // bits 8-12: channel 0..16
constexpr uint64_t channelMask = 0x1fu;
constexpr int targetShift = 13;              // bits 13-22: learnable index + 1 (0 = none)
constexpr uint64_t targetMask = 0x3ffu;
constexpr uint64_t invertBit = 1ull << 23;
constexpr uint64_t pickupBit = 1ull << 24;
constexpr uint64_t emptyWord = pickupBit;

constexpr int pitchBendController = 128;
constexpr int maximumChannel = 16;

// Names of the mapping nodes in the state tree. The tree is what is saved with the host project;
// the packed words are only the audio thread's cache of it.
constexpr const char* mappingsType = "MidiCcMappings";
constexpr const char* slotType = "MidiCcSlot";
constexpr const char* indexProperty = "index";
constexpr const char* ccProperty = "cc";
constexpr const char* channelProperty = "channel";
constexpr const char* invertProperty = "invert";
constexpr const char* pickupProperty = "pickup";
constexpr const char* targetIdProperty = "targetId";

constexpr uint64_t packWord (int controller, int channel, int target, bool invert, bool pickup)
{
    return (controller >= 0 ? (static_cast<uint64_t> (controller + 1) & controllerMask) : 0u)
         | ((static_cast<uint64_t> (channel) & channelMask) << channelShift)
         | (target >= 0 ? ((static_cast<uint64_t> (target + 1) & targetMask) << targetShift) : 0u)
         | (invert ? invertBit : 0u)
         | (pickup ? pickupBit : 0u);
}

constexpr int controllerField (uint64_t word) { return static_cast<int> (word & controllerMask); }
constexpr int channelField (uint64_t word) { return static_cast<int> ((word >> channelShift) & channelMask); }
constexpr int targetField (uint64_t word) { return static_cast<int> ((word >> targetShift) & targetMask); }
constexpr bool invertField (uint64_t word) { return (word & invertBit) != 0; }
constexpr bool pickupField (uint64_t word) { return (word & pickupBit) != 0; }
} // namespace OrloMidiCc
