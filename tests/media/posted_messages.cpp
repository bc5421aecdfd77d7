/*
 * Gives the media tests one real headless window for notifications and a way to take what the
 * headless backend queues for it. The window is built by a lambda that initialises a
 * function-local static, so the class is registered once and every caller gets the same handle.
 */
#include "tests/media/posted_messages.h"

#include "platform/headless/headless.h"

using namespace platform;

WindowHandle testWindow() {
    static const WindowHandle window = [] {
        WindowClass windowClass{};
        windowClass.windowProc = DefaultWindowProc;
        windowClass.instance = GetProgramInstance();
        windowClass.className = L"media test window";
        RegisterWindowClass(windowClass);
        return OpenWindow(0, windowClass.className, L"", 0, 0, 0, 16, 16, nullptr, nullptr,
                          windowClass.instance, nullptr);
    }();
    return window;
}

std::optional<Message> takePostedMessage(std::chrono::milliseconds timeout) {
    Message message{};
    // When the timeout passes with nothing queued, the result is nullopt rather than a zeroed
    // message.
    if (!headless::waitForMessage(&message, timeout)) return std::nullopt;
    return message;
}
