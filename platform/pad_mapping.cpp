/*
 * Turns a pad's buttons and left stick into a bitmask of held keys, where bit i stands for
 * kPadKeys[i], the same position padKeyBit reports for a virtual key.
 */
#include "platform/pad_mapping.h"

namespace platform {

namespace {

constexpr PadKeys kLeft = 1u << 0;
constexpr PadKeys kUp = 1u << 1;
constexpr PadKeys kRight = 1u << 2;
constexpr PadKeys kDown = 1u << 3;
constexpr PadKeys kFire = 1u << 4;
constexpr PadKeys kPause = 1u << 5;

}  // namespace

PadKeys padKeysHeld(const PadState& pad) {
    PadKeys keys = 0;
    // D-pad and stick both count; a stick value from -kStickDeadZone to kStickDeadZone, such as
    // -9000, holds nothing.
    if (pad.left || pad.stickX < -kStickDeadZone) keys |= kLeft;
    if (pad.right || pad.stickX > kStickDeadZone) keys |= kRight;
    if (pad.up || pad.stickY < -kStickDeadZone) keys |= kUp;
    if (pad.down || pad.stickY > kStickDeadZone) keys |= kDown;
    if (pad.south) keys |= kFire;
    if (pad.start) keys |= kPause;
    return keys;
}

PadKeys padKeyBit(std::uint32_t virtualKey) {
    for (int i = 0; i < kPadKeyCount; ++i) {
        if (kPadKeys[i] == virtualKey) return 1u << i;
    }
    return 0;
}

}  // namespace platform
