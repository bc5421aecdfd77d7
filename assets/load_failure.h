// The line standard error gets, in English, beside the message box when a
// picture or sound cannot be loaded: the file as the program opened it, why,
// and the data folders looked in when there was a choice, e.g.
// "skyrail: cannot load /home/ann/sound/Loc2.mp3: not a regular file".
#pragma once

#include <string>

#include "platform/render.h"

// Why a load failed, in a few plain words, from the code the imaging or
// media backend returned.
const char* loadFailureReason(platform::HResult why);

// The whole line, without its line break.
std::string loadFailureLine(const wchar_t* path, platform::HResult why);

// Remembers the file and code of the load that failed, for the next report.
void noteLoadFailure(const wchar_t* path, platform::HResult why);

// Writes the line of the noted failure to standard error, if there is one.
void reportLoadFailure();
