// The settings file as this run uses it: read once at start, before the
// command line (whose options win for the run only), and written again with
// the one value the player changed whenever they change one. UI thread only.
#pragma once

#include "app/settings.h"

// What the file holds, as far as this run knows.
extern Settings storedSettings;

// Reads the file and puts it into the display mode and the volume.
void useStoredSettings();

// After a key changed the display or the volume: that value goes into the file.
void rememberFullscreen();
void rememberSmoothScaling();
void rememberVolume();
