// The web backend's own record of its windows: one canvas shows every window's
// frames, and the page's event loop runs the message loop (a page cannot block
// waiting for the next message).
#pragma once

#include <string>

#include "platform/frame_fit.h"
#include "platform/window.h"

namespace platform {

class CanvasRenderTarget;

inline constexpr int kMaxWindowClasses = 4;
inline constexpr int kMaxWindows = 4;

struct RegisteredClass {
    bool used;
    std::wstring name;
    WindowClass fields;  // fields.className points at name
};

struct PlatformWindow {
    bool alive = false;
    bool needsPaint = false;
    const RegisteredClass* windowClass = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    CanvasRenderTarget* renderTarget = nullptr;  // the target presenting here, if any

    // How frames are shown (platform/display.h).
    FrameScaling scaling = FrameScaling::Sharp;
    bool pausedSign = false;
};

extern RegisteredClass windowClasses[kMaxWindowClasses];
extern PlatformWindow windowTable[kMaxWindows];

bool isLiveWindow(WindowHandle window);
// The window the page's keys and focus go to, or null.
WindowHandle firstLiveWindow();

// Asks the page's event loop to look at the messages and timers again soon.
void wakeMessageLoop();

// The timers of platform/timer.h run on the page's event loop: runs the
// callbacks that are due and returns the milliseconds until the next one is
// (negative when no timer is waiting).
double runDueTimers();

// Pads (gamepads.cpp): reads them and posts the key changes they make.
void pollGamepads();
// True while a pad holds the key, or the keyboard does (messages.cpp): a key
// comes up only when neither holds it any more.
bool gamepadHolds(std::uint32_t virtualKey);
bool keyboardHolds(std::uint32_t virtualKey);

}  // namespace platform
