/*
 * Drives the main window procedure directly, with a null window, to check the key tables keyDown
 * and keyLatched, keyPressedOnce, and pausing on activation. The fixture zeroes both global tables
 * before each test, since key messages change them and the tests share them.
 */
#include "app/input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/main_window.h"

using namespace platform;

namespace {

class KeyTablesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::memset(keyDown, 0, sizeof keyDown);
        std::memset(keyLatched, 0, sizeof keyLatched);
    }

    // Messages go straight to windowProc, so no queue and no real window are needed.
    static void send(std::uint32_t message, WParam key) { windowProc(nullptr, message, key, 0); }
};

TEST_F(KeyTablesTest, SpaceFiresOncePerPressWhateverTheAutoRepeat) {
    struct Step {
        std::uint32_t message;  // 0: only ask keyPressedOnce
        int expected;
    };
    const Step steps[] = {
        {0, 0},                // not pressed yet
        {kKeyDownMessage, 1},  // the press
        {0, 0},                // still held
        {kKeyDownMessage, 0},  // auto-repeat
        {kKeyDownMessage, 0},  // auto-repeat
        {kKeyUpMessage, 0},    // released
        {kKeyDownMessage, 1},  // the next press
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.message != 0) send(step.message, kVkSpace);
        // keyPressedOnce answers 1 only on the first ask after a fresh press; auto-repeat
        // key-downs while held don't re-arm it, only a key-up does.
        EXPECT_EQ(keyPressedOnce(kVkSpace), step.expected);
    }
}

TEST_F(KeyTablesTest, HeldKeysStayDownUntilTheirOwnRelease) {
    send(kKeyDownMessage, kVkLeft);
    send(kKeyDownMessage, kVkUp);
    send(kKeyUpMessage, kVkUp);
    EXPECT_EQ(keyDown[kVkLeft], 1);
    EXPECT_EQ(keyDown[kVkUp], 0);
}

// Codes from 256 up fall outside the tables: key messages and keyPressedOnce must leave every
// entry alone, and keyPressedOnce answers 0.
TEST_F(KeyTablesTest, CodesOf256AndMoreTouchNothing) {
    send(kKeyDownMessage, kVkLeft);
    keyLatched[kVkLeft] = 1;
    // The low byte of each code names a real key: a masked index would hit it.
    send(kKeyDownMessage, 0x100 + kVkSpace);
    send(kKeyUpMessage, 0x100 + kVkLeft);
    // All bits set, the largest code, is checked as well.
    send(kKeyDownMessage, ~static_cast<WParam>(0));
    EXPECT_EQ(keyDown[kVkSpace], 0);
    EXPECT_EQ(keyDown[kVkLeft], 1);
    EXPECT_EQ(keyLatched[kVkLeft], 1);
    EXPECT_EQ(keyPressedOnce(0x100 + kVkLeft), 0);
}

// System key messages are neither presses nor releases: a system key-up does not release a key the
// keyboard holds.
TEST_F(KeyTablesTest, SystemKeyMessagesLeaveTheTablesAlone) {
    send(kSysKeyDownMessage, kVkSpace);
    EXPECT_EQ(keyDown[kVkSpace], 0);
    send(kKeyDownMessage, kVkSpace);
    send(kSysKeyUpMessage, kVkSpace);
    EXPECT_EQ(keyDown[kVkSpace], 1);
}

// paused is a global the procedure sets: kInactive in the low word pauses, any other activation
// value resumes, and the procedure answers 0 each time.
TEST(Activation, InactiveWindowPausesAndAnyActivationResumes) {
    struct Case {
        WParam wParam;
        int paused;
    };
    // The high word (the minimised flag) does not matter.
    const Case cases[] = {
        {kInactive, 1},
        {kActive, 0},
        {kInactive, 1},
        {kClickActive, 0},
        {0x00010000 | kInactive, 1},
        {0x00010000 | kActive, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wParam);
        EXPECT_EQ(windowProc(nullptr, kActivateMessage, c.wParam, 0), 0);
        EXPECT_EQ(paused, c.paused);
    }
}

}  // namespace
