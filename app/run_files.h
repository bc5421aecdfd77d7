// The run files of a launch around the window's life: the replay read and the
// recording opened before the window exists, the recording named after it closed.
#pragma once

#include <string>

#include "app/command_line.h"

// False with one line in error when the replay cannot be read, is malformed or
// belongs to the other edition, or when the recording cannot be started.
bool prepareRun(const LaunchOptions& options, std::string& error);
// Gives the recording its name. Returns the exit status: the program's own, or
// 1 when the recording could not be saved.
int finishRun(int status);
