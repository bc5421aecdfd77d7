// A freshly reset game drawn into a recording target, for the game's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/input.h"
#include "game/game.h"
#include "game/game_state.h"
#include "gfx/explosions.h"
#include "tests/support/game_sounds.h"
#include "tests/support/op_recorder.h"

inline bool sameRect(const platform::RectF& a, const platform::RectF& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Everything the process start would have zeroed, then the reset proper.
        std::memset(keyDown, 0, sizeof keyDown);
        std::memset(keyLatched, 0, sizeof keyLatched);
        scrollFar = 0.0f;
        scrollNear = 0.0f;
        randState = 1;
        for (Enemy& e : enemies) e = Enemy{};
        resetGame();
        startGameSounds();
    }

    // One paint's picture, as the window paints it.
    void paintFrame() {
        target.ops.clear();
        composeFrame(&target);
    }

    void activateEnemy(int slot, float x, float y) {
        enemies[slot] = Enemy{};
        enemies[slot].hp = 1;
        enemies[slot].x = x;
        enemies[slot].y = y;
    }

    // The recorded bitmap draws of the ship sheet that use the given source rectangle.
    std::vector<DrawOp> shipDraws(const platform::RectF& source) const {
        std::vector<DrawOp> found;
        for (const DrawOp& op : target.ops) {
            if (op.kind == DrawOp::BitmapDraw && op.bitmap == shipBitmap &&
                sameRect(op.source, source)) {
                found.push_back(op);
            }
        }
        return found;
    }

    int countOps(DrawOp::Kind kind) const {
        int n = 0;
        for (const DrawOp& op : target.ops) n += op.kind == kind ? 1 : 0;
        return n;
    }

    TestDrawResources resources;
    OpRecorder target;
};
