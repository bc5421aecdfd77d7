#include <SDL.h>

#include "platform/sdl/gamepads.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

namespace {

// A close signal is answered once a window exists to close; until then it waits.
bool takeCloseSignalMessage(Message* message) {
    WindowHandle window = firstLiveWindow();
    if (window == nullptr || !takeCloseSignal()) return false;
    *message = {window, kCloseMessage, 0, 0};
    return true;
}

}  // namespace

int GetNextMessage(Message* message) {
    SDL_Event event;
    for (;;) {
        if (takeGamepadMessage(message)) return 1;
        while (SDL_PollEvent(&event)) {
            if (translateEvent(event, message)) return 1;
            if (takeGamepadMessage(message)) return 1;
        }
        if (takeCloseSignalMessage(message)) return 1;
        if (takeQuitRequest(message)) return 0;
        if (takePaintRequest(message)) return 1;
        // Another thread's InvalidateRect or PostWindowMessage pushes an event that ends the wait.
        if (!SDL_WaitEvent(&event)) return -1;
        if (translateEvent(event, message)) return 1;
    }
}

bool PostWindowMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window != nullptr && windowSlotNumber(window) == 0) return false;
    SDL_Event event{};
    event.type = postedEventType.load();
    if (event.type == 0) return false;  // the window system is not open
    event.user.windowID = windowSlotNumber(window);
    event.user.code = static_cast<Sint32>(message);
    event.user.data1 = reinterpret_cast<void*>(wParam);
    event.user.data2 = reinterpret_cast<void*>(lParam);
    return SDL_PushEvent(&event) == 1;
}

}  // namespace platform
