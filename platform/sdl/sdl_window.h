// The SDL backend's own part of its windows, beside the window table every
// backend shares (platform/common/window_table.h).
#pragma once

#include <SDL.h>

#include <atomic>
#include <string>

#include "platform/common/window_table.h"
#include "platform/frame_fit.h"

namespace platform {

class WindowRenderTarget;

// The SDL backend's part of a window.
struct BackendWindow {
    SDL_Window* sdlWindow = nullptr;
    WindowRenderTarget* renderTarget = nullptr;  // the target presenting into this window, if any

    // How frames are shown (platform/display.h).
    FrameScaling scaling = FrameScaling::Sharp;
    bool pausedSign = false;
};

// SDL event types of our own, registered when the window system opens.
extern std::atomic<std::uint32_t> wakeEventType;    // "look at the paint flags again"
extern std::atomic<std::uint32_t> postedEventType;  // a PostWindowMessage: code = message

WindowHandle windowFromSdlId(std::uint32_t sdlWindowId);

// True when the environment variable is set and not empty.
bool environmentHas(const char* name);

// True once for each SIGINT or SIGTERM not yet answered (see watchCloseSignals).
bool takeCloseSignal();
// Set while a message box waits for its OK; a close signal then ends the program.
extern std::atomic<bool> messageBoxShowing;

// The UI thread's side of SDL events: a message to dispatch, or false when the
// event was handled here (paint requests, device loss) or means nothing to us.
bool translateEvent(const SDL_Event& event, Message* message);

}  // namespace platform
