/*
 * Holds at most one replay at a time: startReplay loads and checks a script, and feedReplay hands
 * it one frame per call until its end frame. It then releases every key and drops the replay, so
 * replaying turns false and keyboardPlays passes all keys again.
 */
#include "app/run_replay.h"

namespace {

struct Replay {
    KeyScript script;
    KeyScriptPlayer player{script};
    std::uint32_t frame = 0;
    std::uint32_t end = 0;  // the first frame the keyboard plays again
};

std::unique_ptr<Replay> replay;

}  // namespace

bool startReplay(const std::string& path, int edition, std::string& error) {
    auto next = std::make_unique<Replay>();
    if (!readKeyScript(path, next->script, error)) return false;
    if (!fitsEdition(next->script, path, edition, error)) return false;
    const KeyScript& script = next->script;
    // A script that does not count its frames ends with its last line.
    if (script.counted) {
        next->end = script.frameCount;
    } else if (!script.lines.empty()) {
        // Example: a last line at frame 41 gives end 42, so frames 0 to 41 are fed.
        next->end = script.lines.back().frame + 1;
    }
    replay = std::move(next);
    return true;
}

bool replaying() {
    return replay != nullptr;
}

void feedReplay() {
    if (replay == nullptr) return;
    if (replay->frame == replay->end) {
        replay->player.releaseAll();
        replay.reset();
        return;
    }
    replay->player.feed(replay->frame++);
}

bool keyboardPlays(std::uintptr_t virtualKey) {
    if (replay == nullptr) return true;
    for (const KeyLetter& k : kKeyLetters) {
        if (static_cast<std::uintptr_t>(k.virtualKey) == virtualKey) return false;
    }
    return true;
}

void stopReplay() {
    replay.reset();
}
