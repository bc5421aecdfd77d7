// The command line: what each form of option does, and the real program's
// streams and exit statuses for the forms that end it.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <vector>

#include "app/version.h"
#include "tests/imaging/scratch_dir.h"

namespace {

// Prepends "skyrail" as argv[0] and parses into a throwaway LaunchOptions, so tests that only look
// at the status and streams give just the options.
CommandLineOutcome read(std::vector<const char*> words) {
    words.insert(words.begin(), "skyrail");
    LaunchOptions options;
    return readCommandLine(static_cast<int>(words.size()), words.data(), options);
}

// Status -1 means the program goes on to play, 0 means it printed something and ends well, and 2
// means a usage mistake.
TEST(CommandLine, EachFormEndsOrGoesOnAsItShould) {
    const struct {
        const char* name;
        std::vector<const char*> words;
        int status;
        const char* named;  // in the one error line, for status 2
    } cases[] = {
        {"no option: play", {}, -1, nullptr},
        {"unknown option", {"--bogus"}, 2, "'--bogus'"},
        {"unknown option with a value", {"--bogus=3"}, 2, "'--bogus'"},
        {"a short option", {"-h"}, 2, "'-h'"},
        {"a lone dash", {"-"}, 2, "'-'"},
        {"a lone double dash", {"--"}, 2, "'--'"},
        {"a stray word", {"level1"}, 2, "'level1'"},
        {"a value for an option that takes none", {"--version=2"}, 2, "'--version'"},
        {"help", {"--help"}, 0, nullptr},
        {"version", {"--version"}, 0, nullptr},
        {"the first that ends the program decides", {"--version", "--bogus"}, 0, nullptr},
        {"a mistake before help", {"--bogus", "--help"}, 2, "'--bogus'"},
        {"record, replay and force",
         {"--record", "a.keys", "--force", "--replay=b.keys"},
         -1,
         nullptr},
        {"record without its file", {"--record"}, 2, "'--record' needs a value (FILE)"},
        {"record to an empty name", {"--record="}, 2, "bad value '' for option '--record'"},
        {"replay of an empty name", {"--replay", ""}, 2, "bad value '' for option '--replay'"},
        {"force without record", {"--force", "--replay", "b.keys"}, 2, "'--force' only goes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineOutcome outcome = read(c.words);
        EXPECT_EQ(outcome.exitStatus, c.status);
        // A mistake prints nothing to standard output, and its error line must contain the text in
        // the case's named column.
        if (c.status == 2) {
            EXPECT_TRUE(outcome.output.empty());
            EXPECT_NE(outcome.error.find(c.named), std::string::npos) << outcome.error;
            // One line, starting with the program's name.
            EXPECT_EQ(outcome.error.rfind("skyrail: ", 0), 0u) << outcome.error;
            // The first newline must be the last character: a 12-character message has its only
            // '\n' at index 11.
            EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << outcome.error;
        } else {
            EXPECT_TRUE(outcome.error.empty()) << outcome.error;
            // Playing (-1) prints nothing, while help and version (0) must print something.
            EXPECT_EQ(outcome.output.empty(), c.status == -1);
        }
    }
}

TEST(CommandLine, DisplayOptions) {
    const struct {
        std::vector<const char*> words;
        int status;
        DisplayMode display;
    } cases[] = {
        {{"--fullscreen"}, -1, {.fullscreen = true}},
        {{"--smooth", "--scale", "2"}, -1, {.scale = 2, .scaleRequired = true, .smooth = true}},
        {{"--scale=64"}, -1, {.scale = 64, .scaleRequired = true}},
        {{"--scale"}, 2, {}},
        {{"--scale", "0"}, 2, {}},
        {{"--scale", "65"}, 2, {}},
        {{"--scale", "-2"}, 2, {}},
        {{"--scale", "2x"}, 2, {}},
        {{"--scale="}, 2, {}},
        {{"--scale", "99999999999"}, 2, {}},
        {{"--fullscreen=1"}, 2, {}},
    };
    // --scale accepts 1 to 64: 64 passes, while 0, 65, a negative, trailing characters ("2x"), an
    // empty value and an eleven-digit number are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        std::vector<const char*> words = c.words;
        words.insert(words.begin(), "skyrail");
        LaunchOptions options;
        const CommandLineOutcome outcome =
            readCommandLine(static_cast<int>(words.size()), words.data(), options);
        EXPECT_EQ(outcome.exitStatus, c.status) << outcome.error;
        // A refused form only has to give status 2; the options it left behind are not compared.
        if (c.status != -1) continue;
        EXPECT_EQ(options.display.scale, c.display.scale);
        EXPECT_EQ(options.display.scaleRequired, c.display.scaleRequired);
        EXPECT_EQ(options.display.fullscreen, c.display.fullscreen);
        EXPECT_EQ(options.display.smooth, c.display.smooth);
    }
}

// A value is taken from the next word even when it looks like an option, so "--replay --record"
// replays a file named "--record"; "--record=-" records to "-", and --force is accepted because a
// record path is given.
TEST(CommandLine, RunFilesAreKeptAsGiven) {
    const char* words[] = {"skyrail", "--replay", "--record", "--record=-", "--force"};
    LaunchOptions options;
    // 5 counts the program name plus four words.
    EXPECT_EQ(readCommandLine(5, words, options).exitStatus, -1);
    EXPECT_EQ(options.replayPath, "--record") << "a value is taken as it is";
    EXPECT_EQ(options.recordPath, "-");
    EXPECT_TRUE(options.force);
}

TEST(CommandLine, VersionIsTheProgramAndTheBuildsVersion) {
    // The printed line and kVersion both come from the build's SKYRAIL_PROJECT_VERSION, so neither
    // can differ from it.
    EXPECT_EQ(read({"--version"}).output, std::string("skyrail ") + SKYRAIL_PROJECT_VERSION + "\n");
    EXPECT_STREQ(kVersion, SKYRAIL_PROJECT_VERSION);
}

TEST(CommandLine, HelpNamesEveryOptionKeyVariableAndStatus) {
    const std::string help = read({"--help"}).output;
    // Each needle is a substring search, so "  0  " checks an exit-status line with its padding
    // and "M " needs the key followed by a space.
    for (const char* needed : {"Usage: skyrail [OPTION]...",
                               "--help",
                               "--version",
                               "arrow keys",
                               "space",
                               "Alt+F4",
                               "images/back01.png",
                               "sound/",
                               "SKYRAIL_DATA_DIR",
                               "SKYRAIL_NO_MESSAGE_BOX",
                               "SDL_AUDIODRIVER",
                               "--record FILE",
                               "--replay FILE",
                               "--force",
                               "Exit status",
                               "  0  ",
                               "  1  ",
                               "  2  ",
                               "--scale N",
                               "--fullscreen",
                               "--smooth",
                               "P, Pause",
                               "M ",
                               "minus, plus",
                               "F11, Alt+Enter",
                               "F10",
                               "F12",
                               "game controller",
                               "settings.ini",
                               "gamecontrollerdb.txt",
                               "Skyrail/",
                               "SDL_GAMECONTROLLERCONFIG"}) {
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
    }
}

struct ProgramRun {
    // Stays -1 when the program did not exit normally, such as when a signal ended it.
    int status = -1;
    std::string output;
    std::string error;
};

// The real program with arguments; its standard output is kept unless it goes
// to outputDevice.
ProgramRun runProgram(const std::string& arguments, const std::string& outputDevice = "") {
    ScratchDir dir;
    // Standard output goes to out.txt in a fresh scratch directory unless a device is given;
    // standard error always goes to err.txt there.
    const std::string output = outputDevice.empty() ? (dir / "out.txt").string() : outputDevice;
    // The program path and the files are single-quoted for the shell, while arguments are pasted
    // unquoted so the shell splits them into words.
    const std::string command = "'" SKYRAIL_PROGRAM "' " + arguments + " >'" + output + "' 2>'" +
                                (dir / "err.txt").string() + "'";
    // std::system returns a wait status, which WIFEXITED and WEXITSTATUS decode.
    const int raw = std::system(command.c_str());
    // Output sent to a device is not read back; the run's output is left empty.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            outputDevice.empty() ? readBytes(output) : std::string(), readBytes(dir / "err.txt")};
}

// The program's own streams: what it prints goes where a shell user looks for
// it, and help it could not write is a failure.
TEST(ProgramCommandLine, PrintsToTheRightStreamAndExitsWithTheRightStatus) {
    // The real program's help must equal, byte for byte, what readCommandLine builds.
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, read({"--help"}).output);
    EXPECT_EQ(help.error, "");

    const ProgramRun version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("skyrail ") + SKYRAIL_PROJECT_VERSION + "\n");

    // --frames is not an option, so the program ends with 2 and writes the same single error line
    // the parser gives.
    const ProgramRun mistake = runProgram("--frames 3");
    EXPECT_EQ(mistake.status, 2);
    EXPECT_EQ(mistake.output, "");
    EXPECT_EQ(mistake.error, read({"--frames", "3"}).error);

    // Writes to /dev/full fail, so help that cannot be written must end with status 1 and a
    // complaint on standard error.
    const ProgramRun full = runProgram("--help", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.error, "");
}

}  // namespace
