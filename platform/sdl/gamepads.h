// Game controllers as a second keyboard: what a pad holds arrives as the key
// messages of the keys it stands in for (platform/pad_mapping.h), so the
// window procedure cannot tell a pad from the keyboard. Pads come and go
// while the window system is open; one that goes releases what it held.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/window.h"

namespace platform {

// With the window system: SDL's controller database, SDL_GAMECONTROLLERCONFIG
// and the user's own mappings in <config>/skyrail/gamecontrollerdb.txt. A
// machine without controller support simply has no pads.
void openGamepads();
void closeGamepads();

// Takes SDL's controller events (true), queuing the key messages they make.
bool handleGamepadEvent(const SDL_Event& event);
// The oldest queued key message, for the focused window (else the first).
bool takeGamepadMessage(Message* message);
// True while a pad holds the key, so that letting go of it on the keyboard
// does not release it.
bool gamepadHolds(std::uint32_t virtualKey);

}  // namespace platform
