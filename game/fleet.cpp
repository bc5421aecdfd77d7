#include <cmath>

#include "game/debris.h"
#include "game/game.h"

using namespace platform;

namespace {

constexpr int kWaveSlots = 9;  // slots 0..8; the trios follow
constexpr float kWaveStartY[kWaveSlots] = {-200.0f, -100.0f,  -200.0f, -600.0f, -500.0f,
                                           -600.0f, -1000.0f, -900.0f, -1000.0f};
constexpr PointF kSmallTrioStart[3] = {{150.0f, -400.0f}, {450.0f, -400.0f}, {300.0f, -800.0f}};
constexpr PointF kLargeTrioStart[3] = {{150.0f, -800.0f}, {450.0f, -800.0f}, {300.0f, -1800.0f}};

struct EnemySprite {
    RectF source;
    float halfWidth;
    float halfHeight;
};
constexpr EnemySprite kWaveSprite = {{50.0f, 0.0f, 110.0f, 60.0f}, 30.0f, 30.0f};

// Trios 0..2 have 300 x 300 cells in a row at y = 100 of the sheet; trios 3..12
// have 400 x 800 cells from y = 400 on, three to a row.
constexpr EnemySprite trioSprite(int trio) {
    if (trio < 3) {
        const float x = 300.0f * static_cast<float>(trio);
        return {{x, 100.0f, x + 300.0f, 400.0f}, 150.0f, 150.0f};
    }
    const int cell = trio - 3;
    const float x = 400.0f * static_cast<float>(cell % 3);
    const float y = 400.0f + 800.0f * static_cast<float>(cell / 3);
    return {{x, y, x + 400.0f, y + 800.0f}, 200.0f, 400.0f};
}

// One row of the motion table: the angle step of each 300-tick quarter, whether the
// course moves x, and the constant part of the y change.
struct Weave {
    float turn[4];
    bool sway;
    float sink;
};
constexpr float kTurn = 0.0006f;
constexpr Weave kPhaseA = {{kTurn, kTurn, -kTurn, -kTurn}, true, 6.0f};
constexpr Weave kPhaseBWave = {{kTurn, kTurn, kTurn, kTurn}, true, 6.0f};
constexpr Weave kPhaseBTrio = {{-kTurn, -kTurn, kTurn, kTurn}, true, 6.0f};
constexpr Weave kPhaseCWave = {{-kTurn, -kTurn, -kTurn, -kTurn}, true, 3.0f};
constexpr Weave kPhaseCTrio = {{-kTurn, -kTurn, kTurn, kTurn}, false, 6.0f};

bool waveWindowOpen() {
    if (clockWithin(100.0f, 500.0f)) return true;
    for (int n = 1; n <= 12; ++n) {
        const float start = static_cast<float>(n) * 1000.0f;
        if (clockWithin(start, start + 500.0f)) return true;
    }
    return false;
}

void spawnEnemy(Enemy& enemy, PointF start) {
    enemy.x = start.x;
    enemy.y = start.y;
    enemy.flash = 0.0f;
    enemy.burstCount = 0.0f;
    enemy.weaveTick = 0.0f;
    enemy.weaveAngle = 0.0f;
    enemy.hp = 1;
}

// Spawning is a level condition: a free slot is respawned on every frame its window is open.
void spawnByClock(Enemy& enemy, int slot) {
    if (enemy.hp != 0) return;
    if (slot < kWaveSlots) {
        if (waveWindowOpen()) {
            spawnEnemy(enemy, {60.0f * static_cast<float>(slot + 1), kWaveStartY[slot]});
        }
        return;
    }
    const int trio = (slot - kWaveSlots) / 3;
    const float start = 500.0f + 1000.0f * static_cast<float>(trio);
    if (!clockWithin(start, start + 550.0f)) return;
    const PointF* places = trio < 3 ? kSmallTrioStart : kLargeTrioStart;
    spawnEnemy(enemy, places[(slot - kWaveSlots) % 3]);
}

void stepWeave(Enemy& enemy, const Weave& weave) {
    enemy.weaveTick += 1.0f;
    const float tick = enemy.weaveTick;
    if (tick >= 1.0f && tick <= 300.0f) {
        enemy.weaveAngle += weave.turn[0];
    } else if (tick >= 301.0f && tick <= 600.0f) {
        enemy.weaveAngle += weave.turn[1];
    } else if (tick >= 601.0f && tick <= 900.0f) {
        enemy.weaveAngle += weave.turn[2];
    } else if (tick >= 901.0f && tick <= 1200.0f) {
        enemy.weaveAngle += weave.turn[3];
    }
    if (enemy.weaveTick >= 1201.0f) enemy.weaveTick = 0.0f;

    // 180 / kPi turns each small angle step into a large turn of the course.
    const float theta = enemy.weaveAngle * 180.0f / kPi;
    if (weave.sway) {
        enemy.x = enemy.x + 6.0f * static_cast<float>(std::cos(static_cast<double>(theta)));
    }
    enemy.y =
        enemy.y + (6.0f * static_cast<float>(std::sin(static_cast<double>(theta))) + weave.sink);
}

// The phase windows touch, so on clocks 2500, 7500 and 10500 an enemy moves twice.
void moveEnemy(Enemy& enemy, int slot) {
    const bool wave = slot < kWaveSlots;
    if (clockWithin(1.0f, 2500.0f)) stepWeave(enemy, kPhaseA);
    if (clockWithin(2500.0f, 7500.0f)) stepWeave(enemy, wave ? kPhaseBWave : kPhaseBTrio);
    if (clockWithin(7500.0f, 10500.0f)) stepWeave(enemy, wave ? kPhaseCWave : kPhaseCTrio);
    if (clockWithin(10500.0f, 14500.0f)) enemy.y = enemy.y + 6.0f;
}

void drawEnemy(RenderTarget* target, const Enemy& enemy, int slot) {
    const EnemySprite sprite =
        slot < kWaveSlots ? kWaveSprite : trioSprite((slot - kWaveSlots) / 3);
    drawSprite(target, enemy.x, enemy.y, sprite.halfWidth, sprite.halfHeight, sprite.source);
}

}  // namespace

void updateEnemyFleet(RenderTarget* target) {
    for (int slot = 0; slot < kEnemyCount; ++slot) {
        Enemy& enemy = enemies[slot];
        spawnByClock(enemy, slot);
        if (enemy.hp == 1) {
            moveEnemy(enemy, slot);
            drawEnemy(target, enemy, slot);
        }
        // Leaving at the bottom parks at the common position and throws out no debris.
        if (enemy.y >= kBottomLine) freeEnemy(enemy, kParkX);
        updateDebrisRow(target, slot);
    }
}
