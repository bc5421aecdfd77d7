#include "assets/load_failure.h"

#include <cerrno>
#include <cstdio>

#include "assets/data_folder.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/media.h"

namespace {

struct LoadFailure {
    std::wstring path;
    HResult why = S_OK;
};

LoadFailure lastFailure;

}  // namespace

const char* loadFailureReason(HResult why) {
    switch (why) {
        case E_FILE_NOT_FOUND:
            return "not found";
        case E_ACCESSDENIED:
            return "not readable";
        case E_BAD_FILE_TYPE:
            return "not a regular file";
        case E_FILE_TOO_LARGE:
            return "too large";
        case E_HANDLE_EOF:
            return "truncated";
        case WINCODEC_ERR_COMPONENTNOTFOUND:
            return "not a PNG";
        case WINCODEC_ERR_BADIMAGE:
            return "damaged PNG, or too large a picture";
        case VFW_E_UNSUPPORTED_STREAM:
            return "not an MP3";
        case VFW_E_STREAM_TOO_LONG:
            return "too long (over an hour)";
        case E_OUTOFMEMORY:
            return "out of memory";
        default:
            return "cannot be loaded";
    }
}

std::string loadFailureLine(const wchar_t* path, HResult why) {
    std::string line = std::string(program_invocation_short_name) + ": cannot load " +
                       dataFileShownPath(path) + ": " + loadFailureReason(why);
    const std::string folders = dataFoldersLookedIn();
    if (!folders.empty()) line += " (data folders looked in: " + folders + ")";
    return line;
}

void noteLoadFailure(const wchar_t* path, HResult why) {
    lastFailure = {path, why};
}

void reportLoadFailure() {
    if (lastFailure.path.empty()) return;
    std::fprintf(stderr, "%s\n",
                 loadFailureLine(lastFailure.path.c_str(), lastFailure.why).c_str());
    std::fflush(stderr);
    lastFailure = {};
}
