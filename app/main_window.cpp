/*
 * Makes the one main window at a whole scale of the 600 x 720 frame, centred on the work area, and
 * routes its messages. createMainWindow registers the class, picks the scale through
 * chooseWindowScale, sizes and places the window, then applies the display mode. windowProc sends
 * paints to renderFrame and focus changes to the pause state. Key presses go first to the player's
 * keys and only then to the game's key tables.
 */
#include "app/main_window.h"

#include <cstdio>

#include "app/display_mode.h"
#include "app/frame_pacing.h"
#include "app/input.h"
#include "app/pause.h"
#include "app/player_keys.h"
#include "app/run_replay.h"
#include "assets/sound_bank.h"
#include "game/edition.h"
#include "platform/display.h"

using namespace platform;

WindowHandle mainWindow = nullptr;
std::atomic<std::int32_t> paused{0};

int centredOrigin(int low, int high, int length) {
    // Integer division on each part: low 0, high 1080 and length 800 give 540 - 400 = 140. A
    // window longer than the range starts before low.
    return (low + high) / 2 - length / 2;
}

WindowHandle createMainWindow(InstanceHandle instance) {
    WindowClass windowClass{};
    windowClass.style = kRedrawOnWidth | kRedrawOnHeight;
    windowClass.windowProc = windowProc;
    windowClass.instance = instance;
    windowClass.icon = LoadStockIcon(nullptr, kApplicationIcon);
    windowClass.cursor = LoadStockCursor(nullptr, kArrowCursor);
    windowClass.background = GetStockObject(kBlackBrush);
    windowClass.className = kWindowClassName;
    if (RegisterWindowClass(windowClass) == 0) return nullptr;

    // The window shows the frame at a whole scale that fits the work area.
    const int largest = largestWindowScale();
    const int scale = chooseWindowScale(displayMode, GetDesktopScale(), largest);
    // Only a scale given on the command line is refused. The class is unregistered so nothing is
    // left behind, and requestedScaleRefused marks it as a usage mistake rather than a failure.
    if (scale == 0) {
        std::fprintf(stderr, "%s: --scale %d: this desktop holds the window up to --scale %d\n",
                     kProgramName, displayMode.scale, largest);
        requestedScaleRefused = true;
        UnregisterWindowClass(kWindowClassName, instance);
        return nullptr;
    }
    // Replaces 0 (the desktop's factor) or a shrunk remembered scale, so displayMode holds the
    // scale the window is made at.
    displayMode.scale = scale;

    // The outer size that leaves a client area of the scaled frame inside this window's frame.
    const int width = scale * kClientWidth + 2 * GetSystemMetrics(kDialogFrameWidth);
    const int height = scale * kClientHeight + 2 * GetSystemMetrics(kDialogFrameHeight) +
                       GetSystemMetrics(kCaptionHeight);

    // Centred on the work area itself, wherever the taskbar has pushed its edges.
    RectI workArea{};
    GetWorkArea(&workArea);
    const int x = centredOrigin(workArea.left, workArea.right, width);
    const int y = centredOrigin(workArea.top, workArea.bottom, height);

    WindowHandle window = OpenWindow(0, kWindowClassName, kWindowTitle, kSystemMenu | kMinimizeBox,
                                     x, y, width, height, nullptr, nullptr, instance, nullptr);
    if (window != nullptr) applyDisplayMode(window);
    return window;
}

LResult windowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
        case kDestroyMessage:
            PostQuitMessage(0);
            return 0;
        case kActivateMessage:
            // kActive and kClickActive both resume; the message goes no further.
            setWindowActive((wParam & 0xFFFF) != kInactive);
            return 0;
        case kPaintMessage:
            renderFrame(window);
            return 0;
        // During a replay the script holds the game's keys.
        case kKeyDownMessage:
            // A key the player's handlers take never reaches the game; for the rest keyboardPlays
            // decides, so a replay can keep the keyboard out of the game's tables.
            if (!onPlayerKeyDown(window, wParam, false) && keyboardPlays(wParam)) onKeyDown(wParam);
            return 0;
        case kKeyUpMessage:
            // Key-ups go to the player's keys every time, so a switch key never stays marked as
            // held.
            onPlayerKeyUp(wParam);
            if (keyboardPlays(wParam)) onKeyUp(wParam);
            return 0;
        case kSysKeyDownMessage:
            // Alt combinations the player's keys do not take, such as Alt+F4, go on to the default
            // handling.
            if (onPlayerKeyDown(window, wParam, true)) return 0;
            return DefaultWindowProc(window, message, wParam, lParam);
        case kSysKeyUpMessage:
            onPlayerKeyUp(wParam);
            return DefaultWindowProc(window, message, wParam, lParam);
        case kGraphEventMessage:
            onGraphEvent(lParam);
            return 0;
        default:
            return DefaultWindowProc(window, message, wParam, lParam);
    }
}
