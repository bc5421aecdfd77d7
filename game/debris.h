// The debris of one enemy slot: its destruction burst and the flight of its fragments.
#pragma once

#include "game/game_state.h"

// Runs the burst of enemy `slot` if its flash is set, then moves, draws and retires the
// slot's fragments. Called by the fleet pass right after the slot's enemy.
void updateDebrisRow(platform::RenderTarget* target, int slot);

void parkFragment(Fragment& fragment);

// Notes which fragments of row `slot` are out, after the row was written some other way.
void indexDebrisRow(int slot);
