/*
 * Tests updateRingBursts, which gives each enemy a ring of slots in each of nine families. An
 * active enemy with y from 150 to 200 inclusive launches its retired slots of families 1 to 3 from
 * 60 units below it. Enemies 9 and 47, unlike 0 and 8, also launch families 4 to 6 from 60 up and
 * 60 left, and families 7 to 9 from 60 up and 60 right. Each frame every active dot is drawn as a
 * one-unit line and then stepped at angle (36 − slot) × 10 radians. It retires to the park
 * position in the frame it reaches a field bound.
 */
#include <cmath>

#include "tests/weapons/weapon_fixture.h"

using namespace platform;

namespace {

using RingBurstTest = WeaponTest;

struct BandCase {
    std::int32_t hp;
    float y;
    bool launches;
};

TEST_F(RingBurstTest, LaunchesOnlyWhileActiveInsideTheBand) {
    const BandCase cases[] = {
        {1, 150.0f, true},  {1, 200.0f, true},  {1, 149.9f, false},
        {1, 200.1f, false}, {0, 170.0f, false},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " y " << c.y);
        resetGame();
        placeEnemy(0, 300.0f, c.y, c.hp);
        updateRingBursts(&target);
        // Three families launch at once, with one glow line per slot in each.
        EXPECT_EQ(takeGlowLines().size(), c.launches ? 3u * kRingSlots : 0u);
        for (int f = 0; f < 3; ++f) {
            // Slot 35 stands in for the rest of the ring.
            EXPECT_EQ(ringBursts[f][0][35].active, c.launches ? 1.0f : 0.0f);
        }
    }
}

TEST_F(RingBurstTest, OnlyEnemiesFromNineFireTheUpperFamilies) {
    const struct {
        int enemy;
        std::size_t dots;
    } cases[] = {
        {0, 3 * kRingSlots}, {8, 3 * kRingSlots}, {9, 9 * kRingSlots}, {47, 9 * kRingSlots}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy " << c.enemy);
        resetGame();
        placeEnemy(c.enemy, 300.0f, 170.0f);
        updateRingBursts(&target);
        EXPECT_EQ(takeGlowLines().size(), c.dots);
        // For enemies below 9, the six upper families keep slot 0 parked and inactive.
        if (c.enemy < 9) {
            for (int f = 3; f < kRingFamilyCount; ++f) {
                EXPECT_EQ(ringBursts[f][c.enemy][0].x, kParkX);
                EXPECT_EQ(ringBursts[f][c.enemy][0].active, 0.0f);
            }
        }
    }
}

TEST_F(RingBurstTest, DrawsSlotByFamilyFromTheThreeLaunchPoints) {
    placeEnemy(9, 300.0f, 170.0f);
    updateRingBursts(&target);
    const std::vector<GlowLine> lines = takeGlowLines();
    // Lines come slot by slot, and each slot lists all nine families in order.
    ASSERT_EQ(lines.size(), 9u * kRingSlots);
    const struct {
        PointF from;
        std::uint32_t rgb;
    } slot0[] = {
        {{300, 230}, 0xF000FF}, {{300, 230}, 0xF00FFF}, {{300, 230}, 0xF000FF},
        {{240, 110}, 0xFFFF00}, {{240, 110}, 0xFFFF00}, {{240, 110}, 0xFFFF00},
        {{360, 110}, 0xFFFF00}, {{360, 110}, 0xFFFF00}, {{360, 110}, 0xFFFF00},
    };
    for (int f = 0; f < kRingFamilyCount; ++f) {
        SCOPED_TRACE(testing::Message() << "family " << f + 1);
        // Each dot is drawn at its launch point before the move, so every line here starts at one
        // of the three launch points.
        EXPECT_EQ(lines[f].from, slot0[f].from);
        EXPECT_EQ(lines[f].to, (PointF{slot0[f].from.x + 1.0f, slot0[f].from.y + 1.0f}));
        EXPECT_EQ(lines[f].rgb, slot0[f].rgb);
    }
    // Slot 1 follows all nine families of slot 0.
    EXPECT_EQ(lines[9].from, (PointF{300, 230}));
}

// The angle is (36 - j) x 10 radians: slot 0 at 360 rad heads down and a little
// left, slot 18 at 180 rad up and left; families 1..3 share the ray at 6, 8, 10.
TEST_F(RingBurstTest, FirstMoveUsesTheSlotAngleInRadians) {
    placeEnemy(0, 300.0f, 170.0f);
    updateRingBursts(&target);
    const struct {
        int family;
        int slot;
        double angle;
        double speed;
    } cases[] = {
        {1, 0, 360.0, 6.0}, {1, 18, 180.0, 6.0}, {2, 18, 180.0, 8.0}, {3, 18, 180.0, 10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " slot " << c.slot);
        const EnemyBullet& dot = ringBursts[c.family - 1][0][c.slot];
        EXPECT_EQ(dot.x, 300.0f + static_cast<float>(std::cos(c.angle) * c.speed));
        EXPECT_EQ(dot.y, 230.0f + static_cast<float>(std::sin(c.angle) * c.speed));
    }
    // cos and sin of 360 rad are about −0.28 and 0.96, and of 180 rad about −0.60 and −0.80. These
    // signs are what the four checks below confirm.
    EXPECT_LT(ringBursts[0][0][0].x, 300.0f);
    EXPECT_GT(ringBursts[0][0][0].y, 230.0f);
    EXPECT_LT(ringBursts[0][0][18].x, 300.0f);
    EXPECT_LT(ringBursts[0][0][18].y, 230.0f);
}

// Finds a start from which one step lands exactly on the bound, and the
// nearest start whose step stays one float short of it.
struct BoundStarts {
    float onBound;
    float short_;
};

BoundStarts findBoundStarts(float bound, float step) {
    // bound − step can round an ulp or so off. Up to eight one-ulp nudges toward the side that
    // closes the gap make the sum hit the bound exactly, and the EXPECT below fails the test if
    // they do not.
    float start = bound - step;
    for (int k = 0; k < 8 && start + step != bound; ++k) {
        start = std::nextafter(start, start + step < bound ? 1e9f : -1e9f);
    }
    EXPECT_EQ(start + step, bound);
    // Walking back one ulp at a time, against the direction of travel, finds the first start whose
    // sum stops short of the bound. This puts retirement at its exact edge.
    float before = start;
    while (before + step == bound) before = std::nextafter(before, step > 0 ? -1e9f : 1e9f);
    return {start, before};
}

TEST_F(RingBurstTest, RetiresInTheFrameItReachesAFieldBound) {
    // Family 1 slots: 34 moves right and down, 18 up and left, 0 left and down.
    const struct {
        int slot;
        bool onX;
        float bound;
    } cases[] = {
        {34, true, 1000.0f}, {0, true, -400.0f}, {18, false, -400.0f}, {0, false, 1168.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << (c.onX ? " x " : " y ") << c.bound);
        // The same slot angle and family-1 speed of 6 that the update uses, so this step matches
        // the dot's move along the tested axis.
        const double a = (36 - c.slot) * 10;
        const float step = static_cast<float>((c.onX ? std::cos(a) : std::sin(a)) * 6.0);
        const BoundStarts starts = findBoundStarts(c.bound, step);
        for (const bool reaches : {true, false}) {
            resetGame();
            const float start = reaches ? starts.onBound : starts.short_;
            EnemyBullet& dot = ringBursts[0][0][c.slot];
            // The other coordinate sits well inside every bound, so only the tested bound can
            // retire the dot.
            dot = {c.onX ? start : 300.0f, c.onX ? 500.0f : start, 1.0f};
            updateRingBursts(&target);
            // The dot is drawn before it moves, whether or not the move retires it.
            EXPECT_EQ(takeGlowLines().size(), 1u);
            // Landing exactly on the bound retires the dot, so the bound counts as reached; one
            // float short keeps it flying.
            EXPECT_EQ(dot.active, reaches ? 0.0f : 1.0f);
            if (reaches) {
                EXPECT_EQ(dot.y, kParkY);
            }
        }
    }
}

TEST_F(RingBurstTest, ReenteringTheBandRelaunchesOnlyRetiredSlots) {
    placeEnemy(0, 300.0f, 170.0f);
    updateRingBursts(&target);
    const EnemyBullet stillFlying = ringBursts[0][0][6];
    ringBursts[0][0][5] = {kParkX, kParkY, 0.0f};  // as if it had left the field
    takeGlowLines();

    updateRingBursts(&target);
    std::size_t atLaunchPoint = 0;
    for (const GlowLine& line : takeGlowLines()) {
        if (line.from == PointF{300, 230}) ++atLaunchPoint;
    }
    // Only slot 5, the one retired, is drawn at the launch point; the slots still active keep
    // their places.
    EXPECT_EQ(atLaunchPoint, 1u);
    // Slot 5 relaunched and moved at (36 − 5) × 10 = 310 radians, at speed 6.
    EXPECT_EQ(ringBursts[0][0][5].x, 300.0f + static_cast<float>(std::cos(310.0) * 6.0));
    // Slot 6 moved on from its own position instead of restarting.
    EXPECT_NE(ringBursts[0][0][6].x, stillFlying.x);
    EXPECT_EQ(ringBursts[0][0][6].active, 1.0f);
}

TEST_F(RingBurstTest, DotsFlyOnAfterTheirEnemyIsGone) {
    placeEnemy(0, 300.0f, 170.0f);
    updateRingBursts(&target);
    enemies[0].hp = 0;
    takeGlowLines();
    updateRingBursts(&target);
    // Every dot launched before hp fell to 0 is still active and drawn.
    EXPECT_EQ(takeGlowLines().size(), 3u * kRingSlots);
}

}  // namespace
