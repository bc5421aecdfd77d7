// How the main window shows the game: its whole scale, fullscreen, and sharp
// or smooth scaling. The game's frame stays 600 x 720 whatever is chosen.
// UI thread only.
#pragma once

#include "platform/frame_fit.h"
#include "platform/window.h"

struct DisplayMode {
    int scale = 0;               // the window's whole scale; 0 for the desktop's own scale factor
    bool scaleRequired = false;  // given on the command line: refused rather than shrunk
    bool fullscreen = false;
    bool smooth = false;
};

// What this run shows: the remembered settings, then the command line, before
// the window is made.
extern DisplayMode displayMode;
// Set when the window was not made because the requested scale does not fit:
// a mistake on the command line, not a failure of the program.
extern bool requestedScaleRefused;

// --scale's value: a whole number from 1 to kMaxWindowScale, digits only.
bool parseWindowScale(const char* text, int* scale);
// The options given on the command line replace what displayMode says (the
// remembered settings) for this run.
void overrideDisplayMode(const DisplayMode& options);

// The window scale to use: mode's (0: the desktop's scale factor), no larger
// than largest. 0 when mode requires a scale larger than largest.
int chooseWindowScale(const DisplayMode& mode, int desktopScale, int largest);

// The largest whole scale at which the window fits the work area (at least 1).
int largestWindowScale();

// Puts displayMode's fullscreen and scaling on the freshly made window.
void applyDisplayMode(platform::WindowHandle window);

// Alt+Enter, F11: desktop fullscreen on or off.
void toggleFullscreen(platform::WindowHandle window);
// F10: sharp whole-factor or smooth aspect-correct scaling.
void toggleSmoothScaling(platform::WindowHandle window);
