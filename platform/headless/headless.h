// The headless backend: windows, messages, drawing and sound with no display
// and no sound device, for the tests and the tools. Beside the platform
// interface it lets its users do what the person and the system would (keys,
// focus, close requests, a lost device, a sound reaching its end) and see
// what the program showed and played.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render.h"
#include "platform/window.h"

namespace platform::headless {

// Input as the window system delivers it, queued for the window's thread: a
// key going down or up, the window gaining or losing the focus, the close
// button. Each returns false for a window that does not exist.
bool sendKey(WindowHandle window, std::uint32_t virtualKey, bool down);
bool sendFocus(WindowHandle window, bool focused);
bool sendClose(WindowHandle window);

// The next queued message, in the order GetNextMessage would return it,
// waiting up to timeout; false when none came. Any thread.
bool waitForMessage(Message* message, std::chrono::milliseconds timeout);

// Where a window was placed (its outer rectangle), and whether it is shown.
RectI windowRect(WindowHandle window);
bool isShown(WindowHandle window);

// The last frame a window's render target presented; empty before the first.
PixelImage presentedFrame(WindowHandle window);
// The window's render target reports a lost device at its next EndDraw.
void loseDevice(WindowHandle window);

// Every message box shown so far, in order.
struct ShownMessageBox {
    std::wstring caption;
    std::wstring text;
};
std::vector<ShownMessageBox> messageBoxes();
void clearMessageBoxes();

// What the sound graphs were asked to do. A graph renders any name without
// reading a file and plays in silence; each Run is written down with the
// name it rendered and the time (timeGetTime) it started.
struct PlayedSound {
    std::wstring name;
    std::uint32_t time;
};
std::vector<PlayedSound> playedSounds();
void clearPlayedSounds();
// Runs go to this listener instead of the list while it is set (a tool that
// plays for hours keeps no list); it is called on the thread that called Run.
void setPlayListener(std::function<void(std::wstring_view name)> listener);
// The graphs that rendered name reach the end of their stream: the event
// queue and the notify window hear of it as they would from a real stream.
void finishSound(std::wstring_view name);

}  // namespace platform::headless
