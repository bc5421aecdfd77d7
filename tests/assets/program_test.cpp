// The program itself, started from prepared folders: any picture or sound it
// cannot load ends it with status 1 after the matching message, before its
// window exists; the message names the file it read, which shows where it
// looked for its data.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <optional>

#include "tests/imaging/scratch_dir.h"
#include "tests/media/silent_mp3.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = SKYRAIL_DATA_DIR;
const std::string kImageMessage = "D2Dデモ: 画像ファイルが開けません";
const std::string kSoundMessage = "D2Dデモ: サウンドファイルが開けません";

struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs program in folder, with SKYRAIL_DATA_DIR set to dataVariable if given
// and unset if not.
Outcome runProgram(const fs::path& program, const fs::path& folder,
                   const std::optional<fs::path>& dataVariable = std::nullopt) {
    const fs::path errors = folder / "errors.txt";
    const std::string variable =
        dataVariable ? "SKYRAIL_DATA_DIR='" + dataVariable->string() + "'" : "-u SKYRAIL_DATA_DIR";
    const std::string command = "cd '" + folder.string() + "' && env " + variable +
                                " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                "SKYRAIL_NO_MESSAGE_BOX=1 timeout 60 '" +
                                program.string() + "' 2> '" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBytes(errors)};
}

// Standard error names the file and says why in English, beside the message
// box's own words; a FIFO or an hours-long sound must neither hang nor crash it.
TEST(ProgramAssets, AnAssetItCannotLoadEndsItWithStatusOne) {
    const std::string background = readBytes(kData / "images/back01.png");
    enum class Spoil { Write, Remove, Fifo, Folder };
    const struct {
        const char* name;
        const char* file;  // null: an empty folder
        Spoil spoil;
        std::string bytes;
        bool picture;        // the picture message, else the sound message
        const char* reason;  // the English line's end
    } cases[] = {
        {"no data at all", nullptr, Spoil::Remove, "", true, "images/back01.png: not found"},
        {"background cut short", "images/back01.png", Spoil::Write,
         background.substr(0, background.size() / 2), true, "images/back01.png: truncated"},
        {"ship picture is a sound", "images/jiki1.png", Spoil::Write,
         readBytes(kData / "sound/SHOT.mp3"), true, "images/jiki1.png: not a PNG"},
        {"ship picture is a folder", "images/jiki1.png", Spoil::Folder, "", true,
         "images/jiki1.png: not a regular file"},
        {"no lock-on sound", "sound/Loc2.mp3", Spoil::Remove, "", false,
         "sound/Loc2.mp3: not found"},
        {"lock-on sound is garbage", "sound/Loc2.mp3", Spoil::Write, std::string(5000, '\x33'),
         false, "sound/Loc2.mp3: not an MP3"},
        {"music is a FIFO", "sound/bgm02.mp3", Spoil::Fifo, "", false,
         "sound/bgm02.mp3: not a regular file"},
        {"hit sound plays for seven hours", "sound/bom2.mp3", Spoil::Write, silentMp3(7 * 3600),
         false, "sound/bom2.mp3: too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        if (c.file != nullptr) {
            fs::copy(kData, dir.path(), fs::copy_options::recursive);
            const fs::path file = dir / c.file;
            if (c.spoil == Spoil::Write) {
                dir.write(c.file, c.bytes);
            } else {
                fs::remove(file);
            }
            if (c.spoil == Spoil::Fifo) {
                ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
            }
            if (c.spoil == Spoil::Folder) fs::create_directory(file);
        }
        // An empty folder is named by the variable, so the program does not go
        // on to the build tree's data.
        const Outcome outcome = runProgram(SKYRAIL_PROGRAM, dir.path(), dir.path());
        EXPECT_EQ(outcome.status, 1);
        const std::string& shown = c.picture ? kImageMessage : kSoundMessage;
        const std::string& notShown = c.picture ? kSoundMessage : kImageMessage;
        EXPECT_NE(outcome.errors.find(shown), std::string::npos) << outcome.errors;
        EXPECT_EQ(outcome.errors.find(notShown), std::string::npos);
        EXPECT_NE(outcome.errors.find("skyrail: cannot load " + (dir / c.reason).string()),
                  std::string::npos)
            << outcome.errors;
    }
}

// A copy of the program in an install laid out as packages lay it out, and
// two other data folders. Each holds a full copy of the data with its own
// broken file, so the error shows which folder the program read.
class DataLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "usr/bin");
        fs::copy_file(SKYRAIL_PROGRAM, program);
        for (const char* folder : {"usr/share/skyrail", "current", "named"}) {
            fs::create_directories(root / folder);
            fs::copy(kData / "images", root / folder / "images", fs::copy_options::recursive);
            fs::copy(kData / "sound", root / folder / "sound", fs::copy_options::recursive);
        }
        root.write("usr/share/skyrail/images/jiki1.png", "installed copy, broken");
        root.write("current/sound/SHOT.mp3", "current copy, broken");
        root.write("named/sound/bgm02.mp3", "named copy, broken");
        fs::create_directories(root / "empty");
    }
    ScratchDir root;
    const fs::path program = root / "usr/bin/skyrail";
};

TEST_F(DataLookupTest, ReadsTheFirstFolderInOrderAndNamesWhereItLooked) {
    const fs::path installed = root / "usr/share/skyrail";
    const struct {
        const char* name;
        const char* folder;
        bool setVariable;
        std::string brokenFile;
        std::string lookedIn;
    } cases[] = {
        {"the variable first", "current", true, (root / "named/sound/bgm02.mp3").string(),
         (root / "named").string()},
        {"then the current directory", "current", false, (root / "current/sound/SHOT.mp3").string(),
         (root / "current").string()},
        {"then the install, found from the program", "empty", false,
         (installed / "images/jiki1.png").string(),
         (root / "empty").string() + ", " + installed.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = runProgram(
            program, root / c.folder, c.setVariable ? std::optional(root / "named") : std::nullopt);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find("skyrail: cannot load " + c.brokenFile), std::string::npos)
            << outcome.errors;
        EXPECT_NE(outcome.errors.find("(data folders looked in: " + c.lookedIn + ")"),
                  std::string::npos)
            << outcome.errors;
    }
}

TEST_F(DataLookupTest, AMovedInstallStillFindsItsData) {
    fs::rename(root / "usr", root / "moved");
    const Outcome outcome = runProgram(root / "moved/bin/skyrail", root / "empty");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find((root / "moved/share/skyrail/images/jiki1.png").string()),
              std::string::npos)
        << outcome.errors;
}

}  // namespace
