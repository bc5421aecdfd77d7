// The UI thread's message queue: posted messages and input in order, then the
// quit request, then a paint for a window that needs one.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

std::mutex queueLock;
std::condition_variable arrived;
std::deque<Message> posted;

// 1 with a message, 0 with the quit request, -1 when the deadline passed.
int takeMessage(Message* message, std::optional<Clock::time_point> deadline) {
    std::unique_lock hold(queueLock);
    for (;;) {
        while (!posted.empty()) {
            *message = posted.front();
            posted.pop_front();
            // A message posted to a window destroyed since is dropped.
            if (message->window == nullptr || isLiveWindow(message->window)) return 1;
        }
        if (takeQuitRequest(message)) return 0;
        if (takePaintRequest(message)) return 1;
        if (!deadline) {
            arrived.wait(hold);
        } else if (arrived.wait_until(hold, *deadline) == std::cv_status::timeout) {
            return -1;
        }
    }
}

bool sendInput(WindowHandle window, std::uint32_t message, WParam wParam) {
    if (!isLiveWindow(window)) return false;
    queueMessage({window, message, wParam, 0});
    return true;
}

}  // namespace

void queueMessage(const Message& message) {
    {
        std::lock_guard hold(queueLock);
        posted.push_back(message);
    }
    arrived.notify_all();
}

void wakeMessageLoop() {
    // Taking the lock orders the wake-up after a waiter's last look at the flags.
    { std::lock_guard hold(queueLock); }
    arrived.notify_all();
}

int GetNextMessage(Message* message) {
    return takeMessage(message, std::nullopt);
}

bool PostWindowMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window != nullptr && !isLiveWindow(window)) return false;
    queueMessage({window, message, wParam, lParam});
    return true;
}

namespace headless {

bool sendKey(WindowHandle window, std::uint32_t virtualKey, bool down) {
    return sendInput(window, down ? kKeyDownMessage : kKeyUpMessage, virtualKey);
}

bool sendFocus(WindowHandle window, bool focused) {
    return sendInput(window, kActivateMessage, focused ? kActive : kInactive);
}

bool sendClose(WindowHandle window) {
    return sendInput(window, kCloseMessage, 0);
}

bool waitForMessage(Message* message, std::chrono::milliseconds timeout) {
    return takeMessage(message, Clock::now() + timeout) >= 0;
}

}  // namespace headless

}  // namespace platform
