#include "game/debris.h"

#include <cstdint>
#include <cstring>

#include "game/imports.h"

using namespace platform;

namespace {

// Fragments 0..160 are a short-lived spray in two sprites; 161..220 fall until they leave.
constexpr int kLastFirstSpray = 80;
constexpr int kLastSpray = 160;
constexpr float kBurstSize = 220.0f;  // fragment 220 is never emitted
constexpr float kSprayLife = 100.0f;

constexpr RectF kFirstSpraySprite = {94.0f, 84.0f, 110.0f, 100.0f};
constexpr RectF kSecondSpraySprite = {62.0f, 84.0f, 78.0f, 100.0f};
constexpr RectF kFallingSprite = {110.0f, 0.0f, 140.0f, 30.0f};

constexpr Fragment kParkedFragment = {kParkX, kParkY, 0.0f, 0.0f, 0.0f, 0.0f};

static_assert(kFragmentsPerEnemy <= 256, "DebrisIndex holds fragment numbers in a byte");

// memcpy rather than std::bit_cast, which the browser build's standard library lacks.
std::uint32_t bitsOf(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Bit for bit the parked state, which the area test would only set again.
bool isParked(const Fragment& f) {
    const std::uint32_t zeros = bitsOf(f.vx) | bitsOf(f.vy) | bitsOf(f.active) | bitsOf(f.age);
    return zeros == 0 && bitsOf(f.x) == bitsOf(kParkX) && bitsOf(f.y) == bitsOf(kParkY);
}

// Random draws happen in the order written: vx's two terms before vy's.
void emitFragment(Fragment& fragment, int j, float x, float y) {
    if (j <= kLastSpray) {
        const int a = gameRand() % 22;
        const int b = gameRand() % 22;
        const int c = gameRand() % 22;
        const int d = gameRand() % 22;
        fragment.x = x + 22.0f;
        fragment.y = (y + 22.0f) - 25.0f;
        fragment.vx = static_cast<float>(a - b + 4);
        fragment.vy = static_cast<float>(c - d - 14);
    } else {
        const int e = gameRand() % 4;
        const int f = gameRand() % 4;
        const int g = gameRand() % 12;
        fragment.x = x + 15.0f;
        fragment.y = (y + 15.0f) - 25.0f;
        fragment.vx = static_cast<float>(e - f);
        fragment.vy = static_cast<float>(g + 4);
    }
    fragment.age = 0.0f;
    fragment.active = 1.0f;
}

// One step of the burst per fragment: the whole destruction happens within one frame.
void stepBurst(Enemy& enemy, Fragment& f, int j) {
    enemy.burstCount += 1.0f;
    if constexpr (kBurstPlaysHit) {
        if (enemy.burstCount == 2.0f) soundReplay(L"hit", 0, nullptr);
    }
    if (enemy.burstCount >= 1.0f && enemy.burstCount <= kBurstSize) {
        emitFragment(f, j, enemy.x, enemy.y);
    }
    if (enemy.burstCount >= kBurstSize + 1.0f) freeEnemy(enemy, kEnemyParkX);
}

void drawFragment(RenderTarget* target, const Fragment& f, int j) {
    const RectF& sprite = j <= kLastFirstSpray ? kFirstSpraySprite
                          : j <= kLastSpray    ? kSecondSpraySprite
                                               : kFallingSprite;
    const float half = j <= kLastSpray ? 8.0f : 15.0f;
    drawSprite(target, f.x, f.y, half, half, sprite);
}

void flyFragment(RenderTarget* target, Fragment& f, int j) {
    if (f.active != 1.0f) return;
    f.x += f.vx;
    f.y += f.vy;
    if (j <= kLastSpray) {
        if (f.age >= 0.0f && f.age <= kSprayLife) f.age += 1.0f;
        // A spray fragment that has just aged out is still drawn this frame.
        if (f.age >= kSprayLife) f.active = 0.0f;
    }
    drawFragment(target, f, j);
}

// Debris that reaches the ship just vanishes; the ship is never harmed.
bool touchesShip(const Fragment& f, PointF ship) {
    return ship.x + 50.0f >= f.x && f.x + 16.0f >= ship.x && ship.y + 100.0f >= f.y &&
           f.y + 16.0f >= ship.y;
}

}  // namespace

void parkFragment(Fragment& fragment) {
    fragment = kParkedFragment;
}

void indexDebrisRow(int slot) {
    DebrisIndex& live = liveDebris[slot];
    live.count = 0;
    for (int j = 0; j < kFragmentsPerEnemy; ++j) {
        if (!isParked(debris[slot][j])) live.at[live.count++] = static_cast<std::uint8_t>(j);
    }
}

void updateDebrisRow(RenderTarget* target, int slot) {
    Enemy& enemy = enemies[slot];
    Fragment* row = debris[slot];
    DebrisIndex& live = liveDebris[slot];
    const PointF ship = {playerX, playerY};
    if (enemy.flash > 0.0f) {
        // The burst walks the whole row, parked fragments too, then the index is made anew.
        for (int j = 0; j < kFragmentsPerEnemy; ++j) {
            Fragment& f = row[j];
            if (enemy.flash > 0.0f) stepBurst(enemy, f, j);
            if (isParked(f)) continue;
            flyFragment(target, f, j);
            if (reachesEdge(kScreenMargin, f.x, f.y) || touchesShip(f, ship)) parkFragment(f);
        }
        indexDebrisRow(slot);
        return;
    }
    // Parked fragments would only be skipped: visit the others in table order, keeping
    // those that stay out.
    int kept = 0;
    for (int n = 0; n < live.count; ++n) {
        const int j = live.at[n];
        Fragment& f = row[j];
        if (isParked(f)) continue;
        flyFragment(target, f, j);
        if (reachesEdge(kScreenMargin, f.x, f.y) || touchesShip(f, ship)) {
            parkFragment(f);
            continue;
        }
        live.at[kept++] = static_cast<std::uint8_t>(j);
    }
    live.count = static_cast<std::uint8_t>(kept);
}
