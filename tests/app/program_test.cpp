/*
 * Runs the whole program through startUp, the message loop and tearDown on SDL's dummy video
 * driver. It checks that the frame timer keeps painting frames, that closing the window ends the
 * loop with status 0, and that teardown undoes its COM initialization, drops every device resource
 * and unregisters the window class. A death test takes the window class first, so winMain's
 * start-up fails and the process exits with status 1.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/main_window.h"
#include "app/startup.h"
#include "gfx/draw_resources.h"
#include "platform/com.h"
#include "platform/common/window_table.h"
#include "tests/app/fake_game.h"

using namespace platform;

namespace {

// The whole program, from start-up to teardown, on SDL's dummy video driver.
TEST(Program, RunsOnTimerFramesUntilClosedThenTearsEverythingDown) {
    const InstanceHandle instance = GetProgramInstance();
    // The count before start-up is kept so teardown can be checked to return to it, not to zero.
    const int comBefore = comInitCount();
    framesRun = 0;

    ASSERT_TRUE(startUp(instance, kShowDefault));
    EXPECT_EQ(gameResets, 1);
    // Showing the window painted the first frame before the timer existed.
    EXPECT_EQ(framesRun, 1);
    EXPECT_NE(renderTarget, nullptr);

    // Closes the window once the frame timer has driven a few more frames.
    std::thread closer([window = mainWindow] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The deadline makes sure the close is posted even if frames stall, so the loop still ends
        // and the frame-count check fails instead of hanging.
        while (framesRun < 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        PostWindowMessage(window, kCloseMessage, 0, 0);
    });
    const int exitCode = runMessageLoop();
    closer.join();
    EXPECT_EQ(exitCode, 0);
    EXPECT_GE(framesRun, 4);

    tearDown(instance);
    EXPECT_EQ(comInitCount(), comBefore);
    EXPECT_EQ(renderTarget, nullptr);
    EXPECT_EQ(brush, nullptr);
    EXPECT_EQ(largeTextFormat, nullptr);
    EXPECT_EQ(glowStroke, nullptr);
    EXPECT_EQ(findRegisteredClass(instance, kWindowClassName), nullptr);
}

void startWithTheClassTaken() {
    WindowClass taken{};
    taken.windowProc = DefaultWindowProc;
    taken.instance = GetProgramInstance();
    taken.className = kWindowClassName;
    // Status 2 marks a failed registration and differs from the expected 1, so the death test
    // cannot pass by accident.
    if (RegisterWindowClass(taken) == 0) std::exit(2);
    std::exit(winMain(GetProgramInstance(), kShowDefault));
}

TEST(ProgramDeathTest, FailedStartUpEndsWithStatusOne) {
    // The threadsafe style runs the death test in a fresh run of the test binary rather than a
    // fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startWithTheClassTaken(), testing::ExitedWithCode(1), "");
}

}  // namespace
