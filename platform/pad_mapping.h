// What a game controller holds, in the virtual keys of the keyboard it stands
// in for: d-pad and left stick for the arrows, the south button for space,
// Start for Pause. Pure: shared by the backends that read pads (platform/sdl,
// platform/web).
#pragma once

#include <cstdint>

namespace platform {

// A stick must leave this much of its travel (of 32767) before it steers, so
// a worn stick resting off centre holds no direction.
inline constexpr int kStickDeadZone = 10000;

struct PadState {
    bool up = false, down = false, left = false, right = false;  // d-pad
    bool south = false, start = false;
    int stickX = 0, stickY = 0;  // left stick, -32768 (left, up) to 32767
};

// One bit per key of kPadKeys.
using PadKeys = std::uint32_t;

inline constexpr std::uint32_t kPadKeys[] = {0x25, 0x26, 0x27, 0x28, 0x20, 0x13};
inline constexpr int kPadKeyCount = sizeof kPadKeys / sizeof kPadKeys[0];

// The keys the pad holds.
PadKeys padKeysHeld(const PadState& pad);
// The bit of virtualKey in PadKeys, or 0 when pads never hold it.
PadKeys padKeyBit(std::uint32_t virtualKey);

}  // namespace platform
