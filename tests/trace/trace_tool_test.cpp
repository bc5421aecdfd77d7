// The trace tools run as programs: their command line, their errors and a full
// pass checked against the committed per-frame hashes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The tool's exit code, -1 when it did not exit normally, and its captured stdout and stderr.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A missing file leaves the stream empty, so it reads as an empty string.
    text << file.rdbuf();
    return text.str();
}

// args is pasted into a shell command line; the tests pass only plain words.
RunResult runTool(const std::string& tool, const std::string& args) {
    // Tests run in parallel processes: each gets its own files.
    const std::string base = testing::TempDir() + "trace_tool_test." + std::to_string(getpid());
    // The redirections truncate both files, so each run reads only its own output although every
    // call in this process reuses the same names.
    const std::string command = tool + " " + args + " >" + base + ".out 2>" + base + ".err";
    const int status = std::system(command.c_str());
    RunResult result;
    // A tool ended by a signal reports -1, which no test accepts.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(base + ".out");
    result.err = readFile(base + ".err");
    return result;
}

std::string writeTemp(const std::string& name, const std::string& text) {
    // The process id keeps parallel test processes off each other's files; the path is returned
    // for the command line.
    const std::string path = testing::TempDir() + name + "." + std::to_string(getpid());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each bad command line must stop before any frame runs: exit 2, nothing on stdout, and one stderr
// line with the tool's prefix. The last two pair a bad script with otherwise valid options, so the
// script is read before option checks can pass.
TEST(TraceTool, BadCommandLinesExitWith2AndOneLineOnStderr) {
    const std::string badKeys = writeTemp("bad.keys", "10 L\n12 Q\n");
    const std::string unordered = writeTemp("unordered.keys", "10 L\n10 R\n");
    const std::string cases[] = {
        "--bogus",
        "--frames",
        "--frames abc",
        "--frames 99999999999",
        "--dump 5-3",
        "--dump x",
        "stray",
        "--keys /nonexistent/keys",
        "--keys " + badKeys,
        "--keys " + unordered,
        "--verify",
        "--keys " + badKeys + " --verify --frames 10",
        "--keys " + badKeys + " --verify --dump 3",
    };
    for (const std::string& args : cases) {
        const RunResult run = runTool(SKYRAIL_TRACE_TOOL, args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args << ": no frame may run";
        ASSERT_FALSE(run.err.empty()) << args;
        // The first newline must be the last character: exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
        EXPECT_EQ(run.err.rfind("skyrail-trace: ", 0), 0u) << run.err;
    }
}

TEST(TraceTool, DumpsOpLinesBeforeTheSummaryOfTheirFrame) {
    // With --dump 1 only frame 1's op lines are printed, after the frame 0 summary and before
    // frame 1's own.
    const RunResult run = runTool(SKYRAIL_TRACE_TOOL, "--frames 3 --dump 1");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("frame 0 ops ", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "clear 0 0 0 1");
    // Starts at 1 for the clear line already read, then counts op lines up to the next summary,
    // which must report that same count.
    int ops = 1;
    while (std::getline(lines, line) && line.rfind("frame ", 0) != 0) ++ops;
    EXPECT_EQ(line.rfind("frame 1 ops " + std::to_string(ops) + " hash ", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("frame 2 ops ", 0), 0u) << line;
    // Exactly three summary lines.
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(TraceTool, PngDrawsTheDumpedFramesWithoutChangingTheTrace) {
    const std::string directory = testing::TempDir() + "trace_pictures." + std::to_string(getpid());
    // Emptied first so only this run's pictures are checked.
    std::system(("rm -rf " + directory + " && mkdir " + directory).c_str());
    const RunResult plain = runTool(SKYRAIL_TRACE_TOOL, "--frames 4 --dump 2-3");
    const RunResult drawn = runTool(SKYRAIL_TRACE_TOOL, "--frames 4 --dump 2-3 --png " + directory);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // Writing pictures must not change what is printed.
    EXPECT_EQ(drawn.out, plain.out);
    for (const char* name : {"/frame-00002.png", "/frame-00003.png"}) {
        // Every PNG file starts with this eight-byte signature.
        EXPECT_EQ(readFile(directory + name).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
    }
    // Frame 1 was not dumped, so no picture exists and readFile gives an empty string.
    EXPECT_TRUE(readFile(directory + "/frame-00001.png").empty());
}

// One pass of the stage, as the golden hashes hold it.
constexpr int kGoldenFrames = 14300;

// A full pass with the committed key script against the committed hashes. After
// a deliberate change of the game, regenerate them with tools/trace/update-golden.sh.
void expectGoldenPass(const std::string& tool, const std::string& golden) {
    const RunResult run = runTool(tool, "--frames " + std::to_string(kGoldenFrames) +
                                            " --keys " SKYRAIL_GOLDEN_DIR "/full-pass.keys");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream want(readFile(std::string(SKYRAIL_GOLDEN_DIR "/") + golden));
    std::istringstream got(run.out);
    std::string wantLine;
    std::string gotLine;
    int frames = 0;
    // Stops at the first differing line and names it; at most kGoldenFrames golden lines are read.
    while (frames < kGoldenFrames && std::getline(want, wantLine)) {
        std::getline(got, gotLine);
        ASSERT_EQ(gotLine, wantLine) << "first frame that differs from " << golden;
        ++frames;
    }
    // A golden file with fewer lines than the pass fails here.
    EXPECT_EQ(frames, kGoldenFrames) << golden << " is short";
    // The tool must print no line beyond the golden ones.
    EXPECT_FALSE(std::getline(got, gotLine)) << "more frames than asked for";
}

TEST(TraceTool, FirstEditionFullPassMatchesTheGoldenHashes) {
    expectGoldenPass(SKYRAIL_TRACE_TOOL, "skyrail-trace.hashes");
}

TEST(TraceTool, SecondEditionFullPassMatchesTheGoldenHashes) {
    expectGoldenPass(SKYRAIL2_TRACE_TOOL, "skyrail2-trace.hashes");
}

// A recorded run made from the golden pass: its key lines up to `frames`, the
// edition, the golden hash of every `every`-th frame and of the last, and the count.
std::string goldenRun(int edition, int frames, int every) {
    std::istringstream keys(readFile(SKYRAIL_GOLDEN_DIR "/full-pass.keys"));
    std::string run = "# edition " + std::to_string(edition) + "\n";
    std::string line;
    while (std::getline(keys, line)) {
        // stoi reads only the leading frame number and ignores the keys after it, so key lines
        // from frame frames on are dropped.
        if (!line.empty() && line[0] != '#' && std::stoi(line) < frames) run += line + "\n";
    }
    std::istringstream hashes(readFile(std::string(SKYRAIL_GOLDEN_DIR "/") +
                                       (edition == 1 ? "skyrail" : "skyrail2") + "-trace.hashes"));
    for (int frame = 0; frame < frames && std::getline(hashes, line); ++frame) {
        // With frames 1500 and every 300, hashes are written for frames 0, 300, 600, 900, 1200
        // and, as the last frame, 1499.
        if (frame % every == 0 || frame == frames - 1) {
            // The golden line ends in its hash after the last space; substr keeps that space,
            // giving "# hash N hash".
            run += "# hash " + std::to_string(frame) + line.substr(line.rfind(' ')) + "\n";
        }
    }
    return run + "# frames " + std::to_string(frames) + "\n";
}

// Five checkpoints, and quick under the sanitizers too.
constexpr int kVerifiedFrames = 1500;

TEST(TraceToolVerify, EveryCheckpointOfARecordedRunIsEqual) {
    // Each edition's tool must verify its own run: exit 0 and a single summary line on stdout.
    for (const int edition : {1, 2}) {
        const std::string run = writeTemp("golden.run", goldenRun(edition, kVerifiedFrames, 300));
        const RunResult result = runTool(edition == 1 ? SKYRAIL_TRACE_TOOL : SKYRAIL2_TRACE_TOOL,
                                         "--keys " + run + " --verify");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "verified " + std::to_string(kVerifiedFrames) + " frames\n");
    }
}

// The ship first moves at frame 0 (the script holds U R from it): replacing that
// line's keys changes the picture from that frame on.
TEST(TraceToolVerify, AChangedKeyLineOrHashIsCaughtAtItsCheckpoint) {
    const std::string run = goldenRun(1, kVerifiedFrames, 300);
    // Guards the replace below, which would otherwise get npos.
    ASSERT_NE(run.find("\n0 UR\n"), std::string::npos);
    std::string changedKeys = run;
    // 6 is the length of "\n0 UR\n"; only the R on frame 0 becomes L.
    changedKeys.replace(changedKeys.find("\n0 UR\n"), 6, "\n0 UL\n");
    const RunResult keys = runTool(SKYRAIL_TRACE_TOOL,
                                   "--keys " + writeTemp("changed.run", changedKeys) + " --verify");
    EXPECT_EQ(keys.status, 1) << keys.err;
    // Frame 0 is itself a checkpoint, so the first difference is named exactly.
    EXPECT_EQ(keys.out.rfind("checkpoint at frame 0 differs: recorded ", 0), 0u) << keys.out;
    EXPECT_NE(keys.out.find("first differing frame: 0\n"), std::string::npos) << keys.out;

    // One hash changed at 600: the checkpoints before it were equal.
    std::string changedHash = run;
    // The 11 skips "# hash 600 " to the first hash digit; swapping it between '0' and '1' always
    // changes the hash.
    const std::size_t at = changedHash.find("# hash 600 ") + 11;
    changedHash[at] = changedHash[at] == '0' ? '1' : '0';
    const RunResult hash = runTool(SKYRAIL_TRACE_TOOL,
                                   "--keys " + writeTemp("changed.run", changedHash) + " --verify");
    EXPECT_EQ(hash.status, 1) << hash.err;
    EXPECT_EQ(hash.out.rfind("checkpoint at frame 600 differs", 0), 0u) << hash.out;
    // Frames between checkpoints carry no hash, so the first difference can only be narrowed to
    // the frames after the last equal checkpoint at 300.
    EXPECT_NE(hash.out.find("first differing frame: one of 301 to 600\n"), std::string::npos)
        << hash.out;
}

TEST(TraceToolVerify, WithAHashForEveryFrameTheFirstDifferingFrameIsNamed) {
    // Frame 0 holds U R; from frame 7 on holding U alone moves the ship differently.
    std::string run = goldenRun(1, 40, 1);
    // Inserts "7 U" after frame 0's line, dropping R from frame 7 on.
    run.replace(run.find("\n0 UR\n"), 6, "\n0 UR\n7 U\n");
    const RunResult result =
        runTool(SKYRAIL_TRACE_TOOL, "--keys " + writeTemp("detailed.run", run) + " --verify");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out.rfind("checkpoint at frame 7 differs", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("first differing frame: 7\n"), std::string::npos) << result.out;
}

TEST(TraceToolVerify, OtherEditionsAndRunsWithoutHashesAreRefused) {
    struct Case {
        const char* tool;
        std::string text;
        std::string args;
        std::string message;
    } cases[] = {
        {SKYRAIL_TRACE_TOOL, goldenRun(2, 30, 300), "--verify",
         "was recorded by edition 2, not edition 1"},
        {SKYRAIL2_TRACE_TOOL, goldenRun(1, 30, 300), "--verify",
         "was recorded by edition 1, not edition 2"},
        // Also without --verify: the run would not play the same game.
        {SKYRAIL_TRACE_TOOL, goldenRun(2, 30, 300), "", "was recorded by edition 2"},
        {SKYRAIL_TRACE_TOOL, "0 L\n# frames 10\n", "--verify", "carries no frame hashes"},
        {SKYRAIL_TRACE_TOOL, "0 L\n# hash 3 0123\n", "--verify", "line 2: bad hash note"},
    };
    for (const Case& c : cases) {
        const RunResult result =
            runTool(c.tool, "--keys " + writeTemp("refused.run", c.text) + " " + c.args);
        // Each refusal is a command-line error: exit 2, no frame on stdout, and one stderr line
        // carrying the message.
        EXPECT_EQ(result.status, 2) << c.text;
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

}  // namespace
