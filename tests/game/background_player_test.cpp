/*
 * Checks the two scrolling background layers and the player ship with its four pods by setting the
 * game's globals directly and reading back both the globals and the draw ops recorded in the
 * fixture's target. The scroll tests set stageClock and the layer offsets, call updateBackground
 * once, and compare the two recorded draws and the offsets left behind. The ship tests press keys
 * through onKeyDown before movePlayer reads them. They also call drawPlayer, which records four
 * pod draws followed by the ship draw.
 */
#include "tests/game/game_fixture.h"

using namespace platform;

namespace {

using BackgroundTest = GameTest;

struct ScrollCase {
    float clock;
    float farBefore;
    float nearBefore;
    float farDrawn;  // offset the far layer is drawn at
    float nearDrawn;
    float farAfter;  // offset after the wrap
    float nearAfter;
};

TEST_F(BackgroundTest, LayersAdvanceWithTheClockAndWrapAfterDrawing) {
    // In these cases the far layer advances clock × 0.002 and the near one twice that, so clock
    // 500 moves them 1 and 2. The third case draws at 768.5 and 768.0 and ends with both at 0,
    // while the fourth draws at 767.5 and 767.0 and keeps them.
    const ScrollCase cases[] = {
        {0.0f, 10.0f, 20.0f, 10.0f, 20.0f, 10.0f, 20.0f},          // clock 0: nothing moves
        {500.0f, 0.0f, 0.0f, 1.0f, 2.0f, 1.0f, 2.0f},              // 1 and 2 pixels a frame
        {500.0f, 767.5f, 766.0f, 768.5f, 768.0f, 0.0f, 0.0f},      // drawn past 768, then dropped
        {500.0f, 766.5f, 765.0f, 767.5f, 767.0f, 767.5f, 767.0f},  // just short of the wrap
    };
    for (const ScrollCase& c : cases) {
        stageClock = c.clock;
        scrollFar = c.farBefore;
        scrollNear = c.nearBefore;
        target.ops.clear();
        updateBackground(&target);
        ASSERT_EQ(target.ops.size(), 2u);
        const DrawOp& far = target.ops[0];
        const DrawOp& near = target.ops[1];
        EXPECT_EQ(far.bitmap, backgroundBitmap);
        // Both layers come from a 600-wide sheet, far from rows 0..1536 and near from 1536..3072,
        // and each is drawn 1536 tall around its offset, from -768 + offset to 768 + offset.
        EXPECT_TRUE(sameRect(far.source, {0, 0, 600, 1536}));
        EXPECT_TRUE(sameRect(near.source, {0, 1536, 600, 3072}));
        EXPECT_TRUE(sameRect(far.destination, {0, -768 + c.farDrawn, 600, 768 + c.farDrawn}))
            << "clock " << c.clock;
        EXPECT_TRUE(sameRect(near.destination, {0, -768 + c.nearDrawn, 600, 768 + c.nearDrawn}));
        EXPECT_EQ(scrollFar, c.farAfter) << "clock " << c.clock << " far " << c.farBefore;
        EXPECT_EQ(scrollNear, c.nearAfter);
    }
}

TEST_F(BackgroundTest, AdvanceIsFormedInDoubleFromTheClock) {
    // 5 x 0.002 in double rounds to a different float than 5.0f x 0.002f does.
    stageClock = 5.0f;
    updateBackground(&target);
    // SetUp leaves scrollFar at 0, so one call leaves exactly the double product narrowed to
    // float, and the next line shows the float product is a different value.
    EXPECT_EQ(scrollFar, static_cast<float>(5.0 * 0.002));
    EXPECT_NE(scrollFar, 5.0f * 0.002f);
}

using ShipTest = GameTest;

struct MoveCase {
    std::vector<int> keys;
    float x, y;
    float expectedX, expectedY;
};

TEST_F(ShipTest, ArrowsMoveEightPixelsAndClampToTheShipArea) {
    // Each arrow moves 8, opposite arrows cancel, and the result is clamped to x 24..576 and y
    // 400..696. For example, 28 - 8 = 20 is raised to 24, 572 + 8 = 580 is lowered to 576, 404 - 8
    // = 396 becomes 400 and 692 + 8 = 700 becomes 696.
    const MoveCase cases[] = {
        {{kVkLeft}, 300, 520, 292, 520},
        {{kVkRight}, 300, 520, 308, 520},
        {{kVkUp}, 300, 520, 300, 512},
        {{kVkDown}, 300, 520, 300, 528},
        {{kVkLeft, kVkRight}, 300, 520, 300, 520},
        {{kVkUp, kVkDown}, 300, 520, 300, 520},
        {{kVkLeft, kVkUp}, 300, 520, 292, 512},
        {{kVkRight, kVkDown}, 300, 520, 308, 528},
        {{kVkLeft}, 28, 520, 24, 520},
        {{kVkLeft}, 24, 520, 24, 520},
        {{kVkRight}, 572, 520, 576, 520},
        {{kVkUp}, 300, 404, 300, 400},
        {{kVkDown}, 300, 692, 300, 696},
        {{}, 300, 520, 300, 520},
    };
    for (const MoveCase& c : cases) {
        // SetUp runs once for the whole loop, so keys pressed by earlier cases must be cleared or
        // they would add to this case's movement.
        std::memset(keyDown, 0, sizeof keyDown);
        for (int key : c.keys) onKeyDown(key);
        playerX = c.x;
        playerY = c.y;
        movePlayer();
        EXPECT_EQ(playerX, c.expectedX) << "from " << c.x << "," << c.y;
        EXPECT_EQ(playerY, c.expectedY) << "from " << c.x << "," << c.y;
    }
}

TEST_F(ShipTest, PodsFollowUnclampedAndAreDrawnBeforeTheShip) {
    playerX = 24.0f;
    playerY = 696.0f;
    drawPlayer(&target);

    // Pods sit at (-50, +50), (+50, +50), (-100, +100) and (+100, +100) from the ship with no
    // clamping, so 24 - 50 = -26 and 696 + 50 = 746 even though the ship is at its clamp corner.
    const PointF pods[4] = {{-26, 746}, {74, 746}, {-76, 796}, {124, 796}};
    ASSERT_EQ(target.ops.size(), 5u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(optionPos[k].x, pods[k].x);
        EXPECT_EQ(optionPos[k].y, pods[k].y);
        const DrawOp& pod = target.ops[k];
        EXPECT_TRUE(sameRect(pod.source, {110, 30, 160, 100}));
        EXPECT_TRUE(sameRect(pod.destination,
                             {pods[k].x - 25, pods[k].y - 35, pods[k].x + 25, pods[k].y + 35}));
    }
    const DrawOp& ship = target.ops[4];
    EXPECT_EQ(ship.bitmap, shipBitmap);
    EXPECT_TRUE(sameRect(ship.source, {0, 0, 50, 100}));
    // The ship sprite is 50 by 100 and centred, so 24 - 25 = -1 and 696 - 50 = 646.
    EXPECT_TRUE(sameRect(ship.destination, {-1, 646, 49, 746}));
    EXPECT_EQ(ship.opacity, 1.0f);
}

}  // namespace
