// Everything the game takes from outside itself. Game sources include this
// header and the game's own headers, nothing else; the owners named here
// include it too, so their definitions are held to these declarations.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/draw_resources.h"  // the shared brush, stroke, text format and bitmaps
#include "gfx/explosions.h"      // spawnExplosion, and drawExplosions for the frame's end
#include "gfx/glow.h"            // drawGlowLine and the point, rectangle and colour helpers
#include "gfx/sprites.h"         // regions of the two pictures
#include "platform/handles.h"
#include "platform/render.h"

// The key tables, filled by the window procedure (app/input.cpp) and indexed
// by virtual-key code. The game reads the arrows straight from keyDown and
// the space bar through keyPressedOnce.
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;

extern std::uint8_t keyDown[256];

// 1 exactly once per press of the key, else 0.
int keyPressedOnce(int virtualKey);

// The sound bank (assets/sound_bank.cpp): stops and rewinds the alias, then
// plays it once (loop 0) or looping (loop 1, with notifications to window).
// Unknown aliases are ignored. The game always asks for (alias, 0, null).
void soundReplay(std::wstring_view alias, int loop, platform::WindowHandle window);
