// The real main window on SDL's dummy video driver.
#pragma once

#include <gtest/gtest.h>

#include "app/main_window.h"

class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        window = createMainWindow(instance);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        platform::DestroyWindow(window);
        // The window procedure answered kDestroyMessage with the quit request.
        platform::Message message{};
        EXPECT_EQ(platform::GetNextMessage(&message), 0);
        EXPECT_EQ(message.wParam, 0u);
        EXPECT_TRUE(platform::UnregisterWindowClass(kWindowClassName, instance));
    }

    platform::InstanceHandle instance = platform::GetProgramInstance();
    platform::WindowHandle window = nullptr;
};
