// What the player chose, kept between runs in <config>/skyrail/settings.ini:
// lines of "name = value". Written only when the player changes something,
// always whole: a new file renamed over the old one.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kMaxWindowScale = 64;

struct Settings {
    bool fullscreen = false;
    int scale = 0;  // 0: follow the desktop's scale factor
    bool smooth = false;
    int volume = 100;  // percent
    bool muted = false;

    bool operator==(const Settings&) const = default;
};

// Blank lines, comments (# or ;) and [section] lines are skipped, and so are
// names this version does not know. Anything else that is not a known name
// with a good value makes the whole text invalid: false, with one line saying
// where and why, and *settings untouched.
bool parseSettings(std::string_view text, Settings* settings, std::string* error);
std::string formatSettings(const Settings& settings);

// <config>/skyrail/settings.ini
std::string settingsPath();

// A missing file gives the defaults; an unreadable or invalid one gives the
// defaults and one warning line on standard error, and stays as it is.
Settings loadSettings(const std::string& path);
// False, with one warning line, when the file cannot be written; the old
// file then stays whole.
bool saveSettings(const Settings& settings, const std::string& path);
