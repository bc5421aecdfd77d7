/*
 * Opens a separate X connection only to read the Xft.dpi resource, then closes it, so each call
 * costs one connection.
 */
#include "platform/sdl/x11_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>

namespace platform {

float desktopFontDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0.0f;
    float dpi = 0.0f;
    // The resource manager has to be initialised before a database is built.
    XrmInitialize();
    if (const char* resources = XResourceManagerString(display)) {
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        if (database != nullptr &&
            XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True &&
            type != nullptr && std::strcmp(type, "String") == 0 && value.addr != nullptr) {
            // strtof reads the leading number: "192" gives 192.0, and text with no number gives 0.
            dpi = std::strtof(value.addr, nullptr);
        }
        // The value points into the database, so it is parsed before the database is destroyed.
        if (database != nullptr) XrmDestroyDatabase(database);
    }
    XCloseDisplay(display);
    return dpi;
}

}  // namespace platform
