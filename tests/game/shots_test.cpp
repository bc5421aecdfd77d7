/*
 * Tests the shot streams, where stream 0 is fed by the ship and streams 1..4 by the pods.
 * fireVolley adds one shot per stream for each press of the space bar, taking the lowest slot
 * whose alive is below 1. updateShots draws each live shot, moves it up 16 and retires it below
 * -32. When kShotsHitEnemies is set, it also lets the shot hit every active enemy closer than 30
 * pixels. A hit sets the enemy's flash, decrements the shot's alive, plays "hit" and starts a
 * 6-frame explosion at the enemy.
 */
#include "tests/game/game_fixture.h"

using namespace platform;

namespace {

using ShotsTest = GameTest;

int liveShots(int stream) {
    int n = 0;
    // Spent shots count down below 0, so only alive of 1 or more counts as live.
    for (const Shot& s : shotStreams[stream]) n += s.alive >= 1 ? 1 : 0;
    return n;
}

TEST_F(ShotsTest, OneVolleyPerPressOfTheSpaceBar) {
    onKeyDown(kVkSpace);
    // The space bar latches, so holding it through three frames still fires once.
    for (int frame = 0; frame < 3; ++frame) fireVolley();
    for (int stream = 0; stream < kShotStreamCount; ++stream) EXPECT_EQ(liveShots(stream), 1);

    onKeyDown(kVkSpace);  // auto-repeat does not fire again
    fireVolley();
    EXPECT_EQ(liveShots(0), 1);

    onKeyUp(kVkSpace);
    fireVolley();
    // Releasing and pressing again fires a second volley into the next free slot.
    onKeyDown(kVkSpace);
    fireVolley();
    for (int stream = 0; stream < kShotStreamCount; ++stream) EXPECT_EQ(liveShots(stream), 2);
}

TEST_F(ShotsTest, VolleyTakesTheLowestFreeSlotOfEachStream) {
    // Per stream: slot 0 busy, then a slot spent by hits (alive below 0) counts as free.
    for (int stream = 0; stream < kShotStreamCount; ++stream) {
        shotStreams[stream][0] = {1, 0, 0};
        // Stream 2 also has slot 1 busy, so its shot must go to slot 2.
        shotStreams[stream][1] = {stream == 2 ? 1 : -1, 0, 0};
    }
    playerX = 100.0f;
    playerY = 600.0f;
    onKeyDown(kVkSpace);
    fireVolley();

    // The ship fires from its moved position, the pods from last frame's positions.
    const struct {
        int slot;
        float x, y;
    } expected[kShotStreamCount] = {
        {1, 100, 582}, {1, 250, 564}, {2, 350, 564}, {1, 200, 614}, {1, 400, 614},
    };
    // The ship shot is at 600 - 18 = 582, and the pod shots are 6 above the pods' reset positions:
    // 570 - 6 = 564 and 620 - 6 = 614.
    for (int stream = 0; stream < kShotStreamCount; ++stream) {
        const Shot& s = shotStreams[stream][expected[stream].slot];
        EXPECT_EQ(s.alive, 1) << "stream " << stream;
        EXPECT_EQ(s.x, expected[stream].x) << "stream " << stream;
        EXPECT_EQ(s.y, expected[stream].y) << "stream " << stream;
    }
}

TEST_F(ShotsTest, FullStreamFiresNothingWhileTheOthersStillFire) {
    for (Shot& s : shotStreams[3]) s = {1, 0, 0};
    onKeyDown(kVkSpace);
    fireVolley();
    // Stream 3 stays at kShotsPerStream and no busy slot is overwritten.
    EXPECT_EQ(liveShots(3), kShotsPerStream);
    EXPECT_EQ(liveShots(4), 1);
}

TEST_F(ShotsTest, BeamsAreDrawnBeforeTheMoveAndRetireOnlyBelowMinus32) {
    shotStreams[0][0] = {1, 100, -16};  // moves to -32: stays
    shotStreams[1][0] = {1, 200, -17};  // moves to -33: retires
    updateShots(&target, 0);
    updateShots(&target, 1);

    // Three glow passes per beam: two beams for the ship, one for a pod.
    ASSERT_EQ(target.ops.size(), 9u);
    // A ship shot draws beams at x - 10 and x + 10 and a pod shot one beam at x. Each beam runs
    // from y - 40 to y - 80 of the position before the move, for example -16 - 40 = -56.
    const PointF ends[3][2] = {
        {{90, -56}, {90, -96}}, {{110, -56}, {110, -96}}, {{200, -57}, {200, -97}}};
    for (int beam = 0; beam < 3; ++beam) {
        // The third glow pass of each beam is its core.
        const DrawOp& core = target.ops[beam * 3 + 2];
        EXPECT_EQ(core.from.x, ends[beam][0].x);
        EXPECT_EQ(core.from.y, ends[beam][0].y);
        EXPECT_EQ(core.to.y, ends[beam][1].y);
        EXPECT_EQ(core.color.g, 1.0f);
        EXPECT_EQ(core.color.r, 15.0f / 255.0f);
    }
    EXPECT_EQ(shotStreams[0][0].alive, 1);
    EXPECT_EQ(shotStreams[0][0].y, -32.0f);
    EXPECT_EQ(shotStreams[1][0].alive, 0);
}

struct HitCase {
    float dx, dy;  // shot minus enemy, after the shot's move
    int enemyHp;
    bool hits;
};

TEST_F(ShotsTest, ShotHitsAnActiveEnemyCloserThan30Pixels) {
    // A hit needs dx² + dy² below 900: 29² = 841 hits, 30² = 900 misses, 18² + 24² = 900 misses
    // and 18² + 23.9² = 895.21 hits.
    const HitCase cases[] = {
        {0, 0, 1, true},    {29, 0, 1, true},   {30, 0, 1, false},  // 900 does not hit
        {0, -30, 1, false}, {18, 24, 1, false}, {18, 23.9f, 1, true},
        {0, 0, 0, false},  // free slots are never hit
    };
    for (const HitCase& c : cases) {
        SetUp();
        enemies[5].hp = c.enemyHp;
        enemies[5].x = 300.0f;
        enemies[5].y = 200.0f;
        // The extra 16 offsets the move that updateShots makes before testing for hits.
        shotStreams[2][0] = {1, 300.0f + c.dx, 200.0f + c.dy + 16.0f};
        updateShots(&target, 2);

        const bool hit = kShotsHitEnemies && c.hits;
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " hp " << c.enemyHp);
        EXPECT_EQ(enemies[5].flash, hit ? 1.0f : 0.0f);
        EXPECT_EQ(shotStreams[2][0].alive, hit ? 0 : 1);
        EXPECT_EQ(playedAliases().size(), hit ? 1u : 0u);
        // A hit fills explosion slot 0 with 6 frames at the enemy's position.
        EXPECT_EQ(explosions[0].framesLeft, hit ? 6u : 0u);
        if (hit) {
            EXPECT_EQ(playedAliases()[0], L"hit");
            EXPECT_EQ(explosions[0].x, 300.0f);
            EXPECT_EQ(explosions[0].y, 200.0f);
        }
        EXPECT_EQ(enemies[5].hp, c.enemyHp);  // a hit only marks the enemy
    }
}

TEST_F(ShotsTest, ShotOverlappingTwoEnemiesHitsBoth) {
    activateEnemy(7, 300.0f, 200.0f);
    activateEnemy(20, 310.0f, 205.0f);
    // After its move the shot is at (305, 202), 25 + 4 = 29 from slot 7 and 25 + 9 = 34 from slot
    // 20, both below 900.
    shotStreams[0][4] = {1, 305.0f, 218.0f};
    updateShots(&target, 0);
    if constexpr (kShotsHitEnemies) {
        EXPECT_EQ(enemies[7].flash, 1.0f);
        EXPECT_EQ(enemies[20].flash, 1.0f);
        EXPECT_EQ(playedAliases(), (std::vector<std::wstring>{L"hit", L"hit"}));
        EXPECT_EQ(explosions[0].x, 300.0f);
        // Explosions fill their slots in hit order, slot 7 before slot 20.
        EXPECT_EQ(explosions[1].x, 310.0f);
        EXPECT_EQ(shotStreams[0][4].alive, -1);  // spent twice, so free
    } else {
        EXPECT_EQ(enemies[7].flash, 0.0f);
        EXPECT_EQ(enemies[20].flash, 0.0f);
        EXPECT_TRUE(playedAliases().empty());
        EXPECT_EQ(shotStreams[0][4].alive, 1);
    }
}

}  // namespace
