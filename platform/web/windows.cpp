// Window classes and windows of the web backend. The page has one canvas;
// the first window shows its frames there, and its title is the page's.
#include <emscripten.h>

#include <cstring>

#include "platform/utf8.h"
#include "platform/web/render_target.h"
#include "platform/web/web_window.h"

namespace platform {

// Fixed tables: a slot is in use while its used or alive flag is set. WindowHandles are addresses
// of windowTable slots, so a handle keeps pointing into the table, and a freed slot is reused by
// the next OpenWindow.
RegisteredClass windowClasses[kMaxWindowClasses];
PlatformWindow windowTable[kMaxWindows];

// An empty type: GetProgramInstance hands out the address of its single object, and no function
// here reads an instance argument.
struct PlatformInstance {};

namespace {

PlatformInstance theInstance;

// clang-format off
EM_JS(void, setPageTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

RegisteredClass* findClass(const wchar_t* name) {
    // The stored wide string is compared with the name's characters, so a caller's different
    // pointer to the same text finds the class; a null name never matches.
    if (name == nullptr) return nullptr;
    for (RegisteredClass& c : windowClasses) {
        if (c.used && c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace

// Compares addresses against the table's own slots before reading the flag, so a pointer outside
// the table is never read through; a freed slot answers false.
bool isLiveWindow(WindowHandle window) {
    for (const PlatformWindow& w : windowTable) {
        if (&w == window) return w.alive;
    }
    return false;
}

// The lowest-indexed live slot wins, so once the first window is destroyed the next live one in
// table order takes the keys.
WindowHandle firstLiveWindow() {
    for (PlatformWindow& w : windowTable) {
        if (w.alive) return &w;
    }
    return nullptr;
}

InstanceHandle GetProgramInstance() {
    return &theInstance;
}
// Stock handles are just the ids cast, so icon and cursor id 32512 give equal handles; they only
// record what a class asked for.
StockHandle LoadStockIcon(InstanceHandle, int id) {
    return static_cast<StockHandle>(id);
}
StockHandle LoadStockCursor(InstanceHandle, int id) {
    return static_cast<StockHandle>(id);
}
StockHandle GetStockObject(int id) {
    return static_cast<StockHandle>(id);
}

std::uint16_t RegisterWindowClass(const WindowClass& windowClass) {
    // Fails with 0 for a null name or a name already registered, and below when all four slots are
    // taken.
    if (windowClass.className == nullptr || findClass(windowClass.className) != nullptr) return 0;
    for (int i = 0; i < kMaxWindowClasses; ++i) {
        RegisteredClass& c = windowClasses[i];
        if (c.used) continue;
        c.used = true;
        c.name = windowClass.className;
        c.fields = windowClass;
        // The copy's className must point at the slot's own string, not the caller's, so it stays
        // readable after the caller's text goes away; the slot index is folded into the atom, e.g.
        // slot 2 returns 0xC002.
        c.fields.className = c.name.c_str();
        return static_cast<std::uint16_t>(0xC000 + i);
    }
    return 0;
}

bool UnregisterWindowClass(const wchar_t* className, InstanceHandle) {
    RegisteredClass* c = findClass(className);
    if (c == nullptr) return false;
    // A class with a live window cannot go, since that window reaches its procedure through its
    // windowClass pointer.
    for (const PlatformWindow& w : windowTable) {
        if (w.alive && w.windowClass == c) return false;
    }
    c->used = false;
    // fields is left as it was; a later RegisterWindowClass overwrites the whole slot.
    c->name.clear();
    return true;
}

const WindowClass* GetWindowClassInfo(InstanceHandle, const wchar_t* className) {
    const RegisteredClass* c = findClass(className);
    return c != nullptr ? &c->fields : nullptr;
}

WindowHandle OpenWindow(std::uint32_t, const wchar_t* className, const wchar_t* title,
                        std::uint32_t, int, int, int width, int height, WindowHandle, const void*,
                        InstanceHandle, const void*) {
    const RegisteredClass* c = findClass(className);
    // A non-positive width or height fails; position, styles, parent, menu and parameter are
    // ignored.
    if (c == nullptr || width <= 0 || height <= 0) return nullptr;
    for (PlatformWindow& w : windowTable) {
        if (w.alive) continue;
        // Resetting the whole slot clears the previous occupant's paint flag, render target and
        // display settings.
        w = PlatformWindow{};
        w.alive = true;
        w.windowClass = c;
        // A page has no window frame: the outer size is the client area.
        w.clientWidth = width;
        w.clientHeight = height;
        // Each window opened with a title replaces the page's title, so the last such window names
        // the page.
        if (title != nullptr) setPageTitle(toUtf8(title).c_str());
        return &w;
    }
    return nullptr;
}

bool DestroyWindow(WindowHandle window) {
    if (!isLiveWindow(window)) return false;
    // The procedure sees kDestroyMessage while the window is still alive and registered; only then
    // is the render target detached and the slot freed.
    window->windowClass->fields.windowProc(window, kDestroyMessage, 0, 0);
    if (window->renderTarget != nullptr) window->renderTarget->detachWindow();
    window->alive = false;
    window->needsPaint = false;
    return true;
}

bool ShowWindow(WindowHandle window, int showCommand) {
    if (!isLiveWindow(window)) return false;
    // Any command other than hidden asks for a paint; hiding leaves the window as it is.
    if (showCommand != kShowHidden) InvalidateRect(window, nullptr, false);
    return true;
}

bool UpdateWindow(WindowHandle window) {
    if (!isLiveWindow(window)) return false;
    // Paints only when something invalidated the window, and calls the procedure directly rather
    // than queueing a message.
    if (window->needsPaint) window->windowClass->fields.windowProc(window, kPaintMessage, 0, 0);
    return true;
}

bool GetClientRect(WindowHandle window, RectI* rect) {
    if (!isLiveWindow(window) || rect == nullptr) return false;
    *rect = {0, 0, window->clientWidth, window->clientHeight};
    return true;
}

// With no frame, the outer rectangle is the client rectangle.
bool GetWindowRect(WindowHandle window, RectI* rect) {
    return GetClientRect(window, rect);
}

// No caption and no frame around the canvas.
int GetSystemMetrics(int) {
    // Every metric index answers 0.
    return 0;
}

// A page has no work area to fit: the canvas shows the frame at its own size
// and the browser scales the page.
bool GetWorkArea(RectI*) {
    // Always fails and leaves the rectangle untouched.
    return false;
}

}  // namespace platform
