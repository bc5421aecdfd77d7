/*
 * Tracks painting with the window's needsPaint flag. Invalidating a window sets the flag and wakes
 * the message loop, and BeginPaint clears it. The rectangle to update is always the whole client
 * area.
 */
#include "platform/sdl/sdl_window.h"

namespace platform {

bool InvalidateRect(WindowHandle window, const RectI*, bool) {
    if (!isLiveWindow(window)) return false;
    // Only the first invalidation since the last paint needs to wake the loop.
    if (!window->needsPaint.exchange(true)) wakeMessageLoop();
    return true;
}

bool GetUpdateRect(WindowHandle window, RectI* rect, bool) {
    if (!isLiveWindow(window) || !window->needsPaint) return false;
    // Only a flag is kept, not a region, so the whole client area is reported.
    if (rect != nullptr) GetClientRect(window, rect);
    return true;
}

void BeginPaint(WindowHandle window, PaintStruct* paint) {
    // The rectangle is zeroed first, so a dead window yields an empty rectangle.
    if (paint != nullptr) paint->paint = {0, 0, 0, 0};
    if (!isLiveWindow(window)) return;
    // The flag is cleared before drawing, so an invalidation during the paint sets it again and
    // brings another paint.
    window->needsPaint = false;
    if (paint != nullptr) GetClientRect(window, &paint->paint);
}

bool EndPaint(WindowHandle window, const PaintStruct*) {
    return isLiveWindow(window);
}

}  // namespace platform
