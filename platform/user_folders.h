// The folders where a user's own files go, as the freedesktop base and user
// directory conventions name them (backend: platform/posix).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string userConfigFolder();

// The pictures folder of the user-dirs.dirs file in the config folder, else
// $HOME/Pictures.
std::string userPicturesFolder();

// The pictures folder that a user-dirs.dirs text names ("$HOME/..." or an
// absolute path, shell-quoted), or "" when it names none.
std::string picturesFolderFromUserDirs(std::string_view text, std::string_view home);

}  // namespace platform
