/*
 * Combines the two pause reasons into paused, which is 1 while either holds. Each setter changes
 * its own reason and then recomputes paused, so neither can clear the other.
 */
#include "app/pause.h"

#include "app/main_window.h"
#include "platform/display.h"

using namespace platform;

bool pausedByPlayer = false;

namespace {

bool windowInactive = false;

void updatePaused() {
    paused = windowInactive || pausedByPlayer ? 1 : 0;
}

}  // namespace

void setWindowActive(bool active) {
    windowInactive = !active;
    updatePaused();
}

void togglePause(WindowHandle window) {
    pausedByPlayer = !pausedByPlayer;
    updatePaused();
    SetPausedSign(window, pausedByPlayer);
}
