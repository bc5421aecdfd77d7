/*
 * Takes the last drawn frame and creates its folder. It claims a time-stamped name by creating the
 * file exclusively, trying -2, -3 and so on while the name is taken, then writes the PNG beside it
 * and renames it into place. Each failure prints one line on standard error and returns false.
 */
#include "app/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/display.h"
#include "platform/raster/png_writer.h"
#include "platform/user_folders.h"

using namespace platform;

namespace {

// Names tried within one second; the hundredth taken name ends in failure.
constexpr int kMaxAttempts = 100;

void reportFailure(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "screenshot not saved: %s: %s\n", what.c_str(), why.c_str());
    std::fflush(stderr);
}

// Creates the file so that no other picture can take its name; false if the
// name is taken (errno EEXIST) or the file cannot be made.
bool claimName(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::string screenshotName(const std::tm& localTime, int attempt) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &localTime);
    std::string name = std::string("skyrail_") + stamp;
    // Attempt 1 has no suffix, so the first picture of a second gets the plain stamp and attempt 3
    // ends in -3.png.
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".png";
}

bool saveScreenshot(WindowHandle window) {
    return saveScreenshotIn(window, userPicturesFolder() + "/Skyrail");
}

bool saveScreenshotIn(WindowHandle window, const std::string& folder) {
    PixelImage frame;
    if (!CopyLastFrame(window, &frame)) {
        reportFailure("no frame", "nothing has been drawn yet");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        reportFailure(folder, error.message());
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    // Read once, so every attempt shares the same second's stamp.
    localtime_r(&now, &localTime);
    std::string path;
    for (int attempt = 1;; ++attempt) {
        path = folder + "/" + screenshotName(localTime, attempt);
        if (claimName(path)) break;
        if (errno != EEXIST || attempt == kMaxAttempts) {
            reportFailure(path, std::strerror(errno));
            return false;
        }
    }
    // Written beside the claimed name and renamed over it, so that a viewer
    // watching the folder never opens half a picture.
    const std::string partial = path + ".part";
    // Cleared so that a writer failing without setting errno gets the generic message below.
    errno = 0;
    if (!writePng(frame, partial) || std::rename(partial.c_str(), path.c_str()) != 0) {
        const int why = errno;
        std::remove(partial.c_str());
        // The empty claimed file goes too, so a failure does not leave an empty picture.
        std::remove(path.c_str());
        reportFailure(path, why != 0 ? std::strerror(why) : "the PNG could not be written");
        return false;
    }
    std::printf("screenshot saved: %s\n", path.c_str());
    std::fflush(stdout);
    return true;
}
