/*
 * Finds the user's pictures folder as the XDG user-dirs file names it: userConfigFolder picks the
 * config folder, userPicturesFolder reads user-dirs.dirs there, and picturesFolderFromUserDirs
 * takes the last usable XDG_PICTURES_DIR line, expanding $HOME; without one the folder is Pictures
 * under HOME.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeFolder() {
    return environment("HOME");
}

std::string_view trimmed(std::string_view text) {
    // Carriage returns are trimmed too, so lines ending in CR LF still match.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The value between double quotes, with its backslash escapes undone; "" when
// it is not a complete quoted string.
std::string unquoted(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return "";
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash takes the next character literally, as "a\"b" gives a"b; one just before the
        // closing quote is kept.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

}  // namespace

std::string picturesFolderFromUserDirs(std::string_view text, std::string_view home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR";
    std::string found;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.substr(0, kKey.size()) != kKey) continue;
        const std::string_view rest = trimmed(line.substr(kKey.size()));
        if (rest.empty() || rest.front() != '=') continue;
        const std::string value = unquoted(trimmed(rest.substr(1)));
        // As for the shell that reads the file, the last assignment counts.
        if (value.rfind("$HOME/", 0) == 0 && !home.empty()) {
            // substr(5) keeps the slash: $HOME/Pics with home /home/u gives /home/u/Pics.
            found = std::string(home) + value.substr(5);
        } else if (value == "$HOME" && !home.empty()) {
            found = home;
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    // Relative values, and $HOME forms with no home known, change nothing, so an earlier value
    // stands.
    return found;
}

std::string userConfigFolder() {
    const std::string configHome = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config.
    if (!configHome.empty() && configHome.front() == '/') return configHome;
    return homeFolder() + "/.config";
}

std::string userPicturesFolder() {
    const std::string home = homeFolder();
    std::ifstream file(userConfigFolder() + "/user-dirs.dirs");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const std::string named = picturesFolderFromUserDirs(text, home);
    return named.empty() ? home + "/Pictures" : named;
}

}  // namespace platform
