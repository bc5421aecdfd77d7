// The program's command line. Every option is one row of the table in
// command_line.cpp: its name, the name of its value if it takes one, its line
// in --help, and the function that stores it in LaunchOptions. With no option
// the program starts exactly as it always has.
#pragma once

#include <string>

#include "app/display_mode.h"

// What the options asked for; the defaults are a start with no option.
struct LaunchOptions {
    DisplayMode display;     // --scale, --fullscreen, --smooth
    std::string recordPath;  // --record: empty for none
    bool force = false;      // --force: the recording may replace an existing file
    std::string replayPath;  // --replay: empty for none
};

struct CommandLineOutcome {
    int exitStatus = -1;  // -1: go on and start the game; else exit with it
    std::string output;   // for standard output (--help, --version)
    std::string error;    // one line for standard error
};

// Reads argv[1..argc-1]: "--name", "--name VALUE" or "--name=VALUE". The first
// option that ends the program (--help, --version, or a mistake) decides.
CommandLineOutcome readCommandLine(int argc, const char* const* argv, LaunchOptions& options);

// The --help text.
std::string usageText();
