// The key tables' writers. The window procedure and the key scripts of the
// tools both feed the tables through onKeyDown / onKeyUp; the tables
// themselves and keyPressedOnce are declared with the game's imports.
#pragma once

#include <cstdint>

#include "game/imports.h"

// The player's keys around the game (app/player_keys.cpp); the game never sees them.
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkPause = 0x13;
inline constexpr int kVkAdd = 0x6B;       // keypad +
inline constexpr int kVkSubtract = 0x6D;  // keypad -
inline constexpr int kVkF10 = 0x79;
inline constexpr int kVkF11 = 0x7A;
inline constexpr int kVkF12 = 0x7B;
inline constexpr int kVkVolumeMute = 0xAD;
inline constexpr int kVkVolumeDown = 0xAE;
inline constexpr int kVkVolumeUp = 0xAF;
inline constexpr int kVkOemPlus = 0xBB;   // the =/+ key of the main block
inline constexpr int kVkOemMinus = 0xBD;  // the -/_ key of the main block

extern std::uint8_t keyLatched[256];
// How often each key went up: a recording tells by it that a key held on two
// frames was released and pressed again between them.
extern std::uint32_t keyReleases[256];

// Codes of 256 and more are ignored. Auto-repeat key-downs only set keyDown again.
void onKeyDown(std::uintptr_t virtualKey);
void onKeyUp(std::uintptr_t virtualKey);
