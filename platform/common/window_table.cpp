/*
 * Keeps the fixed class and window tables shared by every backend and turns their flags into
 * messages. Registration copies a class into a free entry; the first registration opens the window
 * system, and the last unregistration closes it. A window slot is claimed here, made live by the
 * backend and addressed by pointer, with slot numbers mapping pointers to 1-based integers and
 * back. InvalidateRect raises a window's paint flag, takePaintRequest turns it into a paint
 * message, and BeginPaint lowers it; PostQuitMessage sets a separate request that takeQuitRequest
 * hands out once.
 */
#include "platform/common/window_table.h"

#include <algorithm>
#include <iterator>

namespace platform {

// An empty type whose single object's address serves as the program's instance handle.
struct PlatformInstance {};

RegisteredClass windowClasses[kMaxWindowClasses];
PlatformWindow windowTable[kMaxWindows];

namespace {

PlatformInstance programInstance;

// PostQuitMessage is a request of the UI thread to itself, kept apart from the
// queue so that it comes after every message already posted.
bool quitRequested = false;
int quitExitCode = 0;

// Decides when RegisterWindowClass opens and UnregisterWindowClass closes the window system.
bool anyClassRegistered() {
    return std::any_of(std::begin(windowClasses), std::end(windowClasses),
                       [](const RegisteredClass& entry) { return entry.used; });
}

}  // namespace

RegisteredClass* findRegisteredClass(InstanceHandle instance, const wchar_t* className) {
    if (className == nullptr) return nullptr;
    for (RegisteredClass& entry : windowClasses) {
        // The wstring comparison matches by text, so any pointer to an equal name finds the entry.
        if (entry.used && entry.fields.instance == instance && entry.name == className) {
            return &entry;
        }
    }
    return nullptr;
}

std::uint32_t windowSlotNumber(WindowHandle window) {
    // The range test comes before any dereference. For example, windowTable + 2 gives 3, and a
    // pointer outside the table gives 0.
    if (window < windowTable || window >= windowTable + kMaxWindows) return 0;
    return static_cast<std::uint32_t>(window - windowTable) + 1;
}

WindowHandle windowFromSlotNumber(std::uint32_t number) {
    // Numbers above kMaxWindows, such as 5, give null, like 0.
    if (number == 0 || number > kMaxWindows) return nullptr;
    return &windowTable[number - 1];
}

bool isLiveWindow(WindowHandle window) {
    return windowSlotNumber(window) != 0 && window->alive;
}

WindowHandle firstLiveWindow() {
    for (PlatformWindow& window : windowTable) {
        if (window.alive) return &window;
    }
    return nullptr;
}

PlatformWindow* claimWindowSlot(InstanceHandle instance, const wchar_t* className, int width,
                                int height) {
    const RegisteredClass* windowClass = findRegisteredClass(instance, className);
    // The slot is not made alive here; needsPaint is reset so that a stale flag from an earlier
    // window cannot produce a paint message.
    if (windowClass == nullptr || width <= 0 || height <= 0) return nullptr;
    auto free = std::find_if(std::begin(windowTable), std::end(windowTable),
                             [](const PlatformWindow& window) { return !window.alive; });
    if (free == std::end(windowTable)) return nullptr;
    free->windowClass = windowClass;
    free->needsPaint = false;
    return free;
}

bool takeQuitRequest(Message* message) {
    if (!quitRequested) return false;
    quitRequested = false;
    *message = {nullptr, kQuitMessage, static_cast<WParam>(quitExitCode), 0};
    return true;
}

bool takePaintRequest(Message* message) {
    for (PlatformWindow& window : windowTable) {
        // The flag is left set: only BeginPaint clears it, so a window whose procedure never
        // paints is offered the same message again.
        if (window.alive && window.needsPaint) {
            *message = {&window, kPaintMessage, 0, 0};
            return true;
        }
    }
    return false;
}

InstanceHandle GetProgramInstance() {
    return &programInstance;
}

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
    if (windowClass.className == nullptr || windowClass.windowProc == nullptr) return 0;
    // A duplicate name within one instance is refused with 0, as are a missing name or procedure,
    // a full table, or a window system that fails to open.
    if (findRegisteredClass(windowClass.instance, windowClass.className) != nullptr) return 0;
    auto free = std::find_if(std::begin(windowClasses), std::end(windowClasses),
                             [](const RegisteredClass& entry) { return !entry.used; });
    if (free == std::end(windowClasses)) return 0;
    if (!anyClassRegistered() && !openWindowSystem()) return 0;
    free->used = true;
    free->name = windowClass.className;
    free->fields = windowClass;
    // The class keeps its own copy of the name, so the caller's string need not outlive the
    // registration. The first entry returns 1.
    free->fields.className = free->name.c_str();
    return static_cast<std::uint16_t>(free - windowClasses + 1);
}

bool UnregisterWindowClass(const wchar_t* className, InstanceHandle instance) {
    RegisteredClass* entry = findRegisteredClass(instance, className);
    if (entry == nullptr) return false;
    // A class cannot be removed while a live window still uses it.
    for (const PlatformWindow& window : windowTable) {
        if (window.alive && window.windowClass == entry) return false;
    }
    entry->used = false;
    entry->name.clear();
    if (!anyClassRegistered()) closeWindowSystem();
    return true;
}

bool UpdateWindow(WindowHandle window) {
    if (!isLiveWindow(window)) return false;
    // The procedure is called directly, bypassing the queue, and only when a paint is pending.
    if (window->needsPaint) window->windowClass->fields.windowProc(window, kPaintMessage, 0, 0);
    return true;
}

bool InvalidateRect(WindowHandle window, const RectI*, bool) {
    if (!isLiveWindow(window)) return false;
    // Only the first invalidation since the last paint needs to wake the loop.
    if (!window->needsPaint.exchange(true)) wakeMessageLoop();
    return true;
}

void BeginPaint(WindowHandle window, PaintStruct* paint) {
    if (paint != nullptr) paint->paint = {0, 0, 0, 0};
    if (!isLiveWindow(window)) return;
    // Clearing the flag before reading the client rect lets an invalidation that arrives mid-paint
    // raise it again.
    window->needsPaint = false;
    if (paint != nullptr) GetClientRect(window, &paint->paint);
}

bool EndPaint(WindowHandle window, const PaintStruct*) {
    return isLiveWindow(window);
}

LResult DispatchWindowMessage(const Message* message) {
    if (message == nullptr || !isLiveWindow(message->window)) return 0;
    return message->window->windowClass->fields.windowProc(message->window, message->message,
                                                           message->wParam, message->lParam);
}

LResult DefaultWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam) {
    if (!isLiveWindow(window)) return 0;
    switch (message) {
        case kCloseMessage:
            DestroyWindow(window);
            return 0;
        case kSysKeyDownMessage:
            // Alt+F4 asks the window to close, as the close button does.
            if (wParam == kVkF4)
                window->windowClass->fields.windowProc(window, kCloseMessage, 0, 0);
            return 0;
        case kPaintMessage: {
            PaintStruct paint;
            // Painting through BeginPaint clears needsPaint; without it, takePaintRequest would
            // keep returning this window.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return 0;
    }
}

void PostQuitMessage(int exitCode) {
    quitRequested = true;
    quitExitCode = exitCode;
}

}  // namespace platform
