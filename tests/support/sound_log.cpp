/*
 * Records each replayed sound alias in soundLog instead of playing it.
 */
#include "tests/support/sound_log.h"

#include "assets/sound_bank.h"

using namespace platform;

std::vector<std::wstring> soundLog;

void soundReplay(std::wstring_view alias, int, WindowHandle) {
    soundLog.emplace_back(alias);
}
