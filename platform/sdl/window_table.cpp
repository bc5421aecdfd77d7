/*
 * Finds windows by their SDL id and wakes the message loop with the registered wake event.
 */
#include <cstdlib>

#include "platform/sdl/sdl_window.h"

namespace platform {

// Both stay 0 until the window system registers its two event types.
std::atomic<std::uint32_t> wakeEventType{0};
std::atomic<std::uint32_t> postedEventType{0};

WindowHandle windowFromSdlId(std::uint32_t sdlWindowId) {
    // Scans the shared table in order, checking only live slots.
    for (PlatformWindow& window : windowTable) {
        if (window.alive && SDL_GetWindowID(window.backend->sdlWindow) == sdlWindowId)
            return &window;
    }
    return nullptr;
}

void wakeMessageLoop() {
    SDL_Event event{};
    event.type = wakeEventType.load();
    // A type of 0 means the window system is not open, so nothing is pushed.
    if (event.type != 0) SDL_PushEvent(&event);
}

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace platform
