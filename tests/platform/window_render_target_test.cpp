/*
 * Tests the render target a graphics factory makes for a fixture window. It checks the target's
 * size and frames, recovery from an SDL device reset, one target per live window, and failure once
 * the window is gone. Each test gets a multithreaded factory and a 600 by 720 target on top of
 * WindowTest's window.
 */
#include <gtest/gtest.h>

#include "platform/graphics_factory.h"
#include "tests/platform/window_fixture.h"

using namespace platform;

namespace {

class WindowRenderTargetTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(CreateGraphicsFactory(FactoryType::MultiThreaded, &factory), kOk);
        ASSERT_EQ(factory->CreateWindowRenderTarget(window, {600, 720}, &target), kOk);
    }

    void TearDown() override {
        // The reset test may leave target null if re-creating it fails, so it is released only
        // when present.
        if (target != nullptr) target->Release();
        factory->Release();
        WindowTest::TearDown();
    }

    HResult drawFrame() {
        target->BeginDraw();
        target->Clear({0.0f, 0.0f, 0.0f, 1.0f});
        // EndDraw's result is returned because that is where a lost device or a dead window is
        // reported.
        return target->EndDraw();
    }

    GraphicsFactory* factory = nullptr;
    RenderTarget* target = nullptr;
};

TEST_F(WindowRenderTargetTest, PresentsFramesOfTheRequestedSize) {
    EXPECT_EQ(target->GetPixelSize().width, 600u);
    EXPECT_EQ(target->GetPixelSize().height, 720u);
    EXPECT_EQ(drawFrame(), kOk);
    EXPECT_EQ(drawFrame(), kOk);
}

TEST_F(WindowRenderTargetTest, DeviceResetAsksForRecreationAndAPaint) {
    // Both SDL reset events are checked, each in turn with a fresh target.
    for (std::uint32_t reset : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SCOPED_TRACE(reset);
        SDL_Event event{};
        event.type = reset;
        SDL_PushEvent(&event);
        // The paint that follows is where the loss shows.
        EXPECT_EQ(pump().message, kPaintMessage);
        EXPECT_EQ(drawFrame(), kRecreateTarget);
        // The old target is released before a new one is made, since a window takes only one
        // target at a time.
        target->Release();
        target = nullptr;
        // The window takes a new target at once.
        ASSERT_EQ(factory->CreateWindowRenderTarget(window, {600, 720}, &target), kOk);
        EXPECT_EQ(drawFrame(), kOk);
    }
}

TEST_F(WindowRenderTargetTest, OneTargetPerWindowAndOnlyForLiveWindows) {
    RenderTarget* second = nullptr;
    // A second target for a window that already has one fails and leaves the output pointer null,
    // as does a null window.
    EXPECT_TRUE(failed(factory->CreateWindowRenderTarget(window, {600, 720}, &second)));
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(failed(factory->CreateWindowRenderTarget(nullptr, {600, 720}, &second)));
    EXPECT_EQ(second, nullptr);
}

TEST_F(WindowRenderTargetTest, TargetOutlivingItsWindowFailsQuietly) {
    DestroyWindow(window);
    // The window is destroyed under the target, and the next frame must report failure.
    EXPECT_TRUE(failed(drawFrame()));
}

}  // namespace
