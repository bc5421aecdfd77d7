// The game's sounds in the tests: the real sound bank, loaded as start-up
// loads it, on the headless backend's silent graphs. What the game played
// reads back as the bank's aliases.
#pragma once

#include <string>
#include <vector>

// Loads the bank once per process and forgets what was played so far.
void startGameSounds();

// The aliases played since startGameSounds, in order.
std::vector<std::wstring> playedAliases();
