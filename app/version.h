// The version of the programs, the one number the build project carries.
#pragma once

extern const char* const kVersion;
