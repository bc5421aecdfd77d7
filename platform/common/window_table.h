// What every window backend keeps the same way: the window classes, the
// window slots with their paint flags, the quit request, and the handling of
// messages that does not depend on how windows are shown (dispatch, the
// default window procedure, painting). Classes and windows live in fixed
// tables for the whole run, so a handle that outlives its window still points
// at a valid (dead) slot: other threads may keep invalidating or posting to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/window.h"

namespace platform {

inline constexpr int kMaxWindowClasses = 4;
inline constexpr int kMaxWindows = 4;

// The key the default window procedure answers with a close request under Alt.
inline constexpr std::uint32_t kVkF4 = 0x73;

struct RegisteredClass {
    bool used = false;
    std::wstring name;
    WindowClass fields{};  // fields.className points at name
};

// The backend's own part of a window (its SDL window, a rectangle of nothing),
// defined by the one backend a program links.
struct BackendWindow;

struct PlatformWindow {
    // The two fields other threads touch.
    std::atomic<bool> alive{false};
    std::atomic<bool> needsPaint{false};

    const RegisteredClass* windowClass = nullptr;
    BackendWindow* backend = nullptr;  // set by the backend before the window goes live
};

extern RegisteredClass windowClasses[kMaxWindowClasses];
extern PlatformWindow windowTable[kMaxWindows];

// The registered class of that name for the instance, or null.
RegisteredClass* findRegisteredClass(InstanceHandle instance, const wchar_t* className);

// Slot numbers start at 1 so that 0 can stand for "no window".
std::uint32_t windowSlotNumber(WindowHandle window);
WindowHandle windowFromSlotNumber(std::uint32_t number);
bool isLiveWindow(WindowHandle window);
// The window a close request from outside goes to, or null.
WindowHandle firstLiveWindow();

// A free slot for a window of the class, not yet live, or null when the class
// is unknown, the size is empty or every slot is taken. The backend makes its
// part, then sets backend and alive.
PlatformWindow* claimWindowSlot(InstanceHandle instance, const wchar_t* className, int width,
                                int height);

// The quit request of PostQuitMessage as a message, once; false without one.
bool takeQuitRequest(Message* message);
// A paint message for the first live window that needs one; false without one.
bool takePaintRequest(Message* message);

// Defined by each backend. The window system is open while any class is
// registered: the first registration opens it (false when it cannot), the
// last unregistration closes it.
bool openWindowSystem();
void closeWindowSystem();
// Wakes the UI thread out of GetNextMessage to look at the paint flags again;
// callable from any thread.
void wakeMessageLoop();

}  // namespace platform
