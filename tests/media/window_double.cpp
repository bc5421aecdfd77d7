/*
 * Replaces the platform's message posting and message box with in-process versions. A post goes
 * into a mutex-guarded queue and wakes any thread waiting in takePostedMessage, which takes
 * messages oldest first. A message box appends its text, keeps its caption and always answers 1.
 */
#include "tests/media/window_double.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/utf8.h"

using namespace platform;

std::vector<std::wstring> messageBoxTexts;
std::wstring lastMessageBoxCaption;

namespace {
std::mutex postLock;
std::condition_variable posted;
std::deque<PostedMessage> postedMessages;
}  // namespace

bool platform::PostWindowMessage(WindowHandle window, std::uint32_t message, WParam wParam,
                                 LParam lParam) {
    {
        std::lock_guard lock(postLock);
        postedMessages.push_back({window, message, wParam, lParam});
    }
    // Notifying after the lock is released means the woken taker does not block at once on the
    // mutex.
    posted.notify_all();
    // Every post succeeds, whatever window it names.
    return true;
}

std::optional<PostedMessage> takePostedMessage(std::chrono::milliseconds timeout) {
    std::unique_lock lock(postLock);
    // The predicate is checked before waiting, so a post made before this call is not missed, and
    // spurious wakeups are ignored.
    if (!posted.wait_for(lock, timeout, [] { return !postedMessages.empty(); })) {
        return std::nullopt;
    }
    PostedMessage message = postedMessages.front();
    postedMessages.pop_front();
    return message;
}

int platform::ShowMessageBox(WindowHandle, const wchar_t* text, const wchar_t* caption,
                             std::uint32_t) {
    messageBoxTexts.emplace_back(text);
    lastMessageBoxCaption = caption;
    std::fprintf(stderr, "%s: %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    return 1;
}
