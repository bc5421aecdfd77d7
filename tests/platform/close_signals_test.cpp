// SIGINT and SIGTERM as the program takes them from the start: each asks the
// first window to close, even one that comes before any window exists; a
// second before the first is answered ends the process by that signal. Every
// case runs in a process of its own, which keeps the signals taken to its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/window.h"

using namespace platform;

namespace {

constexpr const wchar_t* kClassName = L"skyrail signal test window";

// Whether the signal waits for the process (not yet taken by any thread).
bool pending(int number) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("ShdPnd:", 0) == 0) {
            return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1) & 1) != 0;
        }
    }
    return false;
}

void sendAndWaitTaken(int number) {
    kill(getpid(), number);
    while (pending(number)) usleep(1000);
}

WindowHandle makeWindow() {
    WindowClass windowClass{};
    windowClass.windowProc = DefaultWindowProc;
    windowClass.instance = GetProgramInstance();
    windowClass.className = kClassName;
    if (RegisterWindowClass(windowClass) == 0) std::exit(2);
    WindowHandle window = OpenWindow(0, kClassName, L"test", kSystemMenu, 0, 0, 60, 40, nullptr,
                                     nullptr, windowClass.instance, nullptr);
    if (window == nullptr) std::exit(2);
    return window;
}

// Exits with 0 when the next message asks window to close, else 3.
void expectCloseRequest(WindowHandle window) {
    Message message{};
    if (GetNextMessage(&message) != 1 || message.window != window ||
        message.message != kCloseMessage) {
        std::exit(3);
    }
}

class CloseSignalsDeathTest : public testing::TestWithParam<int> {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(CloseSignalsDeathTest, EachAsksTheFirstWindowToCloseEvenBeforeItExists) {
    EXPECT_EXIT(
        {
            watchCloseSignals();
            sendAndWaitTaken(GetParam());
            WindowHandle window = makeWindow();
            expectCloseRequest(window);
            // Answered: the next signal asks again rather than ending the process.
            sendAndWaitTaken(GetParam());
            expectCloseRequest(window);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_P(CloseSignalsDeathTest, ASecondBeforeTheFirstIsAnsweredEndsTheProcessByIt) {
    EXPECT_EXIT(
        {
            watchCloseSignals();
            sendAndWaitTaken(GetParam());
            std::fprintf(stderr, "the first one is waiting\n");
            kill(getpid(), GetParam());
            sleep(30);
            std::exit(0);
        },
        testing::KilledBySignal(GetParam()), "the first one is waiting");
}

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, CloseSignalsDeathTest,
                         testing::Values(SIGINT, SIGTERM));

}  // namespace
