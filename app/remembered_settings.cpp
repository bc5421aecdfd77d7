/*
 * Copies the settings file into the display mode and volume globals at start, and after any single
 * change writes the whole stored record back, so values left untouched keep what the file held.
 */
#include "app/remembered_settings.h"

#include "app/display_mode.h"
#include "app/volume.h"

Settings storedSettings;

void useStoredSettings() {
    storedSettings = loadSettings(settingsPath());
    displayMode.scale = storedSettings.scale;
    displayMode.fullscreen = storedSettings.fullscreen;
    displayMode.smooth = storedSettings.smooth;
    volumePercent = storedSettings.volume;
    muted = storedSettings.muted;
    // Runs only after both volume globals hold the loaded values.
    applyVolume();
}

void rememberFullscreen() {
    storedSettings.fullscreen = displayMode.fullscreen;
    saveSettings(storedSettings, settingsPath());
}

void rememberSmoothScaling() {
    storedSettings.smooth = displayMode.smooth;
    saveSettings(storedSettings, settingsPath());
}

void rememberVolume() {
    storedSettings.volume = volumePercent;
    storedSettings.muted = muted;
    saveSettings(storedSettings, settingsPath());
}
