/*
 * Exposes the build-defined SKYRAIL_VERSION text through one linkable constant.
 */
#include "app/version.h"

const char* const kVersion = SKYRAIL_VERSION;
