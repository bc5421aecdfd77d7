// Which folder the game reads its data from, and what a failed load says
// about where it looked.
#include "assets/data_folder.h"

#include <gtest/gtest.h>

#include "assets/asset_loader.h"
#include "assets/sound_bank.h"
#include "platform/files.h"
#include "tests/imaging/png_fixture.h"
#include "tests/imaging/scratch_dir.h"

using namespace platform;

namespace fs = std::filesystem;

namespace {

// Gives folder what letters say: i images/, s sound/, f an images that is a
// file, which makes no data folder.
void give(const ScratchDir& root, const fs::path& folder, std::string_view what) {
    // The letters are tested one by one, so "is" makes both folders and "fs" makes a sound/ folder
    // beside a plain file called images.
    if (what.find('i') != what.npos) fs::create_directories(root / folder / "images");
    if (what.find('s') != what.npos) fs::create_directories(root / folder / "sound");
    // A one-byte file takes the place of images/, so the folder holds no images folder and, as the
    // "images is a file" case expects, is passed over.
    if (what.find('f') != what.npos) root.write(folder / "images", "x");
}

// Each case builds three candidate folders under its own ScratchDir, then checks both the folder
// chosen and the folders listed in lookedIn, in order.
TEST(DataFolderChoice, TakesTheFirstFolderInOrder) {
    const struct {
        const char* name;
        bool setVariable;
        const char* namedHas;
        const char* currentHas;
        const char* installedHas;
        const char* chosen;  // the current directory is read by relative names: ""
        std::vector<const char*> lookedIn;
    } cases[] = {
        {"the variable wins over a full current directory",
         true,
         "is",
         "is",
         "is",
         "named",
         {"named"}},
        {"the variable is kept even without data", true, "", "is", "is", "named", {"named"}},
        {"the current directory as always", false, "", "is", "is", "", {"current"}},
        {"only pictures here: the installed folder",
         false,
         "",
         "i",
         "is",
         "installed",
         {"current", "installed"}},
        {"only sounds here: the installed folder",
         false,
         "",
         "s",
         "is",
         "installed",
         {"current", "installed"}},
        {"images is a file here: the installed folder",
         false,
         "",
         "fs",
         "is",
         "installed",
         {"current", "installed"}},
        {"nowhere: the current directory, both named",
         false,
         "",
         "",
         "i",
         "",
         {"current", "installed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir root;
        const auto folder = [&](std::string_view which) {
            // An empty name maps to the empty path, which is what chooseDataFolder returns for the
            // current directory. For example, "the current directory as always" expects folder()
            // while lookedIn still lists root/current.
            return which.empty() ? fs::path()
                                 : root / (which == "installed" ? "usr/share/skyrail" : which);
        };
        give(root, "named", c.namedHas);
        give(root, "current", c.currentHas);
        give(root, "usr/share/skyrail", c.installedHas);
        // The string must outlive the call, since only its c_str pointer is passed. Passing
        // nullptr stands for an unset variable.
        const std::string variable = folder("named").string();
        const DataFolderChoice choice = chooseDataFolder(c.setVariable ? variable.c_str() : nullptr,
                                                         folder("current"), folder("installed"));
        // In "only pictures here", current has images/ but no sound/, so the choice is
        // root/usr/share/skyrail and lookedIn is {current, installed}. In "nowhere", the installed
        // folder lacks sound/, so the empty path wins with both folders listed.
        EXPECT_EQ(choice.folder, folder(c.chosen));
        std::vector<fs::path> expected;
        for (const char* which : c.lookedIn) expected.push_back(folder(which));
        EXPECT_EQ(choice.lookedIn, expected);
    }
}

TEST(DataFolderVariable, EmptyIsUnsetAndARelativeFolderIsMadeAbsolute) {
    ScratchDir root;
    // These two writes give current both images/ and sound/, so the empty variable below is shown
    // to fall through to the current directory.
    root.write("current/images/x", "");
    root.write("current/sound/x", "");
    CurrentDirectory here(root.path());
    // An empty variable counts as unset: although the current folder is full, the choice is the
    // empty path, that is, the current directory.
    EXPECT_EQ(chooseDataFolder("", root / "current", root / "installed").folder, fs::path());
    // "mine/../data" collapses to current_path()/data even though neither mine nor data exists,
    // and the installed folder is never consulted.
    const DataFolderChoice relative = chooseDataFolder("mine/../data", root / "current", {});
    EXPECT_EQ(relative.folder, fs::current_path() / "data");
    // A set variable is kept without being checked, so it is the only folder looked in.
    EXPECT_EQ(relative.lookedIn, std::vector<fs::path>{fs::current_path() / "data"});
}

// The files are read from the chosen folder wherever the current directory is,
// and a file that cannot be loaded is named in full beside where the data was
// looked for.
class ChosenDataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This is set before soundInit so that no real audio device is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::vector<std::uint8_t> pixel = {10, 20, 30, 255};
        data.write("images/back01.png", encodePng(1, 1, pixel));
        data.write("images/jiki1.png", encodePng(1, 1, pixel));
        for (const char* name : {"bgm01", "bgm02", "bgm03", "bom2", "SHOT", "Loc2"}) {
            data.copy(fs::path(SKYRAIL_MEDIA_FIXTURES) / "tone_440.mp3",
                      std::string("sound/") + name + ".mp3");
        }
        ASSERT_EQ(CreateImagingFactory(&wicFactory), kOk);
        soundInit();
        useDataFolder({data.path(), {elsewhere.path(), data.path()}});
    }
    void TearDown() override {
        // Clearing the folder keeps later tests, such as DataFilePath, from inheriting this one's
        // data folder.
        useDataFolder({});
        soundShutdown();
        for (ImageFrame** image : {&backgroundImage, &shipImage}) {
            if (*image != nullptr) (*image)->Release();
            *image = nullptr;
        }
        wicFactory->Release();
        unsetenv("SDL_AUDIODRIVER");
    }

    ScratchDir data;
    ScratchDir elsewhere;
    // Members are built in declaration order, so elsewhere exists before here points the current
    // directory at it, and here is destroyed before either folder.
    CurrentDirectory here{elsewhere.path()};
};

TEST_F(ChosenDataFolderTest, EverythingLoadsFromTheChosenFolder) {
    // The current directory is the empty elsewhere folder, so success shows every file came from
    // the chosen folder.
    EXPECT_TRUE(loadAssets());
    EXPECT_EQ(soundBank.size(), 6u);
}

TEST_F(ChosenDataFolderTest, AFailedLoadNamesTheFileAndTheFoldersLookedIn) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"a picture", "images/jiki1.png"},
        {"a sound", "sound/bom2.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = readBytes(data / c.file);
        fs::remove(data / c.file);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loadAssets());
        const std::string said = testing::internal::GetCapturedStderr();
        data.write(c.file, kept);
        // The message names the missing file by its full path inside data.
        EXPECT_NE(said.find(": cannot load " + (data / c.file).string()), std::string::npos)
            << said;
        EXPECT_NE(said.find("(data folders looked in: " + elsewhere.path().string() + ", " +
                            data.path().string() + ")\n"),
                  std::string::npos)
            << said;
        // After a failed load, the sound bank is restarted and both images are released, so the
        // next case's loadAssets starts as the first one did.
        soundShutdown();
        soundInit();
        for (ImageFrame** image : {&backgroundImage, &shipImage}) {
            if (*image != nullptr) (*image)->Release();
            *image = nullptr;
        }
    }
}

TEST(DataFilePath, RelativeNamesGoUnderTheDataFolderAndAbsoluteOnesStay) {
    useDataFolder({"/opt/game/data", {}});
    // Backslashes become slashes and the relative name is joined under the data folder.
    EXPECT_EQ(nativeFilePath(L"images\\back01.png"), "/opt/game/data/images/back01.png");
    EXPECT_EQ(nativeFilePath(L"/tmp/x.png"), "/tmp/x.png");
    useDataFolder({});
    // With no folder set, a relative name stays relative, but dataFileShownPath still shows it
    // made absolute against the current directory.
    EXPECT_EQ(nativeFilePath(L"images\\back01.png"), "images/back01.png");
    EXPECT_EQ(dataFileShownPath(L"sound\\bom2.mp3"),
              (fs::current_path() / "sound/bom2.mp3").string());
}

}  // namespace
