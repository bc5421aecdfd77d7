#include "app/startup.h"

#include "app/display_mode.h"
#include "app/frame_pacing.h"
#include "app/graphics.h"
#include "app/main_window.h"
#include "assets/asset_loader.h"
#include "assets/sound_bank.h"
#include "game/game_state.h"
#include "platform/com.h"

using namespace platform;

bool startUp(InstanceHandle instance, int showCommand) {
    // The component runtime first: every factory below is made inside it.
    if (failed(CoInitialize(nullptr))) return false;
    if (failed(CreateGraphicsFactory(FactoryType::MultiThreaded, &d2dFactory))) return false;
    if (failed(CreateTextFactory(TextFactoryType::Shared, &dwriteFactory))) return false;
    if (failed(createWicFactory())) return false;
    // Left unchecked on purpose: the runtime is already up for this thread, so
    // the bank's own share can only add a count that soundShutdown gives back.
    soundInit();
    // The lock exists before anything could paint or fire a timer.
    InitializeCriticalSection(&frameLock);
    // A failure has already shown its message box.
    if (!loadAssets()) return false;
    resetGame();
    // The text formats and the glow stroke, before the first paint draws with them.
    if (failed(createTextResources())) return false;
    mainWindow = createMainWindow(instance);
    if (mainWindow == nullptr) return false;
    // Showing asks for a paint and the update delivers it now, so the first
    // frame is drawn before the frame timer exists.
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    // The frame timer: due at once, then every 33 ms.
    timerQueue = CreateTimerQueue();
    if (timerQueue == nullptr || !CreateTimerQueueTimer(&frameTimer, timerQueue, onFrameTimer,
                                                        nullptr, 0, kFramePeriod, kTimerDefaults)) {
        return false;
    }
    // From now on ticks are measured against the end of start-up; a tick that
    // came before this (lastTick still 0) has already asked for a frame.
    lastTick = timeGetTime();
    return true;
}

int runMessageLoop() {
    Message message{};
    int result;
    while ((result = GetNextMessage(&message)) > 0) DispatchWindowMessage(&message);
    // A broken message loop is a failure, not a normal close.
    return result < 0 ? 1 : static_cast<int>(message.wParam);
}

// The reverse of start-up: each thing goes after everything made from it.
// Results are not checked: the process is ending and nothing is left to retry.
void tearDown(InstanceHandle instance) {
    // Waits for a tick still running, so nothing invalidates the window or
    // takes the frame lock after this.
    DeleteTimerQueueEx(timerQueue, kWaitForCallbacks);
    timerQueue = nullptr;
    frameTimer = nullptr;
    DeleteCriticalSection(&frameLock);
    discardDeviceResources();
    // The decoded pictures; the device resources made from them are gone.
    if (backgroundImage != nullptr) backgroundImage->Release();
    if (shipImage != nullptr) shipImage->Release();
    releaseTextResources();
    // The window is destroyed by now, so the class is free to go.
    UnregisterWindowClass(kWindowClassName, instance);
    // Every sound, then the bank's share of the runtime.
    soundShutdown();
    releaseWicFactory();
    dwriteFactory->Release();
    dwriteFactory = nullptr;
    d2dFactory->Release();
    d2dFactory = nullptr;
    // Balances the first CoInitialize of start-up.
    CoUninitialize();
}

int winMain(InstanceHandle instance, int showCommand) {
    // A failed start-up releases nothing: the process ends here. A scale the
    // desktop cannot hold is a mistake on the command line.
    if (!startUp(instance, showCommand)) return requestedScaleRefused ? 2 : 1;
    const int exitCode = runMessageLoop();
    tearDown(instance);
    return exitCode;
}
