/*
 * Tests two lookups: the pictures folder read from user-dirs text, and the config folder chosen
 * from the environment.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

TEST(UserFolders, PicturesFolderFromTheUserDirsFile) {
    struct Case {
        const char* name;
        const char* text;
        const char* folder;
    };
    // Only a quoted value that is absolute or starts with $HOME gives a folder, with $HOME
    // replaced by the home argument ("$HOME/Bilder" with "/home/ann" gives "/home/ann/Bilder").
    // Anything else gives an empty string.
    const Case cases[] = {
        {"home-relative, as written by the tool",
         "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"spaces and escapes", "  XDG_PICTURES_DIR = \"$HOME/My \\\"Pics\\\"\"\r\n",
         "/home/ann/My \"Pics\""},
        {"the last assignment counts",
         "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ann/b"},
        {"home itself", "XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/x\"", ""},
        {"relative paths are not folders", "XDG_PICTURES_DIR=\"Pictures\"", ""},
        {"other variables only", "XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
        {"a longer name is another variable", "XDG_PICTURES_DIRS=\"/x\"", ""},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/x", ""},
        {"unterminated quote", "XDG_PICTURES_DIR=\"$HOME/x", ""},
        {"a lone quote", "XDG_PICTURES_DIR=\"", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picturesFolderFromUserDirs(c.text, "/home/ann"), c.folder);
    }
}

TEST(UserFolders, ConfigFolderNeedsAnAbsoluteXdgConfigHome) {
    // setenv with overwrite 1 replaces earlier values, and these changes stay in the process for
    // any later test.
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
    EXPECT_EQ(userConfigFolder(), "/tmp/conf");
    setenv("XDG_CONFIG_HOME", "relative/conf", 1);
    // A relative XDG_CONFIG_HOME is treated like an unset one: the folder falls back to HOME plus
    // "/.config".
    EXPECT_EQ(userConfigFolder(), "/home/ann/.config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userConfigFolder(), "/home/ann/.config");
}

}  // namespace
