#include "platform/display.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_render_target.h"
#include "platform/sdl/x11_desktop.h"

namespace platform {

namespace {

// The resolution of a desktop without scaling.
constexpr float kPlainDpi = 96.0f;

}  // namespace

bool SetWindowScaling(WindowHandle window, FrameScaling scaling) {
    if (!isLiveWindow(window)) return false;
    window->backend->scaling = scaling;
    return InvalidateRect(window, nullptr, false);
}

bool SetWindowFullscreen(WindowHandle window, bool fullscreen) {
    if (!isLiveWindow(window)) return false;
    if (fullscreen == IsWindowFullscreen(window)) return true;
    // The window manager keeps the window's place and size while it is
    // fullscreen and gives them back when it leaves; moving it ourselves would
    // shift it by the frame the window manager draws around it.
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(window->backend->sdlWindow, flags) != 0) return false;
    return InvalidateRect(window, nullptr, false);
}

bool IsWindowFullscreen(WindowHandle window) {
    if (!isLiveWindow(window)) return false;
    return (SDL_GetWindowFlags(window->backend->sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SetPausedSign(WindowHandle window, bool shown) {
    if (!isLiveWindow(window)) return false;
    window->backend->pausedSign = shown;
    return InvalidateRect(window, nullptr, false);
}

bool RepaintLastFrame(WindowHandle window) {
    if (!isLiveWindow(window) || window->backend->renderTarget == nullptr) return false;
    return succeeded(window->backend->renderTarget->presentAgain());
}

bool CopyLastFrame(WindowHandle window, PixelImage* image) {
    if (!isLiveWindow(window) || window->backend->renderTarget == nullptr || image == nullptr ||
        !window->backend->renderTarget->hasFrame()) {
        return false;
    }
    *image = window->backend->renderTarget->frame();
    return true;
}

int GetDesktopScale() {
    float dpi = desktopFontDpi();
    if (!(dpi > 0.0f) && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) return 1;
    if (!(dpi > 0.0f)) return 1;
    const int scale = static_cast<int>(std::lround(dpi / kPlainDpi));
    return scale < 1 ? 1 : scale;
}

}  // namespace platform
