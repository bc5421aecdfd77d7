/*
 * Remembers the most recent failed load, its path and result code, and writes it as one English
 * line on standard error. noteLoadFailure overwrites any earlier note, and reportLoadFailure
 * prints the note once and then clears it. The line joins the program's short invocation name, the
 * path as a person would find it, a short reason, and the folders looked in when that list is not
 * empty.
 */
#include "assets/load_failure.h"

#include <cerrno>
#include <cstdio>

#include "assets/data_folder.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "platform/media.h"

using namespace platform;

namespace {

struct LoadFailure {
    std::wstring path;
    HResult why = kOk;
};

LoadFailure lastFailure;

}  // namespace

const char* loadFailureReason(HResult why) {
    switch (why) {
        case kFileNotFound:
            return "not found";
        case kAccessDenied:
            return "not readable";
        case kNotAFile:
            return "not a regular file";
        case kFileTooLarge:
            return "too large";
        case kEndOfFile:
            return "truncated";
        case kNotAPicture:
            return "not a PNG";
        case kBadPicture:
            return "damaged PNG, or too large a picture";
        case kUnsupportedStream:
            return "not an MP3";
        case kStreamTooLong:
            return "too long (over an hour)";
        case kOutOfMemory:
            return "out of memory";
        // Every code without its own case gets this generic reason.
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
    // Clearing the note keeps a second report from printing the same failure again.
    lastFailure = {};
}
