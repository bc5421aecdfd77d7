// The sections of the frame routine, in the order runFrame calls them.
#pragma once

#include "game/game_state.h"
#include "game/imports.h"

void updateBackground(platform::RenderTarget* target);  // background.cpp
void movePlayer();                                      // player.cpp
void fireVolley();                                      // shots.cpp
void updateShots(platform::RenderTarget* target, int stream);
void drawPlayer(platform::RenderTarget* target);           // player.cpp
void updatePodLasers(platform::RenderTarget* target);      // lasers.cpp, first edition
void updateEnemyLasers(platform::RenderTarget* target);    // lasers.cpp
void updateRingBursts(platform::RenderTarget* target);     // ring_bursts.cpp
void updateFanShots(platform::RenderTarget* target);       // fan_shots.cpp
void updateMissiles(platform::RenderTarget* target);       // missiles.cpp
void updateSpreadVolleys(platform::RenderTarget* target);  // spread_volleys.cpp
void updateEnemyFleet(platform::RenderTarget* target);     // fleet.cpp
void updateLockOnSight(platform::RenderTarget* target);    // lock_on.cpp
void updateHomingLasers(platform::RenderTarget* target);   // lasers.cpp, second edition
void updateStageScript(platform::RenderTarget* target);    // stage_script.cpp
