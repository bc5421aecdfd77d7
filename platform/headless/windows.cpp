// Windows with nothing on a screen: a window is a slot with a rectangle, a
// shown flag and a paint flag; message boxes are written down.
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_target.h"
#include "platform/utf8.h"

namespace platform {

namespace {

BackendWindow backendWindows[kMaxWindows];

// The desktop a headless window is placed on.
constexpr RectI kWorkArea = {0, 0, 1920, 1080};

std::mutex messageBoxLock;
std::vector<headless::ShownMessageBox> shownMessageBoxes;

}  // namespace

// Nothing to open: there is no display to reach.
bool openWindowSystem() {
    return true;
}
void closeWindowSystem() {}

// As on the display backend, the rectangle asked for is the client area.
WindowHandle OpenWindow(std::uint32_t, const wchar_t* className, const wchar_t*, std::uint32_t,
                        int x, int y, int width, int height, WindowHandle, const void*,
                        InstanceHandle instance, const void*) {
    PlatformWindow* window = claimWindowSlot(instance, className, width, height);
    if (window == nullptr) return nullptr;
    BackendWindow* backend = &backendWindows[windowSlotNumber(window) - 1];
    *backend = {{x, y, x + width, y + height}, false, nullptr};
    window->backend = backend;
    window->alive = true;
    return window;
}

bool DestroyWindow(WindowHandle window) {
    if (!isLiveWindow(window)) return false;
    window->windowClass->fields.windowProc(window, kDestroyMessage, 0, 0);
    // The target stays with its owner and finds itself detached (window_target.cpp).
    window->backend->renderTarget = nullptr;
    window->alive = false;
    window->needsPaint = false;
    window->backend->shown = false;
    return true;
}

bool ShowWindow(WindowHandle window, int showCommand) {
    if (!isLiveWindow(window)) return false;
    window->backend->shown = showCommand != kShowHidden;
    return !window->backend->shown || InvalidateRect(window, nullptr, true);
}

bool GetClientRect(WindowHandle window, RectI* rect) {
    if (!isLiveWindow(window) || rect == nullptr) return false;
    const RectI& outer = window->backend->rect;
    *rect = {0, 0, outer.right - outer.left, outer.bottom - outer.top};
    return true;
}

int GetSystemMetrics(int) {
    return 0;
}

bool GetWorkArea(RectI* area) {
    if (area == nullptr) return false;
    *area = kWorkArea;
    return true;
}

int ShowMessageBox(WindowHandle, const wchar_t* text, const wchar_t* caption, std::uint32_t) {
    const std::wstring body = text != nullptr ? text : L"";
    const std::wstring title = caption != nullptr ? caption : L"";
    std::fprintf(stderr, "%s: %s\n", toUtf8(title).c_str(), toUtf8(body).c_str());
    std::fflush(stderr);
    std::lock_guard hold(messageBoxLock);
    shownMessageBoxes.push_back({title, body});
    return kOkPressed;
}

namespace headless {

RectI windowRect(WindowHandle window) {
    return isLiveWindow(window) ? window->backend->rect : RectI{};
}

bool isShown(WindowHandle window) {
    return isLiveWindow(window) && window->backend->shown;
}

std::vector<ShownMessageBox> messageBoxes() {
    std::lock_guard hold(messageBoxLock);
    return shownMessageBoxes;
}

void clearMessageBoxes() {
    std::lock_guard hold(messageBoxLock);
    shownMessageBoxes.clear();
}

}  // namespace headless

}  // namespace platform
