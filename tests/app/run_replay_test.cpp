// Watching a recorded run again: the script holds the game's keys frame by
// frame, the keyboard's arrows and space bar wait, and at the end nothing is held.
#include "app/run_replay.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/input.h"
#include "tests/imaging/scratch_dir.h"

namespace {

class RunReplayTest : public testing::Test {
  protected:
    // keyDown and keyLatched are globals, so each test starts with no key held or latched.
    void SetUp() override {
        std::memset(keyDown, 0, sizeof keyDown);
        std::memset(keyLatched, 0, sizeof keyLatched);
    }
    // Ends any replay a test left running, so it cannot feed keys into the next test.
    void TearDown() override { stopReplay(); }

    std::string file(const std::string& text) {
        scratch_.write("run.keys", text);
        return (scratch_ / "run.keys").string();
    }

    ScratchDir scratch_;
    std::string error_;
};

TEST_F(RunReplayTest, PlaysTheScriptThenGivesTheKeysBackWithNoneHeld) {
    ASSERT_TRUE(startReplay(file("# edition 1\n1 LS\n2 L*S\n# frames 4\n"), 1, error_)) << error_;
    EXPECT_TRUE(replaying());
    EXPECT_FALSE(keyboardPlays(kVkLeft));
    EXPECT_FALSE(keyboardPlays(kVkSpace));
    EXPECT_TRUE(keyboardPlays(0x1B)) << "other keys still reach the window";
    const struct {
        bool left;
        bool fires;
    } frames[] = {{false, false}, {true, true}, {true, true}, {true, false}};
    for (const auto& f : frames) {
        feedReplay();
        EXPECT_EQ(keyDown[kVkLeft] == 1, f.left);
        EXPECT_EQ(keyPressedOnce(kVkSpace) == 1, f.fires);
    }
    EXPECT_TRUE(replaying());
    // "# frames 4" covers frames 0 to 3, so this fifth feed ends the replay and releases every key
    // the script held.
    feedReplay();  // frame 4: the run is over
    EXPECT_FALSE(replaying());
    EXPECT_EQ(keyDown[kVkLeft], 0);
    EXPECT_EQ(keyDown[kVkSpace], 0);
    EXPECT_TRUE(keyboardPlays(kVkLeft));
}

TEST_F(RunReplayTest, AScriptWithoutACountEndsAfterItsLastLine) {
    // With no edition line the script is accepted for edition 2. It ends after frame 2, its last
    // line, so Up is still held after three feeds and released at the fourth.
    ASSERT_TRUE(startReplay(file("0 R\n2 U\n"), 2, error_)) << error_;
    for (int frame = 0; frame < 3; ++frame) feedReplay();
    EXPECT_EQ(keyDown[kVkUp], 1);
    feedReplay();
    EXPECT_FALSE(replaying());
    EXPECT_EQ(keyDown[kVkUp], 0);
}

TEST_F(RunReplayTest, OtherEditionsAndMalformedFilesAreRefused) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"# edition 2\n0 L\n# frames 3\n", "was recorded by edition 2, not edition 1"},
        {"0 L\n0 R\n", "line 2: frame 0 does not come after frame 0"},
        {"0 L\n# hash 1 xyz\n", "line 2: bad hash note"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(startReplay(file(c.text), 1, error_)) << c.text;
        EXPECT_NE(error_.find(c.message), std::string::npos) << error_;
        EXPECT_FALSE(replaying());
    }
    // A missing file is refused with its own message, not a line number.
    EXPECT_FALSE(startReplay((scratch_ / "missing.keys").string(), 1, error_));
    EXPECT_NE(error_.find("cannot open key script"), std::string::npos) << error_;
}

}  // namespace
