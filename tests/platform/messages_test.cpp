/*
 * Checks how posted messages, invalidations and SDL events come out of GetNextMessage. Posts from
 * another thread keep their order and parameters, a quit comes after what was already posted,
 * repeated invalidations merge into one paint, and a message for a destroyed window is dropped.
 * The WindowTest fixture supplies one window and pump, which fetches a message and dispatches it
 * so that the default handling (such as validating after a paint) runs. Each SDL case pushes one
 * event with SDL_PushEvent and expects exactly one translated message, or none.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/platform/window_fixture.h"

using namespace platform;

namespace {

constexpr std::uint32_t kGraphEvent = 0xA70F;

TEST_F(WindowTest, MessagesPostedFromAnotherThreadArriveInOrderWithTheirParameters) {
    // Every bit is set, so any narrowing of WParam on its way through the queue would change the
    // value that comes back.
    const WParam wide = ~static_cast<WParam>(0);
    const LParam address = static_cast<LParam>(0x7FFF12345678);
    std::thread poster([&] {
        PostWindowMessage(window, kGraphEvent, wide, address);
        PostWindowMessage(window, kGraphEvent, 1, -1);
    });
    // Joining before pumping puts both posts in the queue first, so the order checked is the
    // posting thread's own order.
    poster.join();
    Message first = pump();
    Message second = pump();
    EXPECT_EQ(first.window, window);
    EXPECT_EQ(first.message, kGraphEvent);
    EXPECT_EQ(first.wParam, wide);
    EXPECT_EQ(first.lParam, address);
    EXPECT_EQ(second.wParam, 1u);
    // A negative lParam shows that the sign of the second post's parameter is kept.
    EXPECT_EQ(second.lParam, -1);
}

TEST_F(WindowTest, QuitComesAfterPostedMessagesAndCarriesItsExitCode) {
    PostWindowMessage(window, kGraphEvent, 0, 0);
    PostQuitMessage(7);
    Message message{};
    // GetNextMessage returns 1 for an ordinary message and 0 for the quit request, which carries
    // its exit code in wParam: PostQuitMessage(7) gives wParam 7.
    ASSERT_EQ(GetNextMessage(&message), 1);
    EXPECT_EQ(message.message, kGraphEvent);
    ASSERT_EQ(GetNextMessage(&message), 0);
    EXPECT_EQ(message.message, kQuitMessage);
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(WindowTest, InvalidationsFromManyThreadsMergeIntoOnePaint) {
    std::thread first([&] { InvalidateRect(window, nullptr, false); });
    std::thread second([&] { InvalidateRect(window, nullptr, false); });
    first.join();
    second.join();
    // Three invalidations, two of them from other threads, arrive before any fetch and must come
    // out as a single paint.
    InvalidateRect(window, nullptr, false);
    EXPECT_EQ(pump().message, kPaintMessage);
    // Dispatching the paint through DefaultWindowProc cleared the pending flag, so no second paint
    // stays queued.
    EXPECT_FALSE(window->needsPaint);
    // Nothing else is pending: the next message is the quit request.
    PostQuitMessage(0);
    Message message{};
    // If a second paint were pending, GetNextMessage would return 1 for it; 0 means the quit was
    // next.
    EXPECT_EQ(GetNextMessage(&message), 0);
}

TEST_F(WindowTest, InvalidationFromAnotherThreadWakesAWaitingLoop) {
    std::thread invalidator([&] {
        // The delay lets the main thread block inside GetNextMessage first, so the invalidation
        // has to wake a waiting loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        InvalidateRect(window, nullptr, false);
    });
    Message message{};
    EXPECT_EQ(GetNextMessage(&message), 1);
    EXPECT_EQ(message.message, kPaintMessage);
    // Joined only after the wake-up, because the wait itself is what is tested.
    invalidator.join();
}

TEST_F(WindowTest, MessageForADestroyedWindowIsDropped) {
    PostWindowMessage(window, kGraphEvent, 0, 0);
    // The message was queued before the window died; the 0 that follows shows it was discarded
    // rather than delivered.
    DestroyWindow(window);
    PostQuitMessage(0);
    Message message{};
    EXPECT_EQ(GetNextMessage(&message), 0);
}

// SDL events as the window system delivers them, and the messages they become.
struct EventCase {
    const char* name;
    // Builds the SDL event for the window's SDL id, which the table's lambdas receive as a
    // parameter.
    SDL_Event (*make)(std::uint32_t windowId);
    std::uint32_t message;
    WParam wParam;
};

SDL_Event keyEvent(std::uint32_t type, std::uint32_t windowId, SDL_Keycode key, Uint16 mod,
                   Uint8 repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId;
    // The state field is kept consistent with the event type; a nonzero repeat marks an
    // auto-repeated press.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event windowEvent(std::uint32_t windowId, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = what;
    return event;
}

// Arrow keys, space, letters and digits come as key-down or key-up with a key code (SDLK_q gives
// uppercase 'Q'). Alt held, or F10 alone, gives a system key-down instead. Focus changes give an
// activate message with kActive or kInactive, and both the close button and SDL_QUIT become a
// close request.
const EventCase kEventCases[] = {
    {"left arrow", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_LEFT, 0, 0); },
     kKeyDownMessage, 37},
    {"up arrow", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_UP, 0, 0); },
     kKeyDownMessage, 38},
    {"right arrow", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_RIGHT, 0, 0); },
     kKeyDownMessage, 39},
    {"down arrow released",
     [](std::uint32_t id) { return keyEvent(SDL_KEYUP, id, SDLK_DOWN, 0, 0); }, kKeyUpMessage, 40},
    {"space auto-repeat",
     [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_SPACE, 0, 1); }, kKeyDownMessage,
     32},
    {"letter", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_q, 0, 0); },
     kKeyDownMessage, 'Q'},
    {"digit", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_7, 0, 0); },
     kKeyDownMessage, '7'},
    {"alt held", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_F4, KMOD_LALT, 0); },
     kSysKeyDownMessage, 0x73},
    {"f10", [](std::uint32_t id) { return keyEvent(SDL_KEYDOWN, id, SDLK_F10, 0, 0); },
     kSysKeyDownMessage, 0x79},
    {"focus gained", [](std::uint32_t id) { return windowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED); },
     kActivateMessage, kActive},
    {"focus lost", [](std::uint32_t id) { return windowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST); },
     kActivateMessage, kInactive},
    {"close button", [](std::uint32_t id) { return windowEvent(id, SDL_WINDOWEVENT_CLOSE); },
     kCloseMessage, 0},
    {"interrupt signal",
     [](std::uint32_t) {
         // SDL_QUIT names no window, yet the test expects it to arrive addressed to the fixture's
         // window.
         SDL_Event event{};
         event.type = SDL_QUIT;
         return event;
     },
     kCloseMessage, 0},
};

TEST_F(WindowTest, WindowSystemEventsBecomeWindowMessages) {
    // Each case must yield exactly one message, since a case yielding none would leave
    // GetNextMessage waiting.
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.name);
        SDL_Event event = c.make(sdlId());
        SDL_PushEvent(&event);
        Message message{};
        ASSERT_EQ(GetNextMessage(&message), 1);
        EXPECT_EQ(message.window, window);
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(message.wParam, c.wParam);
    }
}

TEST_F(WindowTest, EventsWithoutAMessageProduceNone) {
    // Caps lock has no mapped key code, and window id 0 matches no open window.
    SDL_Event unmapped = keyEvent(SDL_KEYDOWN, sdlId(), SDLK_CAPSLOCK, 0, 0);
    SDL_Event unfocused = keyEvent(SDL_KEYDOWN, 0, SDLK_LEFT, 0, 0);
    SDL_PushEvent(&unmapped);
    SDL_PushEvent(&unfocused);
    // The quit request makes the loop return, and its 0 shows that neither event produced a
    // message.
    PostQuitMessage(0);
    Message message{};
    EXPECT_EQ(GetNextMessage(&message), 0);
}

TEST_F(WindowTest, KeyReleasedWhileAltIsHeldStillComesAsKeyUp) {
    // Alt+Tab: the arrow went down alone; SDL releases it on focus loss with Alt held.
    SDL_Event press = keyEvent(SDL_KEYDOWN, sdlId(), SDLK_LEFT, 0, 0);
    // Alt is reported only on the release, so the release must not become a system key message.
    SDL_Event release = keyEvent(SDL_KEYUP, sdlId(), SDLK_LEFT, KMOD_LALT, 0);
    SDL_PushEvent(&press);
    SDL_PushEvent(&release);
    Message message{};
    ASSERT_EQ(GetNextMessage(&message), 1);
    EXPECT_EQ(message.message, kKeyDownMessage);
    ASSERT_EQ(GetNextMessage(&message), 1);
    EXPECT_EQ(message.message, kKeyUpMessage);
    // 37 is the code the event table gives the left arrow.
    EXPECT_EQ(message.wParam, 37u);
}

TEST_F(WindowTest, ExposureAsksForAPaint) {
    SDL_Event exposed = windowEvent(sdlId(), SDL_WINDOWEVENT_EXPOSED);
    // An exposed window must be repainted, so the event becomes a paint request.
    SDL_PushEvent(&exposed);
    EXPECT_EQ(pump().message, kPaintMessage);
}

}  // namespace
