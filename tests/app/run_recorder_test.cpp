// Recording a run: the key lines as the frames saw the keys, the checkpoints,
// and a file that appears whole under its name or not at all.
#include "app/run_recorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/input.h"
#include "tests/imaging/scratch_dir.h"
#include "tests/support/op_recorder.h"
#include "tools/trace/key_script.h"

using namespace platform;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines of text that are not checkpoints (their hashes are the test target's).
std::string withoutHashes(const std::string& text) {
    std::istringstream lines(text);
    std::string kept;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("# hash ", 0) != 0) kept += line + "\n";
    }
    return kept;
}

class RunRecorderTest : public testing::Test {
  protected:
    void SetUp() override {
        std::memset(keyDown, 0, sizeof keyDown);
        std::memset(keyLatched, 0, sizeof keyLatched);
    }

    bool open(RunRecorder& recorder, bool force = false) {
        return recorder.open(path_.string(), force, "skyrail", "1.0.0", 1, error_);
    }
    // One frame as a paint runs it: something drawn on the target handed out.
    void frame(RunRecorder& recorder) {
        recorder.beginFrame(&screen_)->Clear({0.0f, 0.0f, 0.0f, 1.0f});
        recorder.endFrame();
    }

    ScratchDir scratch_;
    std::filesystem::path path_ = scratch_ / "run.keys";
    std::string error_;
    OpRecorder screen_;
};

TEST_F(RunRecorderTest, WritesTheKeysAsEachFrameSawThemAndPressesBetweenFrames) {
    RunRecorder recorder;
    ASSERT_TRUE(open(recorder)) << error_;
    frame(recorder);  // 0: nothing held, no line
    onKeyDown(kVkLeft);
    frame(recorder);  // 1
    onKeyDown(kVkSpace);
    onKeyDown(kVkSpace);  // a repeat is no new press
    frame(recorder);      // 2
    onKeyUp(kVkSpace);
    onKeyDown(kVkSpace);
    frame(recorder);  // 3: released and pressed again in between
    onKeyDown(kVkUp);
    onKeyUp(kVkUp);
    frame(recorder);  // 4: a press the game never saw
    onKeyUp(kVkLeft);
    onKeyDown(kVkLeft);
    onKeyUp(kVkSpace);
    frame(recorder);  // 5
    onKeyUp(kVkLeft);
    onKeyDown(kVkDown);
    frame(recorder);  // 6: a key that was down before is no press again
    EXPECT_EQ(screen_.ops.size(), 7u) << "every frame still reaches the window's target";
    ASSERT_TRUE(recorder.finish(error_)) << error_;

    EXPECT_EQ(withoutHashes(readFile(path_)),
              "# skyrail 1.0.0: a run recorded in the window\n# edition 1\n"
              "1 L\n2 LS\n3 L*S\n5 *L\n6 D\n# frames 7\n");
    KeyScript script;
    ASSERT_TRUE(readKeyScript(path_.string(), script, error_)) << error_;
    ASSERT_EQ(script.checkpoints.size(), 2u);
    EXPECT_EQ(script.checkpoints[0].frame, 0u);
    EXPECT_EQ(script.checkpoints[1].frame, 6u) << "the last frame carries its hash";
}

TEST_F(RunRecorderTest, HashesTheTraceOfEachFrameEveryCheckpointPeriod) {
    RunRecorder recorder;
    ASSERT_TRUE(open(recorder)) << error_;
    for (std::uint32_t i = 0; i <= 2 * kCheckpointPeriod; ++i) frame(recorder);
    ASSERT_TRUE(recorder.finish(error_)) << error_;
    KeyScript script;
    ASSERT_TRUE(readKeyScript(path_.string(), script, error_)) << error_;
    ASSERT_EQ(script.checkpoints.size(), 3u) << "the last frame is a checkpoint already";
    EXPECT_EQ(script.checkpoints[1].frame, kCheckpointPeriod);
    EXPECT_EQ(script.checkpoints[2].frame, 2 * kCheckpointPeriod);
    // A frame that only clears to black, hashed as the frame trace hashes it.
    const char line[] = "clear 0 0 0 1\n";
    EXPECT_EQ(script.checkpoints[2].hash, hashBytes(kFnvOffsetBasis, line, sizeof line - 1));
    EXPECT_EQ(script.frameCount, 2 * kCheckpointPeriod + 1);
}

TEST_F(RunRecorderTest, TheFileAppearsWholeUnderItsNameOnlyAtTheEnd) {
    RunRecorder recorder;
    ASSERT_TRUE(open(recorder)) << error_;
    onKeyDown(kVkRight);
    frame(recorder);
    EXPECT_FALSE(std::filesystem::exists(path_));
    const std::filesystem::path temporary = recorder.temporaryPath();
    EXPECT_EQ(temporary.parent_path(), path_.parent_path());
    // Each frame's lines are handed to the system: a kill now keeps them.
    EXPECT_NE(readFile(temporary).find("\n0 R\n# hash 0 "), std::string::npos)
        << readFile(temporary);
    ASSERT_TRUE(recorder.finish(error_)) << error_;
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_NE(readFile(path_).find("# frames 1\n"), std::string::npos);
}

TEST_F(RunRecorderTest, AnExistingFileIsKeptUnlessForced) {
    scratch_.write("run.keys", "mine");
    RunRecorder refused;
    EXPECT_FALSE(open(refused));
    EXPECT_EQ(error_, "'" + path_.string() + "' already exists (--force records over it)");
    EXPECT_FALSE(refused.recording());

    RunRecorder forced;
    ASSERT_TRUE(open(forced, true)) << error_;
    frame(forced);
    ASSERT_TRUE(forced.finish(error_)) << error_;
    EXPECT_NE(readFile(path_).find("# frames 1\n"), std::string::npos);

    // A file that appears while the run is recorded is not replaced either,
    // and the run stays under its temporary name.
    std::filesystem::remove(path_);
    RunRecorder raced;
    ASSERT_TRUE(open(raced)) << error_;
    frame(raced);
    scratch_.write("run.keys", "theirs");
    EXPECT_FALSE(raced.finish(error_));
    EXPECT_NE(error_.find("recording left in '" + raced.temporaryPath() + "'"), std::string::npos)
        << error_;
    EXPECT_EQ(readFile(path_), "theirs");
    EXPECT_NE(readFile(raced.temporaryPath()).find("# frames 1\n"), std::string::npos);

    RunRecorder folder;
    EXPECT_FALSE(folder.recording());
    EXPECT_FALSE(folder.open(scratch_.path().string(), true, "skyrail", "1.0.0", 1, error_));
    EXPECT_NE(error_.find("it is a folder"), std::string::npos) << error_;
}

// A file size limit makes writes fail as a full disk would.
TEST_F(RunRecorderTest, AWriteErrorStopsTheRecordingWithOneLineAndTheFramesGoOn) {
    RunRecorder recorder;
    ASSERT_TRUE(open(recorder)) << error_;
    const std::string temporary = recorder.temporaryPath();
    frame(recorder);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = readFile(temporary).size();
    setrlimit(RLIMIT_FSIZE, &small);
    for (int i = 0; i < 4; ++i) {
        i % 2 == 0 ? onKeyDown(kVkLeft) : onKeyUp(kVkLeft);
        frame(recorder);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(screen_.ops.size(), 5u);
    ASSERT_TRUE(recorder.failed());
    const std::string failure = recorder.takeFailure();
    EXPECT_EQ(failure.rfind("recording stopped: cannot write '" + temporary + "': ", 0), 0u)
        << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);
    EXPECT_FALSE(recorder.failed()) << "reported once";
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_TRUE(recorder.finish(error_)) << "nothing left to save";
    EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
