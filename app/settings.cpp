/*
 * Reads and writes the settings file as name = value lines. loadSettings checks the file's kind,
 * size and bytes before parseSettings fills a copy of the defaults, and any problem gives the
 * defaults with a warning. saveSettings writes the whole record to a new temporary file, syncs it
 * and renames it over the old one.
 */
#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/user_folders.h"

using namespace platform;

namespace {

// Far more than any settings file; a larger one is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Strips spaces, tabs and carriage returns from both ends, so CRLF files parse, and an all-blank
// line becomes empty.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Only these exact lowercase words and digits count; True or 2, for example, is a bad value.
bool parseSwitch(std::string_view value, bool* out) {
    if (value == "1" || value == "true" || value == "yes" || value == "on") {
        *out = true;
        return true;
    }
    if (value == "0" || value == "false" || value == "no" || value == "off") {
        *out = false;
        return true;
    }
    return false;
}

bool parseNumber(std::string_view value, int low, int high, int* out) {
    // At most three digits keeps the number below 1000, so it cannot overflow; signs, spaces and
    // an empty value are refused. Example: "064" gives 64.
    if (value.empty() || value.size() > 3) return false;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < low || number > high) return false;
    *out = number;
    return true;
}

// True when the name is known and its value good; unknown names are skipped.
bool takeSetting(std::string_view name, std::string_view value, Settings* settings,
                 std::string* why) {
    bool good;
    if (name == "fullscreen") {
        good = parseSwitch(value, &settings->fullscreen);
    } else if (name == "smooth") {
        good = parseSwitch(value, &settings->smooth);
    } else if (name == "muted") {
        good = parseSwitch(value, &settings->muted);
    } else if (name == "scale") {
        // auto is stored as 0, the value that follows the desktop's scale.
        good = value == "auto" ? (settings->scale = 0, true)
                               : parseNumber(value, 1, kMaxWindowScale, &settings->scale);
    } else if (name == "volume") {
        good = parseNumber(value, 0, 100, &settings->volume);
    } else {
        return true;
    }
    // The value is cut to 40 characters so that a long line cannot flood the message.
    if (!good) *why = std::string(name) + " cannot be \"" + std::string(value.substr(0, 40)) + "\"";
    return good;
}

void warn(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "settings: %s: %s\n", path.c_str(), why.c_str());
    std::fflush(stderr);
}

}  // namespace

bool parseSettings(std::string_view text, Settings* settings, std::string* error) {
    // Works on a copy so that a bad line partway through leaves *settings as it was.
    Settings parsed = *settings;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        // Only whole [section] lines are skipped, and their names have no effect, so a setting
        // counts the same in any section.
        if (line.front() == '[' && line.back() == ']') continue;
        const auto equals = line.find('=');
        std::string why;
        if (equals == std::string_view::npos) {
            why = "not a \"name = value\" line";
        } else if (takeSetting(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)),
                               &parsed, &why)) {
            continue;
        }
        *error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    }
    *settings = parsed;
    return true;
}

std::string formatSettings(const Settings& settings) {
    // Every field is written each time, booleans as 0 or 1 and scale 0 as auto, so parseSettings
    // reads back the same values.
    std::string text = "# Skyrail's settings, written when they change in the game.\n";
    text += "fullscreen = " + std::to_string(settings.fullscreen ? 1 : 0) + "\n";
    text +=
        "scale = " + (settings.scale == 0 ? std::string("auto") : std::to_string(settings.scale)) +
        "\n";
    text += "smooth = " + std::to_string(settings.smooth ? 1 : 0) + "\n";
    text += "volume = " + std::to_string(settings.volume) + "\n";
    text += "muted = " + std::to_string(settings.muted ? 1 : 0) + "\n";
    return text;
}

std::string settingsPath() {
    return userConfigFolder() + "/skyrail/settings.ini";
}

Settings loadSettings(const std::string& path) {
    Settings settings;
    std::error_code missing;
    // Missing with no error means the defaults without a warning; an error from exists falls
    // through to the regular-file check.
    if (!std::filesystem::exists(path, missing) && !missing) return settings;
    if (!std::filesystem::is_regular_file(path, missing)) {
        warn(path, "not a file; playing with the default settings");
        return settings;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) text.assign(std::istreambuf_iterator<char>(file), {});
    if (!file.is_open() || file.bad()) {
        warn(path, "cannot be read; playing with the default settings");
        return settings;
    }
    std::string error;
    if (text.size() > kMaxFileBytes) {
        error = "larger than a settings file can be";
    } else if (text.find('\0') != std::string::npos) {
        error = "not a text file";
    } else if (parseSettings(text, &settings, &error)) {
        return settings;
    }
    warn(path, error + "; playing with the default settings");
    return Settings{};
}

bool saveSettings(const Settings& settings, const std::string& path) {
    const std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        warn(path, "not saved: " + error.message());
        return false;
    }
    // A file of our own next to the old one, so the rename never crosses file systems.
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the six X's with a unique name and creates the file exclusively, so two
    // saves never share it.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        warn(path, std::string("not saved: ") + std::strerror(errno));
        return false;
    }
    const std::string text = formatSettings(settings);
    // mkstemp creates the file readable by its owner only; 0644 gives it the usual mode before it
    // becomes the settings file.
    bool written = ::fchmod(fd, 0644) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried, and any other failed or zero-length write
        // stops the loop as a failure.
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // On disk before the rename makes it the settings file.
    written = written && ::fsync(fd) == 0;
    // Kept before close can overwrite errno, so the message names the write or sync failure.
    const int writeError = errno;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // A failed rename reports its own errno; otherwise the saved write error is used.
        const int why = written ? errno : writeError;
        ::unlink(temporary.c_str());
        warn(path, std::string("not saved: ") + std::strerror(why));
        return false;
    }
    return true;
}
