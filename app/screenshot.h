// F12: the last game frame, at its own 600 x 720, as a PNG in the user's
// pictures folder. UI thread only.
#pragma once

#include <ctime>
#include <string>

#include "platform/window.h"

// The file name for a picture taken at that local time; attempt 2 and later
// add "-2", "-3", ... for pictures taken within the same second.
std::string screenshotName(const std::tm& localTime, int attempt);

// Writes the picture into <pictures>/Skyrail and prints its path on standard
// output; a failure says why on standard error and changes nothing else.
bool saveScreenshot(platform::WindowHandle window);
// The same into a folder of the caller's.
bool saveScreenshotIn(platform::WindowHandle window, const std::string& folder);
