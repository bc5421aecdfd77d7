// The keys the player uses around the game: pause, sound, screenshots and the
// display. They never reach the game's key tables. UI thread only.
#pragma once

#include <cstdint>

#include "platform/window.h"

// kKeyDownMessage (system false) or kSysKeyDownMessage (system true, with Alt or F10).
// True when the key is one of the player's and was handled here.
bool onPlayerKeyDown(platform::WindowHandle window, std::uintptr_t virtualKey, bool system);
// kKeyUpMessage and kSysKeyUpMessage: the key may act again at its next press.
void onPlayerKeyUp(std::uintptr_t virtualKey);
