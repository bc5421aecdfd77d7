#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/gamepads.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_render_target.h"
#include "platform/sdl/x11_errors.h"
#include "platform/stderr_capture.h"
#include "platform/utf8.h"

namespace platform {

namespace {

BackendWindow backendWindows[kMaxWindows];

void sayNoWindow(const std::string& reason) {
    std::fprintf(stderr, "%s: cannot show the window: %s\n", program_invocation_short_name,
                 reason.c_str());
}

// Finding no display, SDL falls back to drivers that run without showing
// anything; named in SDL_VIDEODRIVER, any driver is the person's own choice.
bool showsWindows(const char* driver) {
    if (environmentHas("SDL_VIDEODRIVER")) return true;
    for (const char* name : {"x11", "wayland", "KMSDRM"}) {
        if (driver != nullptr && SDL_strcasecmp(driver, name) == 0) return true;
    }
    return false;
}

// Why no window can be shown, as far as the environment tells.
std::string whyNoDisplay() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!environmentHas("DISPLAY") && !environmentHas("WAYLAND_DISPLAY")) {
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    if (environmentHas("SDL_VIDEODRIVER") && SDL_strcasecmp(chosen, "x11") != 0 &&
        SDL_strcasecmp(chosen, "wayland") != 0) {
        return std::string("SDL_VIDEODRIVER=") + chosen + ": " + SDL_GetError();
    }
    if (environmentHas("DISPLAY") &&
        (chosen == nullptr || SDL_strcasecmp(chosen, "wayland") != 0)) {
        return std::string("cannot open the display ") + std::getenv("DISPLAY");
    }
    return std::string("cannot open the Wayland display ") + std::getenv("WAYLAND_DISPLAY");
}

// SDL's video on a driver that shows windows. Drivers that find no display
// say so in lines of their own, which the one line of sayNoWindow replaces.
bool openVideo() {
    {
        StderrCapture probe;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (showsWindows(SDL_GetCurrentVideoDriver())) {
                probe.passOn();
                return true;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        probe.drop();
    }
    if (!environmentHas("DISPLAY") || environmentHas("SDL_VIDEODRIVER")) return false;
    // A display is named, yet SDL passed over its X11 driver: once more with
    // that driver alone, which also lets Xlib say why (a refused authorisation).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return opened;
}

// The frame is true colour. SDL cannot draw into a screen of palette colours
// (an 8-bit one) and would make the window anew at every attempt.
bool canShowFrames(SDL_Window* window) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format);
}

}  // namespace

// SDL's video, and with it the event queue.
bool openWindowSystem() {
    takeOverXErrors();
    if (!openVideo()) {
        sayNoWindow(whyNoDisplay());
        return false;
    }
    if (wakeEventType.load() == 0) {
        const Uint32 first = SDL_RegisterEvents(2);
        if (first == static_cast<Uint32>(-1)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        wakeEventType = first;
        postedEventType = first + 1;
    }
    openGamepads();
    return true;
}

void closeWindowSystem() {
    closeGamepads();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL places the client area at (x, y) and the window manager draws its frame
// outside it, so the outer rectangle asked for is the client area itself.
WindowHandle OpenWindow(std::uint32_t, const wchar_t* className, const wchar_t* title,
                        std::uint32_t, int x, int y, int width, int height, WindowHandle,
                        const void*, InstanceHandle instance, const void*) {
    PlatformWindow* free = claimWindowSlot(instance, className, width, height);
    if (free == nullptr) return nullptr;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(toUtf8(title).c_str(), x, y, width, height, SDL_WINDOW_HIDDEN);
    if (sdlWindow == nullptr) return nullptr;
    if (!canShowFrames(sdlWindow)) {
        sayNoWindow(
            "the screen's colours are a palette (8 bits per pixel or fewer); the game "
            "needs 15 bits per pixel or more");
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    BackendWindow* backend = &backendWindows[windowSlotNumber(free) - 1];
    *backend = {sdlWindow, nullptr, FrameScaling::Sharp, false};
    free->backend = backend;
    free->alive = true;
    return free;
}

bool DestroyWindow(WindowHandle window) {
    if (!isLiveWindow(window)) return false;
    window->windowClass->fields.windowProc(window, kDestroyMessage, 0, 0);
    // The SDL renderer goes before its window; the target object itself stays
    // with its owner, who releases it later.
    if (window->backend->renderTarget != nullptr) window->backend->renderTarget->detachWindow();
    window->alive = false;
    window->needsPaint = false;
    SDL_DestroyWindow(window->backend->sdlWindow);
    window->backend->sdlWindow = nullptr;
    return true;
}

bool ShowWindow(WindowHandle window, int showCommand) {
    if (!isLiveWindow(window)) return false;
    if (showCommand == kShowHidden) {
        SDL_HideWindow(window->backend->sdlWindow);
        return true;
    }
    SDL_ShowWindow(window->backend->sdlWindow);
    return InvalidateRect(window, nullptr, true);
}

bool GetClientRect(WindowHandle window, RectI* rect) {
    if (!isLiveWindow(window) || rect == nullptr) return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->backend->sdlWindow, &width, &height);
    *rect = {0, 0, width, height};
    return true;
}

// The frame is the window manager's, outside the client area (see OpenWindow).
int GetSystemMetrics(int) {
    return 0;
}

bool GetWorkArea(RectI* area) {
    if (area == nullptr) return false;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
    *area = {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return true;
}

}  // namespace platform
