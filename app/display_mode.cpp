/*
 * Holds this run's display mode and turns it into a window scale and window settings. displayMode
 * is filled from the remembered settings, and then overrideDisplayMode lays the command line on
 * top. The scale is chosen before the window exists, and the toggles keep displayMode in step with
 * the window afterwards.
 */
#include "app/display_mode.h"

#include "app/main_window.h"
#include "app/settings.h"
#include "platform/display.h"

using namespace platform;

DisplayMode displayMode;
bool requestedScaleRefused = false;

bool parseWindowScale(const char* text, int* scale) {
    int value = 0;
    if (text == nullptr || *text == '\0') return false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
        value = value * 10 + (*c - '0');
        // Checked after every digit, so a long run of digits is rejected before value can
        // overflow.
        if (value > kMaxWindowScale) return false;
    }
    // Only all-zero text like "0" or "00" fails here; other leading zeros pass, so "03" gives 3.
    if (value < 1) return false;
    *scale = value;
    return true;
}

void overrideDisplayMode(const DisplayMode& options) {
    if (options.scale > 0) {
        displayMode.scale = options.scale;
        displayMode.scaleRequired = true;
    }
    if (options.fullscreen) displayMode.fullscreen = true;
    if (options.smooth) displayMode.smooth = true;
}

int chooseWindowScale(const DisplayMode& mode, int desktopScale, int largest) {
    // With largest 3: a required 4 gives 0 (refused), a remembered 4 gives 3, and scale 0 with a
    // desktop factor of 2 gives 2.
    if (mode.scale > largest) return mode.scaleRequired ? 0 : largest;
    if (mode.scale > 0) return mode.scale;
    if (desktopScale < 1) return 1;
    return desktopScale < largest ? desktopScale : largest;
}

int largestWindowScale() {
    RectI workArea{};
    if (!GetWorkArea(&workArea)) return 1;
    return largestWholeScale({kClientWidth, kClientHeight},
                             {workArea.right - workArea.left, workArea.bottom - workArea.top});
}

void applyDisplayMode(WindowHandle window) {
    SetWindowScaling(window, displayMode.smooth ? FrameScaling::Smooth : FrameScaling::Sharp);
    if (displayMode.fullscreen) SetWindowFullscreen(window, true);
}

void toggleFullscreen(WindowHandle window) {
    // displayMode flips only when the window really switched, so the next toggle still goes the
    // right way.
    if (SetWindowFullscreen(window, !displayMode.fullscreen)) {
        displayMode.fullscreen = !displayMode.fullscreen;
    }
}

void toggleSmoothScaling(WindowHandle window) {
    displayMode.smooth = !displayMode.smooth;
    SetWindowScaling(window, displayMode.smooth ? FrameScaling::Smooth : FrameScaling::Sharp);
}
