/*
 * Holds volume and mute state; every change sends the effective level out.
 */
#include "app/volume.h"

#include <algorithm>

#include "platform/media.h"

using namespace platform;

int volumePercent = 100;
bool muted = false;

void applyVolume() {
    SetOutputVolume(muted ? 0 : volumePercent);
}

void toggleMute() {
    muted = !muted;
    applyVolume();
}

void changeVolume(int steps) {
    // From 95, one step up gives 105, clamped to 100.
    volumePercent = std::clamp(volumePercent + steps * kVolumeStep, 0, 100);
    muted = false;
    applyVolume();
}
