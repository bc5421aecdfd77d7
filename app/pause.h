// The two reasons no frame runs: the window does not have the focus, or the
// player paused the game. Both hold the game in the same way; only the
// player's pause shows a sign over the picture. UI thread only.
#pragma once

#include "platform/window.h"

extern bool pausedByPlayer;

// kActivateMessage: the focus came or went.
void setWindowActive(bool active);
// P, the Pause key, a pad's Start: pauses or resumes, and shows it on window.
void togglePause(platform::WindowHandle window);
