// SDL key codes to the virtual-key codes the key tables are indexed by.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/common/window_table.h"

namespace platform {

inline constexpr std::uint32_t kVkF10 = 0x79;
inline constexpr std::uint32_t kVkMenu = 0x12;

// 0 for keys without a virtual-key code of their own.
std::uint32_t virtualKeyFromKeycode(SDL_Keycode key);

}  // namespace platform
