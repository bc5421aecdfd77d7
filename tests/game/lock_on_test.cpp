/*
 * Tests the lock-on sight that updateLockOnSight draws around the ship. Each enemy position inside
 * the sight's box gets four things: a locked sight cell over the sight area, a marker on the
 * enemy, three line ops from the ship when kLockOnLine is set, and one "loc" sound. The plain
 * sight frame is drawn last. When kHomingLasers is set, homing lasers are armed only from clock
 * 60.
 */
#include "tests/game/game_fixture.h"

using namespace platform;

namespace {

constexpr RectF kLockedSight = {1200, 300, 1600, 600};
constexpr RectF kMarker = {200, 0, 270, 70};
constexpr RectF kSightFrame = {1200, 0, 1600, 300};

using LockOnTest = GameTest;

struct SightCase {
    float dx, dy;  // enemy minus ship
    bool locked;
};

TEST_F(LockOnTest, SightCoversTheBoxAheadOfTheShipBoundsIncluded) {
    const SightCase cases[] = {
        {200, 50, true},  {201, 0, false},  {0, 51, false}, {-210, -360, true},
        {-211, 0, false}, {0, -361, false}, {0, 0, true},   {0, -200, true},
    };
    for (const SightCase& c : cases) {
        SetUp();
        target.ops.clear();
        playerX = 320.0f;
        playerY = 500.0f;
        activateEnemy(17, 320.0f + c.dx, 500.0f + c.dy);
        updateLockOnSight(&target);
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        EXPECT_EQ(shipDraws(kMarker).size(), c.locked ? 1u : 0u);
        EXPECT_EQ(playedAliases().size(), c.locked ? 1u : 0u);
    }
}

TEST_F(LockOnTest, EachLockedEnemyGetsSightMarkerLineAndSoundThenTheFrame) {
    playerX = 300.0f;
    playerY = 600.0f;
    activateEnemy(2, 250.0f, 400.0f);
    activateEnemy(30, 350.0f, 300.0f);
    enemies[30].hp = 0;  // the sight looks at positions only
    updateLockOnSight(&target);

    // The sight spans ship x ± 200 and runs from ship y - 350 to ship y - 50, so 600 - 350 = 250.
    const RectF sight = {100, 250, 500, 550};
    const int lineOps = kLockOnLine ? 3 : 0;
    // Each locked enemy adds 2 + lineOps ops and the frame adds one more, so 2 × 5 + 1 = 11 with
    // lines.
    ASSERT_EQ(target.ops.size(), static_cast<std::size_t>(2 * (2 + lineOps) + 1));
    const PointF targets[2] = {{250, 400}, {350, 300}};
    for (int k = 0; k < 2; ++k) {
        const DrawOp* op = &target.ops[k * (2 + lineOps)];
        EXPECT_TRUE(sameRect(op[0].source, kLockedSight));
        EXPECT_TRUE(sameRect(op[0].destination, sight));
        EXPECT_TRUE(sameRect(op[1].source, kMarker));
        const PointF t = targets[k];
        EXPECT_TRUE(sameRect(op[1].destination, {t.x - 35, t.y - 35, t.x + 35, t.y + 35}));
        if constexpr (kLockOnLine) {
            // The third line op is the green core, drawn from the ship to the target.
            const DrawOp& core = op[4];
            EXPECT_EQ(core.kind, DrawOp::Line);
            EXPECT_EQ(core.from.x, 300.0f);
            EXPECT_EQ(core.from.y, 600.0f);
            EXPECT_EQ(core.to.x, t.x);
            EXPECT_EQ(core.to.y, t.y);
            EXPECT_EQ(core.color.g, 1.0f);
            EXPECT_EQ(core.color.r, 0.0f);
        }
    }
    EXPECT_TRUE(sameRect(target.ops.back().source, kSightFrame));
    EXPECT_TRUE(sameRect(target.ops.back().destination, sight));
    EXPECT_EQ(playedAliases(), (std::vector<std::wstring>{L"loc", L"loc"}));
}

TEST_F(LockOnTest, WithNothingInSightOnlyTheFrameIsDrawn) {
    stageClock = 30.0f;  // no homing lasers yet in the second edition
    updateLockOnSight(&target);
    ASSERT_EQ(target.ops.size(), 1u);
    EXPECT_TRUE(sameRect(target.ops[0].source, kSightFrame));
    // The ship at (300, 520) after reset gives 520 - 350 = 170 and 520 - 50 = 470.
    EXPECT_TRUE(sameRect(target.ops[0].destination, {100, 170, 500, 470}));
    EXPECT_TRUE(playedAliases().empty());
}

TEST_F(LockOnTest, HomingLasersFlyOnlyFromClock60) {
    // An enemy low enough arms its homing laser, but only once the clock has reached 60.
    for (const float clock : {59.0f, 60.0f}) {
        SetUp();
        stageClock = clock;
        activateEnemy(5, 100.0f, 100.0f);
        updateLockOnSight(&target);
        const bool flies = kHomingLasers && clock >= 60.0f;
        // An enemy in slot 5 arms playerLasers[5] when kHomingLasers is set; otherwise laser 0
        // must stay idle.
        EXPECT_EQ(playerLasers[kHomingLasers ? 5 : 0].active, flies ? 1.0f : 0.0f)
            << "clock " << clock;
    }
}

}  // namespace
