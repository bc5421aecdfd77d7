// Game controllers through the browser's Gamepad API: every pad the browser
// maps to its standard layout stands in for the keys of platform/pad_mapping.h,
// as on the desktop. The browser sends no events for pads, so they are read
// on each turn of the page's loop, which the frame timer keeps turning.
#include <emscripten.h>

#include "platform/pad_mapping.h"
#include "platform/web/web_window.h"

namespace platform {

namespace {

constexpr int kMaxPads = 4;
constexpr int kFields = 8;

PadKeys keysSent = 0;  // the keys reported down and not yet up

// clang-format off
EM_JS(int, readGamepads, (int* out, int max), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let count = 0;
    for (const pad of pads) {
        if (!pad || !pad.connected || pad.mapping !== 'standard' || count >= max) continue;
        const button = (i) => (pad.buttons[i] && pad.buttons[i].pressed ? 1 : 0);
        const axis = (i) => Math.round(Math.max(-1, Math.min(1, pad.axes[i] || 0)) * 32767);
        // Standard layout: 12-15 the d-pad, 0 the south button, 9 Start, axes 0-1 the left stick.
        HEAP32.set([button(12), button(13), button(14), button(15), button(0), button(9),
                    axis(0), axis(1)], (out >> 2) + count * 8);
        ++count;
    }
    return count;
});
// clang-format on

}  // namespace

void pollGamepads() {
    WindowHandle window = firstLiveWindow();
    if (window == nullptr) return;
    int fields[kMaxPads * kFields];
    const int count = readGamepads(fields, kMaxPads);
    PadKeys held = 0;
    for (int i = 0; i < count; ++i) {
        const int* f = fields + i * kFields;
        PadState pad;
        pad.up = f[0] != 0;
        pad.down = f[1] != 0;
        pad.left = f[2] != 0;
        pad.right = f[3] != 0;
        pad.south = f[4] != 0;
        pad.start = f[5] != 0;
        pad.stickX = f[6];
        pad.stickY = f[7];
        held |= padKeysHeld(pad);
    }
    const PadKeys changed = held ^ keysSent;
    keysSent = held;
    for (int i = 0; i < kPadKeyCount; ++i) {
        const PadKeys bit = 1u << i;
        if ((changed & bit) == 0) continue;
        const bool down = (held & bit) != 0;
        // A key the keyboard still holds stays down when the pad lets go of it.
        if (!down && keyboardHolds(kPadKeys[i])) continue;
        PostWindowMessage(window, down ? kKeyDownMessage : kKeyUpMessage, kPadKeys[i], 0);
    }
}

bool gamepadHolds(std::uint32_t virtualKey) {
    return (keysSent & padKeyBit(virtualKey)) != 0;
}

}  // namespace platform
