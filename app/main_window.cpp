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

WindowHandle mainWindow = nullptr;
std::atomic<std::int32_t> paused{0};

int centredOrigin(int low, int high, int length) {
    return (low + high) / 2 - length / 2;
}

WindowHandle createMainWindow(InstanceHandle instance) {
    WindowClass windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.windowProc = windowProc;
    windowClass.instance = instance;
    windowClass.icon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.cursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.background = GetStockObject(BLACK_BRUSH);
    windowClass.className = kWindowClassName;
    if (RegisterClass(windowClass) == 0) return nullptr;

    // The window shows the frame at a whole scale that fits the work area.
    const int largest = largestWindowScale();
    const int scale = chooseWindowScale(displayMode, GetDesktopScale(), largest);
    if (scale == 0) {
        std::fprintf(stderr, "%s: --scale %d: this desktop holds the window up to --scale %d\n",
                     kProgramName, displayMode.scale, largest);
        requestedScaleRefused = true;
        UnregisterClass(kWindowClassName, instance);
        return nullptr;
    }
    displayMode.scale = scale;

    // The outer size that leaves a client area of the scaled frame inside this window's frame.
    const int width = scale * kClientWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = scale * kClientHeight + 2 * GetSystemMetrics(SM_CYDLGFRAME) +
                       GetSystemMetrics(SM_CYCAPTION);

    // Centred on the work area itself, wherever the taskbar has pushed its edges.
    RectI workArea{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    const int x = centredOrigin(workArea.left, workArea.right, width);
    const int y = centredOrigin(workArea.top, workArea.bottom, height);

    WindowHandle window =
        CreateWindow(0, kWindowClassName, kWindowTitle, WS_SYSMENU | WS_MINIMIZEBOX, x, y, width,
                     height, nullptr, nullptr, instance, nullptr);
    if (window != nullptr) applyDisplayMode(window);
    return window;
}

LResult windowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            // WA_ACTIVE and WA_CLICKACTIVE both resume; the message goes no further.
            setWindowActive((wParam & 0xFFFF) != WA_INACTIVE);
            return 0;
        case WM_PAINT:
            renderFrame(window);
            return 0;
        // During a replay the script holds the game's keys.
        case WM_KEYDOWN:
            if (!onPlayerKeyDown(window, wParam, false) && keyboardPlays(wParam)) onKeyDown(wParam);
            return 0;
        case WM_KEYUP:
            onPlayerKeyUp(wParam);
            if (keyboardPlays(wParam)) onKeyUp(wParam);
            return 0;
        case WM_SYSKEYDOWN:
            if (onPlayerKeyDown(window, wParam, true)) return 0;
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SYSKEYUP:
            onPlayerKeyUp(wParam);
            return DefWindowProc(window, message, wParam, lParam);
        case WM_GRAPH_EVENT:
            onGraphEvent(lParam);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}
