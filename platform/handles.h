// The handles and message words that cross from the window system into the
// layers above it. Kept apart from window.h so that code which only passes a
// window along (the sound bank, the game) need not see the window system.
#pragma once

#include <cstdint>

namespace platform {

struct PlatformWindow;
using WindowHandle = PlatformWindow*;
struct PlatformInstance;
using InstanceHandle = PlatformInstance*;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

}  // namespace platform
