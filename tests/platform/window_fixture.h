// A registered test class and one window of it on SDL's dummy video driver,
// with a window procedure that writes down every message it gets.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

inline std::vector<platform::Message> receivedMessages;

inline platform::LResult recordMessage(platform::WindowHandle window, std::uint32_t message,
                                       platform::WParam wParam, platform::LParam lParam) {
    receivedMessages.push_back({window, message, wParam, lParam});
    return platform::DefaultWindowProc(window, message, wParam, lParam);
}

class WindowTest : public testing::Test {
  protected:
    static constexpr const wchar_t* kClassName = L"skyrail test window";

    void SetUp() override {
        receivedMessages.clear();
        platform::WindowClass windowClass{};
        windowClass.windowProc = recordMessage;
        windowClass.instance = instance;
        windowClass.className = kClassName;
        ASSERT_NE(platform::RegisterWindowClass(windowClass), 0);
        window = platform::OpenWindow(0, kClassName, L"test", platform::kSystemMenu, 10, 20, 600,
                                      720, nullptr, nullptr, instance, nullptr);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        platform::DestroyWindow(window);
        EXPECT_TRUE(platform::UnregisterWindowClass(kClassName, instance));
    }

    // Fetches the next message and hands it to the window, as a message loop does.
    platform::Message pump() {
        platform::Message message{};
        EXPECT_EQ(platform::GetNextMessage(&message), 1);
        platform::DispatchWindowMessage(&message);
        return message;
    }

    std::uint32_t sdlId() const { return SDL_GetWindowID(window->backend->sdlWindow); }

    platform::InstanceHandle instance = platform::GetProgramInstance();
    platform::WindowHandle window = nullptr;
};
