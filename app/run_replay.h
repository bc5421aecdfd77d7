// Watching a recorded run again in the window: the key script plays the keys
// frame by frame while the arrows and the space bar of the keyboard are
// ignored; when it ends, no key is held and the keyboard plays again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/trace/key_script.h"

// Reads the script; false with one line in error when it cannot be read, is
// malformed or was recorded by another edition than this one.
bool startReplay(const std::string& path, int edition, std::string& error);
// True while the replay runs.
bool replaying();
// Call before each frame the game runs.
void feedReplay();
// Whether the game's own keys from the keyboard go to the key tables now.
bool keyboardPlays(std::uintptr_t virtualKey);
// Drops the replay (tests; a new run starts from frame 0).
void stopReplay();
