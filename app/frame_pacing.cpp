#include "app/frame_pacing.h"

#include <cstdio>

#include "app/graphics.h"
#include "app/main_window.h"
#include "app/pause.h"
#include "app/run_recorder.h"
#include "app/run_replay.h"
#include "game/edition.h"
#include "game/game_state.h"
#include "gfx/draw_resources.h"
#include "platform/display.h"

using namespace platform;

TimerQueueHandle timerQueue = nullptr;
TimerHandle frameTimer = nullptr;
std::atomic<std::uint32_t> lastTick{0};
CriticalSection frameLock;

bool takeFrameTick(std::uint32_t now) {
    // Unsigned subtraction: a wrap of the millisecond count still gives the small true gap.
    const std::uint32_t elapsed = now - lastTick.exchange(now);
    return elapsed >= kMinTickGap && paused == 0;
}

void onFrameTimer(void*, bool) {
    if (takeFrameTick(timeGetTime())) InvalidateRect(mainWindow, nullptr, false);
}

void renderFrame(WindowHandle window) {
    PaintStruct paint;
    BeginPaint(window, &paint);
    // The player's pause runs no frame, not even for a repaint: the last one is shown again.
    if (pausedByPlayer) {
        RepaintLastFrame(window);
        EndPaint(window, &paint);
        return;
    }
    EnterCriticalSection(&frameLock);
    // Without a full set of device resources the paint draws nothing and runs no frame.
    if (succeeded(createDeviceResources(window))) {
        renderTarget->BeginDraw();
        feedReplay();
        RenderTarget* target = runRecorder.beginFrame(renderTarget);
        composeFrame(target);
        runRecorder.endFrame();
        if (runRecorder.failed()) {
            std::fprintf(stderr, "%s: %s\n", kProgramName, runRecorder.takeFailure().c_str());
        }
        // This frame's picture is lost; the repaint asked for here rebuilds the resources.
        if (renderTarget->EndDraw() == kRecreateTarget) {
            discardDeviceResources();
            InvalidateRect(window, nullptr, false);
        }
    }
    LeaveCriticalSection(&frameLock);
    EndPaint(window, &paint);
}
