/*
 * Tests reading, checking, loading and saving the settings file. parseSettings takes the whole
 * text or nothing and names the offending line. loadSettings falls back to the defaults, with one
 * warning line on standard error for anything but a missing file. saveSettings creates the
 * folders, leaves only settings.ini behind, and keeps the old file whole when it fails. Each
 * folder test works in its own temporary folder.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, ParsesWhatAPlayerOrAnOlderVersionWrote) {
    struct Case {
        const char* name;
        const char* text;
        Settings expected;
    };
    // The fields run fullscreen, scale, smooth, volume, muted, and the defaults are scale 0 and
    // volume 100. "yes" and "on" count as true, unknown names are skipped, and a later line
    // overrides an earlier one. So "scale=auto" after "scale=2" gives back the default 0.
    const Case cases[] = {
        {"empty", "", Settings{}},
        {"all five",
         "fullscreen=1\nscale=3\nsmooth=1\nvolume=40\nmuted=1\n",
         {true, 3, true, 40, true}},
        {"spaces, CRLF, comments, a section",
         "; mine\r\n[skyrail]\r\n  fullscreen = yes \r\n# volume=1\r\nvolume= 0\r\n",
         {true, 0, false, 0, false}},
        {"names of a later version are skipped",
         "shader=crt\nmuted=on",
         {false, 0, false, 100, true}},
        {"scale auto", "scale=2\nscale=auto", Settings{}},
        {"no newline at the end", "volume=100", Settings{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        std::string error;
        EXPECT_TRUE(parseSettings(c.text, &settings, &error)) << error;
        EXPECT_EQ(settings, c.expected);
    }
}

TEST(SettingsFile, RefusesAnythingElseWholeAndSaysWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Volume must be 0 to 100 with no leading zeros and no empty value. Scale must be 1 to 64 or
    // auto, so a written 0 is refused even though 0 is the auto default. Line numbers count blank
    // lines, and an unclosed section header is just a bad line.
    const Case cases[] = {
        {"volume=50\nfullscreen", "line 2: not a \"name = value\" line"},
        {"volume=101", "line 1: volume cannot be \"101\""},
        {"volume=-1", "line 1: volume cannot be \"-1\""},
        {"volume=", "line 1: volume cannot be \"\""},
        {"volume=0050", "line 1: volume cannot be \"0050\""},
        {"scale=0", "line 1: scale cannot be \"0\""},
        {"scale=65", "line 1: scale cannot be \"65\""},
        {"scale=2x", "line 1: scale cannot be \"2x\""},
        {"muted=2", "line 1: muted cannot be \"2\""},
        {"\n\nsmooth=maybe", "line 3: smooth cannot be \"maybe\""},
        {"[unclosed\nvolume=1", "line 1: not a \"name = value\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        // 77 is no default and no accepted value here, so it would show any field applied before
        // the refusal.
        settings.volume = 77;
        std::string error;
        EXPECT_FALSE(parseSettings(c.text, &settings, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(settings.volume, 77);  // nothing taken from a refused text
    }
}

class SettingsFolder : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's folders, and remove_all clears what an earlier run left.
        folder = fs::temp_directory_path() /
                 ("skyrail-settings-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = (folder / "skyrail" / "settings.ini").string();
    }
    void TearDown() override {
        // Full owner rights on the top folder are restored so remove_all can enter it whatever the
        // test changed.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& file, const std::string& text) {
        // The temporary stream is flushed and closed at the end of the statement.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path folder;
    std::string path;
};

TEST_F(SettingsFolder, SavedSettingsComeBackAndLeaveNoOtherFile) {
    const Settings chosen = {true, 2, true, 30, true};
    ASSERT_TRUE(saveSettings(chosen, path));  // makes the folders
    EXPECT_EQ(loadSettings(path), chosen);
    const Settings changed = {false, 0, false, 100, false};
    ASSERT_TRUE(saveSettings(changed, path));
    EXPECT_EQ(loadSettings(path), changed);
    int files = 0;
    // A single entry shows the save leaves no temporary file beside settings.ini.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "skyrail")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFolder, MissingCorruptAndUnreadableFilesGiveTheDefaults) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSettings(path), Settings{});
    // A missing file is the first-run case, so it gives the defaults without a warning.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // missing is normal

    fs::create_directories(folder / "skyrail");
    const std::string corrupt = "volume=20\nvolume=loud\n";
    write(path, corrupt);
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSettings(path), Settings{});
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning,
              "settings: " + path +
                  ": line 2: volume cannot be \"loud\"; playing with the default settings\n");
    // A refused file is not overwritten with the defaults.
    EXPECT_EQ(read(path), corrupt);  // left alone

    // The length 12 keeps the NUL byte inside the string, and the NUL makes the file count as not
    // text.
    write(path, std::string("volume=20\n\0\n", 12));
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSettings(path), Settings{});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a text file"), std::string::npos);

    fs::remove(path);
    fs::create_directory(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadSettings(path), Settings{});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a file"), std::string::npos);
}

TEST_F(SettingsFolder, AFailedSaveSaysWhyAndKeepsTheOldFileWhole) {
    ASSERT_TRUE(saveSettings({true, 2, false, 50, false}, path));
    const std::string before = read(path);
    // Root can write into a read-only folder, so the failure below could not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Without write permission no new file can be made in the folder, so the save must fail before
    // it touches settings.ini.
    fs::permissions(folder / "skyrail", fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveSettings({false, 0, true, 10, true}, path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved: Permission denied"),
              std::string::npos);
    fs::permissions(folder / "skyrail", fs::perms::owner_all);
    EXPECT_EQ(read(path), before);
}

TEST_F(SettingsFolder, WhatStandsInTheWayIsReportedAndNothingIsLeftBehind) {
    // A file where the folder should be.
    write(folder.string(), "in the way");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveSettings(Settings{}, path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved: Not a directory"),
              std::string::npos);
    fs::remove(folder);

    // A folder where the file should be: the rename fails, the new file goes.
    fs::create_directories(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveSettings(Settings{}, path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved: Is a directory"),
              std::string::npos);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "skyrail")) ++files;
    // Only the folder named settings.ini is left, so the new file written for the failed rename
    // was removed.
    EXPECT_EQ(files, 1);
}

}  // namespace
