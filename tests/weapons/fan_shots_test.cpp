/*
 * Tests updateFanShots, which keeps a cursor per enemy and two mirrored streams of shot slots,
 * left and right. On a frame where the enemy has hp above 0 and a y from 150 to 800 inclusive, the
 * cursor advances and that slot is launched in both streams from muzzles 20 units to either side
 * of the enemy. The launched pair is drawn there as one glow line each and then moved. Every
 * active shot moves 16 units per frame in a direction set only by its slot number.
 */
#include <cmath>
#include <numbers>

#include "tests/weapons/weapon_fixture.h"

using namespace platform;

namespace {

using FanShotTest = WeaponTest;

TEST_F(FanShotTest, FiresOnlyWhileActiveInsideTheZone) {
    const struct {
        std::int32_t hp;
        float y;
        bool fires;
    } cases[] = {{1, 150.0f, true},
                 {1, 800.0f, true},
                 {1, 800.5f, false},
                 {1, 149.9f, false},
                 {0, 400.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " y " << c.y);
        resetGame();
        placeEnemy(0, 300.0f, c.y, c.hp);
        // With the cursor at 7, a firing frame launches slot 8 and leaves the cursor at 8, in both
        // streams.
        fanCursor[0] = 7;
        updateFanShots(&target);
        EXPECT_EQ(fanCursor[0], c.fires ? 8u : 7u);
        EXPECT_EQ(fanShots[0][0][8].active, c.fires ? 1.0f : 0.0f);
        EXPECT_EQ(fanShots[1][0][8].active, c.fires ? 1.0f : 0.0f);
        // Two lines, one per stream, on a firing frame.
        EXPECT_EQ(takeGlowLines().size(), c.fires ? 2u : 0u);
    }
}

TEST_F(FanShotTest, CursorRunsOneToThirtyFiveAndNeverLaunchesSlotZero) {
    placeEnemy(0, 300.0f, 400.0f);
    for (std::uint32_t frame = 1; frame <= 36; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        updateFanShots(&target);
        // The cursor holds the slot just launched. Frames 1..34 launch slots 1..34. Frame 35
        // launches slot 35 and wraps the cursor to 0. Frame 36 then launches slot 1, so slot 0 is
        // skipped.
        const std::uint32_t launched = frame == 36 ? 1 : frame;
        EXPECT_EQ(fanCursor[0], frame == 35 ? 0u : launched);
        // Each frame's launched pair is drawn at the muzzles first.
        const std::vector<GlowLine> lines = takeGlowLines();
        const auto drawnAt = [&](PointF p) {
            for (const GlowLine& l : lines) {
                if (l.from == p) return true;
            }
            return false;
        };
        // The muzzles sit 20 units left and right of the enemy at x 300, at the enemy's own y.
        EXPECT_TRUE(drawnAt({280, 400}));
        EXPECT_TRUE(drawnAt({320, 400}));
        EXPECT_EQ(fanShots[0][0][0].active, 0.0f);
        EXPECT_EQ(fanShots[1][0][0].active, 0.0f);
    }
}

TEST_F(FanShotTest, RelaunchesASlotStillInFlightFromTheMuzzle) {
    placeEnemy(0, 300.0f, 400.0f);
    fanCursor[0] = 4;
    // Slot 5 is made active far from the muzzle, and cursor 4 makes it the next slot to launch.
    fanShots[0][0][5] = {100.0f, 100.0f, 1.0f};
    updateFanShots(&target);
    // The relaunch puts the shot back at the muzzle before drawing, so no line starts at its old
    // spot.
    for (const GlowLine& line : takeGlowLines()) EXPECT_NE(line.from, (PointF{100, 100}));
    // It relaunches at muzzle y 400 and then takes one 16-unit step at angle 0.2 × (18 − 5) = 2.6
    // radians.
    EXPECT_EQ(fanShots[0][0][5].y, 400.0f + static_cast<float>(std::sin(0.2 * 13) * 16));
}

// Angle of (dx, dy) in degrees, in (−180, 180]. With y growing downward, a positive angle points
// below the horizontal.
double degreesOf(float dx, float dy) {
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
}

// u = 18 - j wraps in unsigned arithmetic, so slot 19 heads about 30 degrees
// below the horizontal rather than 11.46 above it; the right stream mirrors x.
TEST_F(FanShotTest, SlotNumberFixesTheDirection) {
    const struct {
        int slot;
        double degrees;
    } cases[] = {{1, -165.194}, {17, 11.459}, {18, 0.0}, {19, 30.044}, {35, -153.303}};
    for (const auto& c : cases) {
        // Both streams start at (300, 400), so the single update's step can be read off as an
        // offset.
        fanShots[0][0][c.slot] = {300.0f, 400.0f, 1.0f};
        fanShots[1][0][c.slot] = {300.0f, 400.0f, 1.0f};
    }
    updateFanShots(&target);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot);
        const EnemyBullet& left = fanShots[0][0][c.slot];
        const EnemyBullet& right = fanShots[1][0][c.slot];
        EXPECT_NEAR(degreesOf(left.x - 300.0f, left.y - 400.0f), c.degrees, 0.01);
        EXPECT_NEAR(std::hypot(left.x - 300.0f, left.y - 400.0f), 16.0, 1e-3);
        // The right stream mirrors the left's x offset about the start and shares its y.
        EXPECT_EQ(right.x - 300.0f, 300.0f - left.x);
        EXPECT_EQ(right.y, left.y);
    }
    // Slot 18 steps straight along x: +16 in the left stream and −16 in the right.
    EXPECT_EQ(fanShots[0][0][18].x, 316.0f);
    EXPECT_EQ(fanShots[1][0][18].x, 284.0f);
    EXPECT_EQ(fanShots[0][0][18].y, 400.0f);
}

TEST_F(FanShotTest, ColourFollowsTheOwningEnemy) {
    const struct {
        int enemy;
        std::uint32_t rgb;
    } cases[] = {{8, 0xFFF000}, {9, 0x00FFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy " << c.enemy);
        resetGame();
        placeEnemy(c.enemy, 300.0f, 400.0f);
        updateFanShots(&target);
        const std::vector<GlowLine> lines = takeGlowLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rgb, c.rgb);
        EXPECT_EQ(lines[1].rgb, c.rgb);
    }
}

}  // namespace
