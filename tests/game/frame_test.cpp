/*
 * Tests whole frames composed by paintFrame, which clears the recorder and calls composeFrame
 * once. The checks cover where shots start on the first frame, the painter's order of the frame's
 * sections, and the clock wrapping from 14299 to 0 at the end of a frame.
 */
#include "tests/game/game_fixture.h"

using namespace platform;

namespace {

using FrameTest = GameTest;

constexpr RectF kPodSprite = {110, 30, 160, 100};
constexpr RectF kShipSprite = {0, 0, 50, 100};
constexpr RectF kTrioSprite = {0, 100, 300, 400};
constexpr RectF kSightFrame = {1200, 0, 1600, 300};

// Index of the first (or last) recorded op that matches.
template <typename Match>
int findOp(const std::vector<DrawOp>& ops, Match match, bool last = false) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(ops.size()); ++i) {
        if (match(ops[i])) {
            found = i;
            if (!last) break;
        }
    }
    return found;
}

TEST_F(FrameTest, FirstFrameFiresThePodsFromTheirResetPositions) {
    onKeyDown(kVkSpace);
    paintFrame();
    // These are the pod positions right after reset, around the ship at (300, 520).
    const PointF pods[4] = {{250, 570}, {350, 570}, {200, 620}, {400, 620}};
    for (int pod = 0; pod < 4; ++pod) {
        const Shot& s = shotStreams[pod + 1][0];
        EXPECT_EQ(s.alive, 1);
        EXPECT_EQ(s.x, pods[pod].x);
        // A new pod shot starts 6 above its pod and moves up 16 in the same frame, so 570 - 6 - 16
        // = 548.
        EXPECT_EQ(s.y, pods[pod].y - 6 - 16);
    }
    // The ship's shot starts 18 above the ship before the same move of 16.
    EXPECT_EQ(shotStreams[0][0].y, 520.0f - 18 - 16);
}

TEST_F(FrameTest, SectionsDrawInPaintersOrder) {
    // A trio enemy in the sight, just above a ship shot that reaches it this frame.
    stageClock = 13100.0f;
    // At 13100 no slot spawns, so slot 9 is the only enemy. The shot moves up 16 to 400, within 30
    // pixels of the enemy whether it is still at 394 or has stepped to 400.
    activateEnemy(9, 300.0f, 394.0f);
    shotStreams[0][0] = {1, 300.0f, 416.0f};
    paintFrame();
    const std::vector<DrawOp>& ops = target.ops;

    auto isSprite = [](const RectF& source) {
        return [source](const DrawOp& op) {
            return op.kind == DrawOp::BitmapDraw && sameRect(op.source, source);
        };
    };
    auto isLine = [](const DrawOp& op) { return op.kind == DrawOp::Line; };
    auto isBackground = [](const DrawOp& op) {
        return op.kind == DrawOp::BitmapDraw && op.bitmap == backgroundBitmap;
    };

    ASSERT_EQ(ops.front().kind, DrawOp::Clear);
    EXPECT_EQ(findOp(ops, isBackground), 1);
    const int firstShotLine = findOp(ops, isLine);
    const int firstPod = findOp(ops, isSprite(kPodSprite));
    const int ship = findOp(ops, isSprite(kShipSprite));
    const int enemy = findOp(ops, isSprite(kTrioSprite));
    const int sight = findOp(ops, isSprite(kSightFrame));
    // Op 0 is the clear, and ops 1 and 2 are the two background layers.
    EXPECT_EQ(firstShotLine, 3);  // right after the two layers
    EXPECT_GT(firstPod, firstShotLine);
    // Four pod draws come first, then the ship, as drawPlayer records them.
    EXPECT_EQ(ship, firstPod + 4);
    EXPECT_GT(enemy, ship);
    EXPECT_GT(sight, enemy);

    if constexpr (kShotsHitEnemies) {
        // Hit by the shot, destroyed by the fleet pass of the same frame, exploding on top.
        EXPECT_EQ(enemies[9].hp, 0);
        // Three fills come after the last background draw and end the op list, so the explosion is
        // drawn over everything else.
        EXPECT_EQ(countOps(DrawOp::Fill), 3);
        EXPECT_GT(findOp(ops, [](const DrawOp& op) { return op.kind == DrawOp::Fill; }),
                  findOp(ops, isBackground, true));
        EXPECT_EQ(ops.back().kind, DrawOp::Fill);
    } else {
        EXPECT_EQ(enemies[9].hp, 1);
    }
}

TEST_F(FrameTest, FrameStartingAtTheLastClockEndsAtZeroAndObjectsStayInFlight) {
    stageClock = 14299.0f;
    activateEnemy(20, 300.0f, 100.0f);
    paintFrame();
    // The clock advances after the frame's updates and wraps from 14299 to 0, so the enemy still
    // made its phase D step of 6.
    EXPECT_EQ(stageClock, 0.0f);
    EXPECT_EQ(enemies[20].y, 106.0f);
    paintFrame();  // clock 0: nothing moves
    // At clock 0 no phase applies, so only the clock advances.
    EXPECT_EQ(stageClock, 1.0f);
    EXPECT_EQ(enemies[20].y, 106.0f);
}

}  // namespace
