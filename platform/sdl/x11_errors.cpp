#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <errno.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

// One line, then the end: the program is of no use without its display. The
// status is the one for a failure; no teardown runs, as every further X call
// of SDL's would only fail again.
[[noreturn]] void endWithoutDisplay(const char* reason) {
    std::fprintf(stderr, "%s: the display went away: %s\n", program_invocation_short_name, reason);
    std::fflush(stderr);
    _exit(1);
}

// SDL ends another thread's wait for events by sending an X event to one of
// its windows. When the frame timer or the sound thread wakes the loop just as
// the window closes, the event may go to a window already destroyed: the
// wake-up is not needed any more. The error is read late, often only when SDL
// closes its connections, so this handler has to outlive SDL's. Any other
// error means the window was destroyed under us or the server refused us.
int onXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    char reason[192];
    std::snprintf(reason, sizeof reason, "%s on X request %d", text, error->request_code);
    endWithoutDisplay(reason);
}

// The connection broke: the server ended, or a client killed ours.
int onXConnectionLost(Display*) {
    endWithoutDisplay("the connection to the X server was lost");
}

}  // namespace

void takeOverXErrors() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXConnectionLost);
}

}  // namespace platform
