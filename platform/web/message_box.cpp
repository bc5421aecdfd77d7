// Message boxes in a page: the text goes to standard error, which the page
// shows in its message area and in the browser's console (page/loader.js);
// nothing waits for an OK.
#include <cstdio>
#include <string>

#include "platform/utf8.h"
#include "platform/window.h"

namespace platform {

int ShowMessageBox(WindowHandle, const wchar_t* text, const wchar_t* caption, std::uint32_t) {
    std::fprintf(stderr, "%s: %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    std::fflush(stderr);
    return kOkPressed;
}

// A page gets no signals: it closes with its tab.
void watchCloseSignals() {}

}  // namespace platform
