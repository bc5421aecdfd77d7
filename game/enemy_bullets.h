// What the four enemy bullet weapons share: parking a slot, the band an enemy
// launches from, and quick skipping of rows with nothing in flight.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "game/game_state.h"

inline constexpr EnemyBullet kParkedBullet = {kParkX, kParkY, 0.0f};

inline void parkEnemyBullet(EnemyBullet& bullet) {
    bullet = kParkedBullet;
}

// A live enemy whose y lies in [top, bottom] launches.
inline bool isInLaunchBand(const Enemy& enemy, float top, float bottom) {
    return enemy.hp > 0 && enemy.y >= top && enemy.y <= bottom;
}

inline constexpr std::size_t kLongestBulletRow = 36;

inline constexpr std::array<EnemyBullet, kLongestBulletRow> kParkedBulletRow = [] {
    std::array<EnemyBullet, kLongestBulletRow> row{};
    row.fill(kParkedBullet);
    return row;
}();

// Every free slot is parked, so a row whose bytes equal an all-parked row
// needs no work at all.
template <std::size_t N>
bool isRowParked(const EnemyBullet (&row)[N]) {
    static_assert(N <= kLongestBulletRow);
    return std::memcmp(row, kParkedBulletRow.data(), sizeof row) == 0;
}

// Whether the rows of one weapon and enemy slot may hold a bullet in flight, looking
// at them (through allParked) only while bulletsMayFly says they may.
template <typename AllParked>
bool mayHaveBullets(BulletRows kind, int slot, AllParked allParked) {
    bool& mayFly = bulletsMayFly[kind][slot];
    if (mayFly && allParked()) mayFly = false;
    return mayFly;
}
