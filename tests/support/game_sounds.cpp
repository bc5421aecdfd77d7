#include "tests/support/game_sounds.h"

#include <cstdlib>

#include "assets/asset_loader.h"
#include "assets/sound_bank.h"
#include "platform/headless/headless.h"

void startGameSounds() {
    // Loaded once for the process, and shut down at its end as teardown does.
    static const bool loaded = [] {
        for (const SoundFile& file : kSoundFiles) soundLoad(file.path, file.alias);
        std::atexit(soundShutdown);
        return true;
    }();
    (void)loaded;
    platform::headless::clearPlayedSounds();
}

std::vector<std::wstring> playedAliases() {
    std::vector<std::wstring> aliases;
    for (const auto& sound : platform::headless::playedSounds()) {
        aliases.emplace_back(soundAliasOf(sound.name));
    }
    return aliases;
}
