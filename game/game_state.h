// The whole game state: process-wide scalars and fixed-capacity tables that
// live for the whole run. Nothing is allocated while the game runs.
#pragma once

#include <cstdint>

#include "game/edition.h"
#include "platform/render.h"

// The program's value of pi (bit pattern 0x4048F5C3), used by the fleet's and
// the lasers' angle arithmetic in place of the exact value.
inline constexpr float kPi = 3.14f;

// Free slots keep their place in their tables, far outside the window.
inline constexpr float kParkX = -2550.0f;
inline constexpr float kParkY = -3550.0f;
inline constexpr float kLaserRetireX = -1550.0f;

inline constexpr float kStageLength = 14300.0f;

// Enemies, missiles, falling needles and the player's lasers leave the field
// at this line below the window.
inline constexpr float kBottomLine = 1168.0f;

// A rectangle of the field, open or closed at its edges as each test says.
struct FieldBounds {
    float left;
    float right;
    float top;
    float bottom;
};
// Where ring dots and fan shots fly; on or past an edge they are parked.
inline constexpr FieldBounds kBulletField = {-400.0f, 1000.0f, -400.0f, kBottomLine};
// The window with a 100-pixel margin, which debris and enemy lasers leave.
inline constexpr FieldBounds kScreenMargin = {-100.0f, 700.0f, -100.0f, 868.0f};
// Where the player's lasers fly, far wider than the window.
inline constexpr FieldBounds kLaserField = {-800.0f, 1400.0f, -100.0f, kBottomLine};

// On an edge or beyond it.
inline bool reachesEdge(const FieldBounds& field, float x, float y) {
    return x <= field.left || x >= field.right || y <= field.top || y >= field.bottom;
}
// Strictly beyond an edge.
inline bool isBeyondEdge(const FieldBounds& field, float x, float y) {
    return x < field.left || x > field.right || y < field.top || y > field.bottom;
}

// The capacities of the tables. Every per-enemy table has one row per enemy
// slot; a weapon's row holds its streams (or families, or groups) of slots.
inline constexpr int kEnemyCount = 48;
inline constexpr int kFragmentsPerEnemy = 221;
inline constexpr int kPodCount = 4;
inline constexpr int kShotStreamCount = 5, kShotsPerStream = 100;
inline constexpr int kRingFamilyCount = 9, kRingSlots = 36;
inline constexpr int kFanStreamCount = 2, kFanSlots = 36;
inline constexpr int kSpreadGroupCount = 12, kSpreadNeedles = 5;
inline constexpr int kEnemyLaserCount = 48, kLaserPoints = 21;

struct Enemy {
    std::int32_t hp;  // 0 = free, 1 = active
    float x;
    float y;
    float flash;       // > 0: destroyed by the next fleet pass
    float burstCount;  // fragments handled by the destruction burst so far
    float weaveTick;
    float weaveAngle;
};

struct Shot {
    std::int32_t alive;  // >= 1 while active
    float x;
    float y;
};

// One slot of an enemy weapon (rings, fan shots, missiles, spread volleys).
struct EnemyBullet {
    float x;
    float y;
    float active;  // exactly 0 or 1
};

struct LaserTrail {
    float active;          // 0 idle, 1 firing a volley
    std::int32_t counter;  // the volley's clock; compared unsigned, so -1 is past every point
    float launchX;
    float launchY;
    float x[kLaserPoints];
    float y[kLaserPoints];
    float state[kLaserPoints];  // 0 never emitted, 1 live, 2 retired
    float turn[kLaserPoints];
    float heading[kLaserPoints];
    float stepX[kLaserPoints];
    float stepY[kLaserPoints];
};

struct Fragment {
    float x;
    float y;
    float vx;
    float vy;
    float active;  // exactly 0 or 1
    float age;
};

extern float stageClock;
extern float scrollFar;
extern float scrollNear;
extern float playerX;
extern float playerY;
extern platform::PointF optionPos[kPodCount];

extern Enemy enemies[kEnemyCount];
extern Shot shotStreams[kShotStreamCount][kShotsPerStream];
// Family f (1..9) is ringBursts[f - 1]; group g (1..12) is spreadVolleys[g - 1].
extern EnemyBullet ringBursts[kRingFamilyCount][kEnemyCount][kRingSlots];
extern EnemyBullet fanShots[kFanStreamCount][kEnemyCount][kFanSlots];  // 0 left, 1 right
extern std::uint32_t fanCursor[kEnemyCount];
extern EnemyBullet missiles[kEnemyCount];
extern EnemyBullet spreadVolleys[kSpreadGroupCount][kEnemyCount][kSpreadNeedles];
// Per weapon and enemy slot: may a bullet of these rows be in flight? Every launch and
// the reset set it; the weapon's pass clears it once it finds the rows all parked, so
// rows left idle are not looked at again until the next launch. Whatever puts a bullet
// in flight some other way sets it too.
enum BulletRows { kRingRows, kFanRows, kDownwardSpreadRows, kUpwardSpreadRows, kBulletRowKinds };
extern bool bulletsMayFly[kBulletRowKinds][kEnemyCount];
// First edition: the four pod lasers; second edition: one homing laser per enemy slot.
extern LaserTrail playerLasers[kPlayerLaserCount];
extern LaserTrail enemyLasers[kEnemyLaserCount];
extern Fragment debris[kEnemyCount][kFragmentsPerEnemy];
// Which fragments of each debris row are not parked, in table order: the debris pass
// visits only these. Whoever writes a row outside that pass re-indexes it (indexDebrisRow).
struct DebrisIndex {
    std::uint8_t count;
    std::uint8_t at[kFragmentsPerEnemy];
};
extern DebrisIndex liveDebris[kEnemyCount];

// Stage-clock windows are inclusive at both ends.
inline bool clockWithin(float from, float to) {
    return stageClock >= from && stageClock <= to;
}

// Marks an enemy slot free at (parkX, kParkY) with no flash and no burst; the
// reset parks at the edition's kEnemyParkX and leaves the weave alone.
void parkEnemy(Enemy& enemy, float parkX);
// parkEnemy and a still weave: destroyed enemies park at kEnemyParkX, enemies
// leaving at the bottom at kParkX in both editions.
void freeEnemy(Enemy& enemy, float parkX);

// The C library's generator, never seeded: the debris draws from it.
extern std::uint32_t randState;
int gameRand();

void resetGame();
void runFrame(platform::RenderTarget* target);
// One paint's whole picture: the clear, runFrame, then the explosions over it.
void composeFrame(platform::RenderTarget* target);
