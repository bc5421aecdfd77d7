/*
 * Checks the real main window the fixture builds: the registered class's fields, and a 600 by 720
 * client area whose outer window, read back through SDL, is centred on the work area. A table test
 * then traces centredOrigin, which places a span of a given length in the middle of a low..high
 * range.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"
#include "tests/app/main_window_fixture.h"

using namespace platform;

namespace {

TEST_F(MainWindowTest, ClassIsRegisteredWithTheWindowProcedureAndStockResources) {
    const RegisteredClass* registered = findRegisteredClass(instance, kWindowClassName);
    ASSERT_NE(registered, nullptr);
    const WindowClass* windowClass = &registered->fields;
    EXPECT_EQ(windowClass->style, kRedrawOnWidth | kRedrawOnHeight);
    EXPECT_EQ(windowClass->windowProc, windowProc);
    EXPECT_EQ(windowClass->classExtra, 0);
    EXPECT_EQ(windowClass->windowExtra, 0);
    EXPECT_EQ(windowClass->icon, LoadStockIcon(nullptr, kApplicationIcon));
    EXPECT_EQ(windowClass->cursor, LoadStockCursor(nullptr, kArrowCursor));
    EXPECT_EQ(windowClass->background, GetStockObject(kBlackBrush));
    EXPECT_EQ(windowClass->menuName, nullptr);
}

// The outer rectangle is rebuilt from SDL's position and size, because centring is checked for the
// whole window, not the client area.
TEST_F(MainWindowTest, ClientAreaIs600By720CentredOnTheWorkArea) {
    RectI client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 600);
    EXPECT_EQ(client.bottom - client.top, 720);
    RectI workArea{};
    ASSERT_TRUE(GetWorkArea(&workArea));
    RectI outer{};
    SDL_GetWindowPosition(window->backend->sdlWindow, &outer.left, &outer.top);
    SDL_GetWindowSize(window->backend->sdlWindow, &outer.right, &outer.bottom);
    outer.right += outer.left;
    outer.bottom += outer.top;
    EXPECT_EQ(outer.left, centredOrigin(workArea.left, workArea.right, outer.right - outer.left));
    EXPECT_EQ(outer.top, centredOrigin(workArea.top, workArea.bottom, outer.bottom - outer.top));
}

TEST(WindowPlacement, CentresOnTheWorkAreasOwnCentre) {
    struct Case {
        const char* name;
        int low, high, length, origin;
    };
    // The cases match (low + high - length) / 2 truncated toward zero: 0, 1365 and 600 give 765 /
    // 2 = 382; -1281, 0 and 600 give -1881 / 2 = -940; a work area smaller than the window gives a
    // negative origin, -60.
    const Case cases[] = {
        {"plain desktop, across", 0, 1280, 600, 340},
        {"plain desktop, down", 0, 1024, 720, 152},
        {"taskbar at the left", 64, 1280, 600, 372},
        {"taskbar at the top", 40, 1024, 720, 172},
        {"odd span rounds toward zero", 0, 1365, 600, 382},
        {"display left of the primary one", -1281, 0, 600, -940},
        {"work area smaller than the window", 0, 600, 720, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredOrigin(c.low, c.high, c.length), c.origin);
    }
}

}  // namespace
