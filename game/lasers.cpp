#include <cmath>
#include <cstdint>

#include "game/game.h"

using namespace platform;

namespace {

enum class LaserSource { Pod, Enemy, Ship };

// Lasers first..end - 1 of the table; laser i belongs to pod or enemy slot i.
struct LaserRange {
    LaserTrail* table;
    int first;
    int end;
};
// An idle laser arms once enemy i's y reaches minY, or at once.
struct Arming {
    bool onEnemyY;
    float minY;
};
// Towards enemy i, or towards the fixed point.
struct Aim {
    bool atEnemy;
    PointF point;
};
// Even lasers turn clockwise, or the lasers from clockwiseFrom on.
struct Turning {
    bool byParity;
    int clockwiseFrom;
};

// Everything that tells the pod, enemy and homing lasers apart; one routine flies them all.
struct LaserVariant {
    LaserRange range;
    LaserSource source;
    Arming arming;
    Aim aim;
    Turning turning;
    PointF steer;  // the steering factors while a point turns
    std::uint32_t colour;
    FieldBounds bounds;  // a point strictly beyond them retires
    bool hitsEnemy;      // second edition: a point entering its enemy's box stops there
};

inline constexpr int kLastLaserPoint = kLaserPoints - 1;
inline constexpr int kHitPoint = 18;          // the one point whose arrival destroys the enemy
inline constexpr int kLastSegmentStart = 18;  // segments join points 1..19
inline constexpr std::uint32_t kSteeringFrames = 21;
inline constexpr float kCruiseFactor = 30.0f;
inline constexpr float kTurnClockwise = (1.0f * kPi) / 21.0f;
inline constexpr float kTurnAnticlockwise = (-1.0f * kPi) / 21.0f;

// Three lines a variant: which lasers and from where; when they arm and where they aim;
// how they turn, how hard they steer, their colour, where they retire, whether they hit.
// clang-format off
// Each edition's build leaves the other's variant unused, hence [[maybe_unused]].
[[maybe_unused]] const LaserVariant kPodLaserFlight = {{playerLasers, 0, kPodCount}, LaserSource::Pod,
    {false, 0.0f}, {false, {300.0f, -411.0f}},
    {true, 0}, {14.0f, 20.0f}, 0x00AA00, kLaserField, false};
const LaserVariant kEnemyLaserFlight = {{enemyLasers, 3, kEnemyLaserCount}, LaserSource::Enemy,
    {true, 200.0f}, {false, {300.0f, 2000.0f}},
    {false, 9}, {24.0f, 30.0f}, 0x000AFF, kScreenMargin, false};
// Second edition: one laser per enemy slot, fired from the ship at its own enemy.
[[maybe_unused]] const LaserVariant kHomingLaserFlight = {{playerLasers, 0, kPlayerLaserCount}, LaserSource::Ship,
    {true, -160.0f}, {true, {}},
    {true, 0}, {18.0f, 25.0f}, 0x00AA00, kLaserField, true};
// clang-format on

PointF findLaserSource(const LaserVariant& v, int i) {
    switch (v.source) {
        case LaserSource::Pod:
            return optionPos[i];
        case LaserSource::Enemy:
            return {enemies[i].x, enemies[i].y};
        case LaserSource::Ship:
            break;
    }
    return {playerX, playerY};
}

bool isLaserArmed(const LaserVariant& v, int i) {
    return !v.arming.onEnemyY || enemies[i].y >= v.arming.minY;
}

float findTurnStep(const LaserVariant& v, int i) {
    const bool clockwise = v.turning.byParity ? i % 2 == 0 : i >= v.turning.clockwiseFrom;
    return clockwise ? kTurnClockwise : kTurnAnticlockwise;
}

// Each frame of a volley counts on; its first frame gathers every point at the
// launch point, and frames 0..20 emit points 0..20 there.
void advanceVolley(LaserTrail& laser, const LaserVariant& v, int i) {
    // Counted in unsigned arithmetic: a volley that never ends wraps instead of overflowing.
    laser.counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(laser.counter) + 1u);
    if (laser.counter == 0) {
        const PointF source = findLaserSource(v, i);
        laser.launchX = source.x;
        laser.launchY = source.y + 30.0f;
        for (int j = 0; j < kLaserPoints; ++j) {
            laser.x[j] = laser.launchX + 1.0f;
            laser.y[j] = laser.launchY + 1.0f;
        }
    }
    if (laser.counter >= 0 && laser.counter <= kLastLaserPoint) {
        const int c = laser.counter;
        laser.x[c] = laser.launchX + 1.0f;
        laser.y[c] = laser.launchY + 1.0f;
        laser.turn[c] = kPi;
        laser.state[c] = 1.0f;
    }
}

// The heading is taken from the point offset by (+11, +3), towards the aim point.
void steerLaserPoint(LaserTrail& laser, int j, PointF aim, float factorX, float factorY) {
    laser.heading[j] =
        static_cast<float>(std::atan2(static_cast<double>(aim.y - (laser.y[j] + 3.0f)),
                                      static_cast<double>(aim.x - (laser.x[j] + 11.0f))));
    const double angle = static_cast<double>(laser.turn[j] + laser.heading[j]);
    laser.stepX[j] = static_cast<float>(std::cos(angle)) * factorX;
    laser.stepY[j] = static_cast<float>(std::sin(angle)) * factorY;
    laser.x[j] = laser.x[j] + laser.stepX[j];
    laser.y[j] = laser.y[j] + laser.stepY[j];
}

void endVolley(LaserTrail& laser) {
    laser.active = 0.0f;
    laser.counter = -1;
}

// A homing point inside its enemy's box stops there; point 18 also destroys the enemy.
[[maybe_unused]] void hitLaserTarget(LaserTrail& laser, int j, int e) {
    Enemy& enemy = enemies[e];
    const float x = laser.x[j];
    const float y = laser.y[j];
    const bool inBox = enemy.x + 10.0f - 30.0f < x && x < enemy.x + 50.0f - 30.0f &&
                       enemy.y - 10.0f < y && y < enemy.y + 30.0f;
    if (!inBox) return;
    laser.state[j] = 0.0f;
    if (j == kHitPoint) {
        enemy.flash = 1.0f;
        spawnExplosion(enemy.x, enemy.y);
        endVolley(laser);
    }
}

void moveLaserPoints(RenderTarget* target, LaserTrail& laser, const LaserVariant& v, int i) {
    const float turnStep = findTurnStep(v, i);
    const PointF aim = v.aim.atEnemy ? PointF{enemies[i].x, enemies[i].y} : v.aim.point;
    for (int j = 0; j < kLaserPoints; ++j) {
        if (laser.state[j] != 1.0f) continue;
        // Read live: a volley that ends at point j makes the later points cruise at once.
        const std::uint32_t counter = static_cast<std::uint32_t>(laser.counter);
        const std::uint32_t point = static_cast<std::uint32_t>(j);
        if (counter >= point && counter < point + kSteeringFrames) {
            laser.turn[j] = laser.turn[j] + turnStep;
            steerLaserPoint(laser, j, aim, v.steer.x, v.steer.y);
        } else if (counter >= point + kSteeringFrames) {
            steerLaserPoint(laser, j, aim, kCruiseFactor, kCruiseFactor);
        }
        // Point j + 1 is still at its previous-frame position, or waiting at the launch point.
        if (j >= 1 && j <= kLastSegmentStart) {
            drawGlowLine(target, v.colour, makePoint(laser.x[j], laser.y[j]),
                         makePoint(laser.x[j + 1], laser.y[j + 1]));
        }
        if constexpr (kHomingLasers) {
            if (v.hitsEnemy) hitLaserTarget(laser, j, i);
        }
        if (isBeyondEdge(v.bounds, laser.x[j], laser.y[j])) {
            laser.state[j] = 2.0f;
            laser.x[j] = kLaserRetireX;
            laser.y[j] = kParkY;
            if (isBeyondEdge(v.bounds, laser.x[kLastLaserPoint], laser.y[kLastLaserPoint])) {
                endVolley(laser);
            }
        }
    }
}

void updateLasers(RenderTarget* target, const LaserVariant& v) {
    for (int i = v.range.first; i < v.range.end; ++i) {
        LaserTrail& laser = v.range.table[i];
        if (laser.active == 0.0f && isLaserArmed(v, i)) {
            const PointF source = findLaserSource(v, i);
            laser.launchX = source.x;
            laser.launchY = source.y;
            laser.counter = -1;
            laser.active = 1.0f;
        }
    }
    for (int i = v.range.first; i < v.range.end; ++i) {
        LaserTrail& laser = v.range.table[i];
        if (laser.active == 1.0f) advanceVolley(laser, v, i);
        moveLaserPoints(target, laser, v, i);
    }
}

}  // namespace

void updatePodLasers(RenderTarget* target) {
    if constexpr (kPodLasers) updateLasers(target, kPodLaserFlight);
}

void updateEnemyLasers(RenderTarget* target) {
    updateLasers(target, kEnemyLaserFlight);
}

void updateHomingLasers(RenderTarget* target) {
    if constexpr (kHomingLasers) updateLasers(target, kHomingLaserFlight);
}
