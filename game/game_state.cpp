/*
 * Defines the game's whole state as process-wide tables and scalars, along with the shared random
 * generator, the enemy parking helpers and resetGame. resetGame returns everything to the start:
 * it places the ship and pods, parks enemies, bullets, laser points and fragments, re-indexes the
 * debris rows and sets the stage clock to zero.
 */
#include "game/game_state.h"

#include <algorithm>
#include <iterator>

#include "game/debris.h"
#include "game/enemy_bullets.h"
#include "game/imports.h"

using namespace platform;

float stageClock;
float scrollFar;
float scrollNear;
float playerX;
float playerY;
PointF optionPos[kPodCount];

Enemy enemies[kEnemyCount];
Shot shotStreams[kShotStreamCount][kShotsPerStream];
EnemyBullet ringBursts[kRingFamilyCount][kEnemyCount][kRingSlots];
EnemyBullet fanShots[kFanStreamCount][kEnemyCount][kFanSlots];
std::uint32_t fanCursor[kEnemyCount];
EnemyBullet missiles[kEnemyCount];
EnemyBullet spreadVolleys[kSpreadGroupCount][kEnemyCount][kSpreadNeedles];
bool bulletsMayFly[kBulletRowKinds][kEnemyCount];
LaserTrail playerLasers[kPlayerLaserCount];
LaserTrail enemyLasers[kEnemyLaserCount];
Fragment debris[kEnemyCount][kFragmentsPerEnemy];
DebrisIndex liveDebris[kEnemyCount];

std::uint32_t randState = 1;

// A linear congruential step modulo 2^32 through unsigned wraparound, where bits 16..30 of the new
// state give 0..32767. From the initial state 1, the first call gives (214013 + 2531011) >> 16 =
// 2745024 >> 16 = 41.
int gameRand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFF);
}

// Spawning and the missile launch both test hp, so a parked enemy comes back only through its
// clock window and launches no new missile.
void parkEnemy(Enemy& enemy, float parkX) {
    enemy.x = parkX;
    enemy.y = kParkY;
    enemy.hp = 0;
    enemy.flash = 0.0f;
    enemy.burstCount = 0.0f;
}

void freeEnemy(Enemy& enemy, float parkX) {
    parkEnemy(enemy, parkX);
    enemy.weaveTick = 0.0f;
    enemy.weaveAngle = 0.0f;
}

namespace {

// Every point goes back to state 0, never emitted, at the park position. With active at 0, the
// laser's next pass rearms it and sets counter to -1 before the first advance.
void resetLaser(LaserTrail& laser) {
    for (int j = 0; j < kLaserPoints; ++j) {
        laser.x[j] = kParkX;
        laser.y[j] = kParkY;
        laser.state[j] = 0.0f;
        laser.turn[j] = 0.0f;
        laser.heading[j] = 0.0f;
        laser.stepX[j] = 0.0f;
        laser.stepY[j] = 0.0f;
    }
    laser.active = 0.0f;
    laser.counter = 0;
    laser.launchX = kParkX;
    laser.launchY = kParkY;
}

template <typename Table>
void parkBullets(Table& table) {
    for (auto& row : table) {
        for (EnemyBullet& b : row) parkEnemyBullet(b);
    }
}

}  // namespace

void resetGame() {
    playerX = 300.0f;
    // This is 520, inside the 400..696 band that movePlayer clamps to.
    playerY = 720.0f - 2.0f * 100.0f;

    for (int k = 0; k < kShotStreamCount; ++k) {
        for (Shot& s : shotStreams[k]) s = Shot{};
    }
    optionPos[0] = {playerX - 50.0f, playerY + 50.0f};
    optionPos[1] = {playerX + 50.0f, playerY + 50.0f};
    optionPos[2] = {playerX - 100.0f, playerY + 100.0f};
    optionPos[3] = {playerX + 100.0f, playerY + 100.0f};

    clearExplosions();

    // weaveTick and weaveAngle are left alone: every spawn clears them.
    for (int i = 0; i < kEnemyCount; ++i) {
        parkEnemy(enemies[i], kEnemyParkX);
        parkEnemyBullet(missiles[i]);
    }

    for (auto& group : spreadVolleys) parkBullets(group);
    for (auto& family : ringBursts) parkBullets(family);
    for (auto& stream : fanShots) parkBullets(stream);
    for (std::uint32_t& cursor : fanCursor) cursor = 0;
    // Set, not cleared: the first pass of each weapon looks at every row once.
    for (auto& kind : bulletsMayFly) std::fill(std::begin(kind), std::end(kind), true);

    for (LaserTrail& laser : enemyLasers) resetLaser(laser);
    for (LaserTrail& laser : playerLasers) resetLaser(laser);

    for (int slot = 0; slot < kEnemyCount; ++slot) {
        for (Fragment& f : debris[slot]) parkFragment(f);
        indexDebrisRow(slot);
    }

    stageClock = 0.0f;
}
