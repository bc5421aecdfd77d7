/*
 * Tests window creation and life: the client area and position given to OpenWindow, per-instance
 * class registration, painting on show and update, and closing. Messages the window procedure
 * received are read from receivedMessages, which the fixture clears in SetUp.
 */
#include <gtest/gtest.h>

#include "tests/platform/window_fixture.h"

using namespace platform;

namespace {

TEST_F(WindowTest, ClientAreaIsTheSizeAskedForAtTheGivenPlace) {
    RectI client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    // The 600 by 720 passed to OpenWindow is the client area, and 10, 20 is the window's place.
    EXPECT_EQ(client.right - client.left, 600);
    EXPECT_EQ(client.bottom - client.top, 720);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window->backend->sdlWindow, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(WindowTest, ClassNameIsRegisteredOncePerInstance) {
    WindowClass again{};
    again.windowProc = recordMessage;
    again.instance = instance;
    again.className = kClassName;
    // A second registration of the same name for the same instance returns 0.
    EXPECT_EQ(RegisterWindowClass(again), 0);
    // Not while a window of the class exists.
    EXPECT_FALSE(UnregisterWindowClass(kClassName, instance));
    EXPECT_FALSE(UnregisterWindowClass(L"no such class", instance));
}

TEST_F(WindowTest, ShowAndUpdatePaintOnceAtOnce) {
    ASSERT_TRUE(ShowWindow(window, kShowNormal));
    ASSERT_TRUE(UpdateWindow(window));
    // Showing alone sends nothing the procedure records; UpdateWindow then delivers exactly one
    // paint.
    ASSERT_EQ(receivedMessages.size(), 1u);
    EXPECT_EQ(receivedMessages[0].message, kPaintMessage);
    // The default handling of that paint validated the window.
    EXPECT_FALSE(window->needsPaint);
    // With the window already validated, another UpdateWindow sends no paint.
    UpdateWindow(window);
    EXPECT_EQ(receivedMessages.size(), 1u);
}

TEST_F(WindowTest, CloseRequestDestroysTheWindowAndSendsDestroy) {
    PostWindowMessage(window, kCloseMessage, 0, 0);
    pump();
    // DefaultWindowProc answers the close request by destroying the window, which sends the
    // destroy message.
    ASSERT_EQ(receivedMessages.size(), 2u);
    EXPECT_EQ(receivedMessages[0].message, kCloseMessage);
    EXPECT_EQ(receivedMessages[1].message, kDestroyMessage);
    // The dead handle is refused, from this thread or any other.
    EXPECT_FALSE(InvalidateRect(window, nullptr, false));
    EXPECT_FALSE(ShowWindow(window, kShowNormal));
    RectI client{};
    EXPECT_FALSE(GetClientRect(window, &client));
}

TEST_F(WindowTest, AltF4AsksTheWindowToClose) {
    // 0x73 is the code the event table gives Alt+F4.
    PostWindowMessage(window, kSysKeyDownMessage, 0x73, 0);
    pump();
    // The system key message itself comes first, then the close and destroy that its default
    // handling causes.
    ASSERT_EQ(receivedMessages.size(), 3u);
    EXPECT_EQ(receivedMessages[1].message, kCloseMessage);
    EXPECT_EQ(receivedMessages[2].message, kDestroyMessage);
}

}  // namespace
