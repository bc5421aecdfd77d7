/*
 * Handles the player's keys that act around the game: fullscreen, scaling, screenshots, pause and
 * volume. onPlayerKeyDown returns true for a key it takes, and windowProc then keeps that key from
 * the game. held is set on each key-down and cleared by onPlayerKeyUp, so a switch acts once per
 * press while the volume keys follow auto-repeat. Each change is passed to the remembered settings
 * as soon as it is made.
 */
#include "app/player_keys.h"

#include "app/display_mode.h"
#include "app/input.h"
#include "app/pause.h"
#include "app/remembered_settings.h"
#include "app/screenshot.h"
#include "app/volume.h"

using namespace platform;

namespace {

// Switches act once per press; auto-repeat only moves the volume on.
bool held[256];

// True only on the first key-down since the key went up; auto-repeated downs find held already
// set.
bool isFreshPress(std::uintptr_t virtualKey) {
    const bool fresh = !held[virtualKey];
    held[virtualKey] = true;
    return fresh;
}

void switchFullscreen(WindowHandle window) {
    toggleFullscreen(window);
    rememberFullscreen();
}

}  // namespace

bool onPlayerKeyDown(WindowHandle window, std::uintptr_t virtualKey, bool system) {
    if (virtualKey >= 256) return false;
    switch (virtualKey) {
        case kVkReturn:
            // Alt+Enter; a plain Enter is no key of the player's.
            if (!system) return false;
            if (isFreshPress(virtualKey)) switchFullscreen(window);
            return true;
        case kVkF11:
            if (isFreshPress(virtualKey)) switchFullscreen(window);
            return true;
        case kVkF10:
            if (isFreshPress(virtualKey)) {
                toggleSmoothScaling(window);
                rememberSmoothScaling();
            }
            return true;
        case kVkF12:
            if (isFreshPress(virtualKey)) saveScreenshot(window);
            return true;
        default:
            break;
    }
    // With Alt held the other keys are the window system's (Alt+F4).
    if (system) return false;
    switch (virtualKey) {
        case 'P':
        case kVkPause:
            if (isFreshPress(virtualKey)) togglePause(window);
            return true;
        case 'M':
        case kVkVolumeMute:
            if (isFreshPress(virtualKey)) {
                toggleMute();
                rememberVolume();
            }
            return true;
        case kVkOemMinus:
        case kVkSubtract:
        case kVkVolumeDown:
            // No isFreshPress here, so each auto-repeated key-down moves the volume one more step.
            changeVolume(-1);
            rememberVolume();
            return true;
        case kVkOemPlus:
        case kVkAdd:
        case kVkVolumeUp:
            changeVolume(1);
            rememberVolume();
            return true;
        default:
            return false;
    }
}

void onPlayerKeyUp(std::uintptr_t virtualKey) {
    if (virtualKey < 256) held[virtualKey] = false;
}
