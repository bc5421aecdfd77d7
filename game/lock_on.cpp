/*
 * Draws the ship's lock-on sight each frame. Each enemy whose 60-pixel box overlaps the sight area
 * gets the locked sight picture, a marker, an optional line from the ship and the lock sound. The
 * sight frame is drawn last, over all of these. In the second edition the homing lasers are flown
 * from here once the stage clock reaches 60.
 */
#include "game/game.h"

using namespace platform;

namespace {

constexpr RectF kLockedSightSprite = {1200.0f, 300.0f, 1600.0f, 600.0f};
constexpr RectF kMarkerSprite = {200.0f, 0.0f, 270.0f, 70.0f};
constexpr RectF kSightFrameSprite = {1200.0f, 0.0f, 1600.0f, 300.0f};
constexpr std::uint32_t kLockLineColor = 0x00FF00;
constexpr float kHomingStartClock = 60.0f;

// The sight sits 50 to 350 pixels above the ship.
RectF sightRect() {
    return makeRect(playerX - 200.0f, (playerY - 150.0f) - 200.0f, playerX + 200.0f,
                    (playerY + 150.0f) - 200.0f);
}

// With the ship at (300, 520), an enemy qualifies for x from 90 to 500 and y from 160 to 570.
bool inSight(float ex, float ey) {
    return playerX + 200.0f >= ex && ex + 60.0f >= playerX - 150.0f && playerY + 50.0f >= ey &&
           ey + 60.0f >= playerY - 300.0f;
}

void markEnemy(RenderTarget* target, float ex, float ey) {
    drawPicture(target, shipBitmap, sightRect(), kLockedSightSprite);
    drawSprite(target, ex, ey, 35.0f, 35.0f, kMarkerSprite);
    if constexpr (kLockOnLine) {
        drawGlowLine(target, kLockLineColor, makePoint(playerX, playerY), makePoint(ex, ey));
    }
    soundReplay(L"loc", 0, nullptr);
}

}  // namespace

void updateLockOnSight(RenderTarget* target) {
    // Free slots are parked far above the window, so only the position needs testing.
    for (const Enemy& enemy : enemies) {
        if (inSight(enemy.x, enemy.y)) markEnemy(target, enemy.x, enemy.y);
    }
    if constexpr (kHomingLasers) {
        if (stageClock >= kHomingStartClock) updateHomingLasers(target);
    }
    drawPicture(target, shipBitmap, sightRect(), kSightFrameSprite);
}
