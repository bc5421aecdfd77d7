// The message loop on the page's event loop. GetNextMessage hands out what is
// queued; once it would have to wait, the page's timers and events take over
// and dispatch every message from then on, as the loop would have (a page
// that blocked would never see its events). Keys, focus and visibility come
// from the browser's events.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <deque>

#include "app/input.h"
#include "platform/web/web_window.h"

namespace platform {

namespace {

std::deque<Message> posted;
bool quitPosted = false;
int quitCode = 0;
bool pageRunsLoop = false;  // GetNextMessage has handed the loop to the page
bool ended = false;         // kQuitMessage has been taken
long wakeTimeout = 0;
double wakeDue = -1.0;  // emscripten_get_now() of the armed wake, or -1

// clang-format off
EM_JS(void, announceEnd, (int code), {
    if (Module.onGameEnded) Module.onGameEnded(code);
});
// clang-format on

// Posted and input messages first, then the quit request, then a paint.
bool takeMessage(Message* message) {
    if (!posted.empty()) {
        *message = posted.front();
        posted.pop_front();
        return true;
    }
    if (quitPosted) {
        quitPosted = false;
        *message = {nullptr, kQuitMessage, static_cast<WParam>(quitCode), 0};
        return true;
    }
    for (PlatformWindow& w : windowTable) {
        if (w.alive && w.needsPaint) {
            *message = {&w, kPaintMessage, 0, 0};
            return true;
        }
    }
    return false;
}

void pump(void*);

// Arms one wake-up in `delay` ms, unless one is armed sooner already.
void wakeIn(double delay) {
    const double due = emscripten_get_now() + delay;
    if (wakeDue >= 0.0) {
        if (wakeDue <= due) return;
        emscripten_clear_timeout(wakeTimeout);
    }
    wakeDue = due;
    wakeTimeout = emscripten_set_timeout(pump, delay, nullptr);
}

// One turn of the loop: the due timers, then every message they and the
// events queued, then a wake-up for the next timer.
void pump(void*) {
    wakeDue = -1.0;
    if (ended) return;
    pollGamepads();
    runDueTimers();
    Message message;
    while (takeMessage(&message)) {
        if (message.message == kQuitMessage) {
            ended = true;
            announceEnd(static_cast<int>(message.wParam));
            return;
        }
        DispatchWindowMessage(&message);
    }
    const double next = runDueTimers();
    if (next >= 0.0) wakeIn(next);
}

void postInput(std::uint32_t message, WParam wParam, LParam lParam) {
    WindowHandle window = firstLiveWindow();
    if (window == nullptr) return;
    posted.push_back({window, message, wParam, lParam});
    // At once, inside the event: fullscreen and sound are only granted there.
    if (pageRunsLoop) pump(nullptr);
}

// Keys the browser would act on itself (scrolling, its own fullscreen) while
// the game uses them.
bool keepFromBrowser(std::uint32_t key) {
    switch (key) {
        case kVkLeft:
        case kVkRight:
        case kVkUp:
        case kVkDown:
        case kVkSpace:
        case kVkF10:
        case kVkF11:
            return true;
        default:
            return false;
    }
}

bool keyHeld[256];  // down as far as the game has heard

// The browser's legacy key codes are the virtual-key codes for every key the
// game and the player's switches use.
EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    const std::uint32_t key = event->keyCode;
    if (key == 0 || key >= 256) return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    // Ctrl and Cmd make the browser's shortcuts; a key still comes up under them.
    if (down && (event->ctrlKey || event->metaKey)) return EM_FALSE;
    if (!down && !keyHeld[key]) return EM_FALSE;
    keyHeld[key] = down;
    if (!down && gamepadHolds(key)) return EM_TRUE;
    const bool alt = event->altKey;
    const std::uint32_t message = alt ? (down ? kSysKeyDownMessage : kSysKeyUpMessage)
                                      : (down ? kKeyDownMessage : kKeyUpMessage);
    // Bit 30 of a key-down: the key was already down (auto-repeat).
    const LParam flags = down && event->repeat ? LParam{1} << 30 : 0;
    postInput(message, key, flags);
    return keepFromBrowser(key) ? EM_TRUE : EM_FALSE;
}

// A page that loses the focus never hears of the keys let go meanwhile: they
// come up now, as the desktop's window system lets them go when it loses the
// keyboard, so no key stays held when the player comes back.
void releaseHeldKeys() {
    for (std::uint32_t key = 0; key < 256; ++key) {
        if (!keyHeld[key]) continue;
        keyHeld[key] = false;
        postInput(kKeyUpMessage, key, 0);
    }
}

// clang-format off
EM_JS(int, pageIsActive, (), { return !document.hidden && document.hasFocus() ? 1 : 0; });
// clang-format on

bool shownActive = true;

// Focus and visibility both decide whether the game runs: it runs while the
// page is shown and has the focus, as the desktop's window while active.
void noteActivity() {
    const bool active = pageIsActive() != 0;
    if (active == shownActive) return;
    shownActive = active;
    if (!active) releaseHeldKeys();
    postInput(kActivateMessage, active ? kActive : kInactive, 0);
}

EM_BOOL onFocus(int, const EmscriptenFocusEvent*, void*) {
    noteActivity();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent*, void*) {
    noteActivity();
    return EM_FALSE;
}

void listenToPage() {
    const char* target = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(target, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(target, nullptr, EM_TRUE, onKey);
    emscripten_set_focus_callback(target, nullptr, EM_TRUE, onFocus);
    emscripten_set_blur_callback(target, nullptr, EM_TRUE, onFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    // A page loaded in the background or without the focus starts inactive.
    shownActive = true;
    noteActivity();
}

}  // namespace

bool keyboardHolds(std::uint32_t virtualKey) {
    return virtualKey < 256 && keyHeld[virtualKey];
}

// The page's buttons press keys as the keyboard does.
extern "C" EMSCRIPTEN_KEEPALIVE void skyrailPressKey(int key) {
    if (key <= 0 || key >= 256) return;
    postInput(kKeyDownMessage, static_cast<WParam>(key), 0);
    postInput(kKeyUpMessage, static_cast<WParam>(key), 0);
}

void wakeMessageLoop() {
    if (pageRunsLoop && !ended) wakeIn(0.0);
}

int GetNextMessage(Message* message) {
    if (message == nullptr) return -1;
    if (ended) return 0;
    runDueTimers();
    if (takeMessage(message)) {
        if (message->message != kQuitMessage) return 1;
        ended = true;
        return 0;
    }
    // Waiting would freeze the page: from here on the page's event loop runs
    // the loop, and this call never returns (the program lives on in the page).
    pageRunsLoop = true;
    listenToPage();
    wakeIn(0.0);
    emscripten_exit_with_live_runtime();
}

LResult DispatchWindowMessage(const Message* message) {
    if (message == nullptr || !isLiveWindow(message->window)) return 0;
    return message->window->windowClass->fields.windowProc(message->window, message->message,
                                                           message->wParam, message->lParam);
}

LResult DefaultWindowProc(WindowHandle window, std::uint32_t message, WParam, LParam) {
    if (!isLiveWindow(window)) return 0;
    if (message == kCloseMessage) DestroyWindow(window);
    if (message == kPaintMessage) {
        PaintStruct paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
    }
    return 0;
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
    wakeMessageLoop();
}

bool PostWindowMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window != nullptr && !isLiveWindow(window)) return false;
    posted.push_back({window, message, wParam, lParam});
    wakeMessageLoop();
    return true;
}

bool InvalidateRect(WindowHandle window, const RectI*, bool) {
    if (!isLiveWindow(window)) return false;
    window->needsPaint = true;
    wakeMessageLoop();
    return true;
}

bool GetUpdateRect(WindowHandle window, RectI* rect, bool) {
    if (!isLiveWindow(window)) return false;
    if (rect != nullptr) GetClientRect(window, rect);
    return window->needsPaint;
}

void BeginPaint(WindowHandle window, PaintStruct* paint) {
    if (!isLiveWindow(window)) return;
    window->needsPaint = false;
    if (paint != nullptr) GetClientRect(window, &paint->paint);
}

bool EndPaint(WindowHandle window, const PaintStruct*) {
    return isLiveWindow(window);
}

}  // namespace platform
