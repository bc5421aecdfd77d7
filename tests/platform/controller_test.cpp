// Game controllers through SDL's virtual joystick: no hardware needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/pad_mapping.h"
#include "tests/platform/window_fixture.h"

using namespace platform;

namespace {

constexpr std::uint32_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr std::uint32_t kSpace = 0x20, kPause = 0x13;
// A message of the test's own, used as an end marker for the pad's input.
constexpr std::uint32_t kDoneMessage = 0x0400;

using KeyMessage = std::pair<std::uint32_t, std::uint32_t>;  // message, virtual key

TEST(ControllerMapping, DpadStickAndButtonsHoldTheirKeys) {
    struct Case {
        const char* name;
        PadState pad;
        std::vector<std::uint32_t> keys;
    };
    // The dead-zone cases show the bound is inclusive: exactly kStickDeadZone holds nothing, and
    // one past it holds the key. A negative stickY counts as up, so -32768 gives kUp.
    const Case cases[] = {
        {"nothing held", {}, {}},
        {"d-pad left", {.left = true}, {kLeft}},
        {"d-pad up and right together", {.up = true, .right = true}, {kUp, kRight}},
        {"south button fires", {.south = true}, {kSpace}},
        {"start pauses", {.start = true}, {kPause}},
        {"stick inside the dead zone", {.stickX = kStickDeadZone, .stickY = -kStickDeadZone}, {}},
        {"stick just past it, left and down",
         {.stickX = -kStickDeadZone - 1, .stickY = kStickDeadZone + 1},
         {kLeft, kDown}},
        {"stick fully right and up", {.stickX = 32767, .stickY = -32768}, {kUp, kRight}},
        {"d-pad and stick on the same key", {.left = true, .stickX = -32768}, {kLeft}},
        {"opposite directions both held", {.left = true, .stickX = 32767}, {kLeft, kRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadKeys expected = 0;
        // padKeysHeld returns a bitmask, so the expected value is the OR of each listed key's bit,
        // and 0 for an empty list.
        for (std::uint32_t key : c.keys) expected |= padKeyBit(key);
        EXPECT_EQ(padKeysHeld(c.pad), expected);
    }
    // A key that no pad input maps to has no bit at all.
    EXPECT_EQ(padKeyBit('A'), 0u);
}

// A virtual pad with every standard button and axis, driven like a real one.
class ControllerTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The pad is plugged in after the window exists, because plugIn already reads the window's
        // messages.
        plugIn();
    }

    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // This gives the new device's index, or a negative value when SDL cannot attach it.
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // Opening the pad must itself produce no key messages.
        EXPECT_EQ(keysAfterInput(), std::vector<KeyMessage>{});  // the pad is opened here
    }

    void TearDown() override {
        // A test that has already called unplug leaves joystick null, so the device is not closed
        // twice.
        if (joystick != nullptr) unplug();
        WindowTest::TearDown();
    }

    void unplug() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
    }

    // The key messages the window got for everything the pad did since the
    // last call, sorted: SDL reads a pad's axes and buttons in its own order.
    std::vector<KeyMessage> keysAfterInput() {
        SDL_PumpEvents();  // reads the pad, queuing its events ahead of the marker
        // The marker is posted after the pump, so every message the pad caused is queued ahead of
        // it.
        PostWindowMessage(window, kDoneMessage, 0, 0);
        // Clearing first limits the result to what arrives before this call's marker.
        receivedMessages.clear();
        for (;;) {
            const Message message = pump();
            if (message.message == kDoneMessage) break;
        }
        std::vector<KeyMessage> keys;
        for (const Message& message : receivedMessages) {
            if (message.message == kKeyDownMessage || message.message == kKeyUpMessage) {
                keys.emplace_back(message.message, static_cast<std::uint32_t>(message.wParam));
            }
        }
        // Pairs sort by message, then by key, so the result does not depend on SDL's reading
        // order. The expected vectors are written in this sorted order.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    void button(SDL_GameControllerButton which, bool down) {
        // Virtual buttons take 1 for pressed and 0 for released.
        SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, which, value);
    }

    // Stays -1 until SDL_JoystickAttachVirtualEx succeeds.
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(ControllerTest, ButtonsArriveAsTheKeysTheyStandFor) {
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    // Each check reports only what changed since the last one. Releasing A later makes one key-up
    // while left stays held silently.
    EXPECT_EQ(keysAfterInput(),
              (std::vector<KeyMessage>{{kKeyDownMessage, kSpace}, {kKeyDownMessage, kLeft}}));
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(keysAfterInput(),
              (std::vector<KeyMessage>{{kKeyDownMessage, kPause}, {kKeyUpMessage, kSpace}}));
    // Buttons the game has no use for make no messages.
    button(SDL_CONTROLLER_BUTTON_START, false);
    button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(keysAfterInput(), (std::vector<KeyMessage>{{kKeyUpMessage, kPause}}));
}

TEST_F(ControllerTest, StickSteersPastItsDeadZoneAndAgreesWithTheDpad) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, kStickDeadZone / 2);
    // Half the dead zone is too small to move anything.
    EXPECT_EQ(keysAfterInput(), std::vector<KeyMessage>{});
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(keysAfterInput(),
              (std::vector<KeyMessage>{{kKeyDownMessage, kUp}, {kKeyDownMessage, kRight}}));
    // The d-pad holds right as well: letting go of the stick does not release it.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(keysAfterInput(), std::vector<KeyMessage>{});
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Centring the stick releases up only, because right is still held by the d-pad.
    EXPECT_EQ(keysAfterInput(), (std::vector<KeyMessage>{{kKeyUpMessage, kUp}}));
    // Across the centre in one move: right goes up, left goes down.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    // By now right is held only by the d-pad, so releasing it and pushing the stick fully left
    // come out of one pump together.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(keysAfterInput(),
              (std::vector<KeyMessage>{{kKeyDownMessage, kLeft}, {kKeyUpMessage, kRight}}));
}

TEST_F(ControllerTest, UnpluggedPadReleasesWhatItHeldAndAPadPluggedInLaterWorks) {
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(keysAfterInput(),
              (std::vector<KeyMessage>{{kKeyDownMessage, kSpace}, {kKeyDownMessage, kDown}}));
    unplug();
    // Detaching the device while keys are held must release them, so no key is left stuck down.
    EXPECT_EQ(keysAfterInput(),
              (std::vector<KeyMessage>{{kKeyUpMessage, kSpace}, {kKeyUpMessage, kDown}}));

    // A fresh virtual device is attached; TearDown unplugs this one.
    plugIn();
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(keysAfterInput(), (std::vector<KeyMessage>{{kKeyDownMessage, kUp}}));
}

}  // namespace
