/*
 * Parses the bytes as a key script and then judges either the refusal or the accepted script. A
 * refusal must give a one-line error beginning "line " and keep no lines. An accepted script must
 * hold only known keys and press again only keys it holds. Its line and checkpoint frames must
 * rise strictly, with checkpoints below any frame count. Written back out by writeScript, it must
 * parse to an equal script under sameScript, and played through KeyScriptPlayer it must leave the
 * key tables holding each line's keys.
 */
#include <cstdio>
#include <string_view>

#include "app/input.h"
#include "tools/fuzz/fuzz_checks.h"
#include "tools/trace/key_script.h"

namespace {

// Every key bit a script line may carry; any other bit in a line is a fault.
constexpr std::uint8_t kAllKeys = kKeyLeft | kKeyUp | kKeyRight | kKeyDown | kKeySpace;

// The script as its author could have written it, one line per entry, with its notes.
std::string writeScript(const KeyScript& script) {
    std::string text;
    // An edition of 0 writes no note at all.
    if (script.edition != 0) text += "# edition " + std::to_string(script.edition) + '\n';
    for (const KeyScriptLine& line : script.lines) {
        text += std::to_string(line.frame) + ' ' + formatKeys(line.keys, line.repressed) + '\n';
    }
    // Sixteen zero-padded hex digits plus the terminator: a hash of 0x2a is written as
    // 000000000000002a.
    char hash[17];
    for (const FrameCheckpoint& checkpoint : script.checkpoints) {
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(checkpoint.hash));
        text += "# hash " + std::to_string(checkpoint.frame) + ' ' + hash + '\n';
    }
    if (script.counted) text += "# frames " + std::to_string(script.frameCount) + '\n';
    return text;
}

// Equality field by field: the counts and flags first, then each line and each checkpoint in
// order.
bool sameScript(const KeyScript& a, const KeyScript& b) {
    if (a.lines.size() != b.lines.size() || a.checkpoints.size() != b.checkpoints.size() ||
        a.edition != b.edition || a.counted != b.counted || a.frameCount != b.frameCount) {
        return false;
    }
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        if (a.lines[i].frame != b.lines[i].frame || a.lines[i].keys != b.lines[i].keys ||
            a.lines[i].repressed != b.lines[i].repressed) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.checkpoints.size(); ++i) {
        if (a.checkpoints[i].frame != b.checkpoints[i].frame ||
            a.checkpoints[i].hash != b.checkpoints[i].hash) {
            return false;
        }
    }
    return true;
}

std::string checkRejected(const KeyScript& script, const std::string& error) {
    // rfind at position 0 tests for the prefix "line ". The quoted error is cut to 80 characters.
    if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) {
        return "rejected without one line naming the line: " + error.substr(0, 80);
    }
    // A refused parse must leave the script's lines empty.
    if (!script.lines.empty()) return "rejected, but lines were kept";
    return {};
}

std::string checkAccepted(const KeyScript& script) {
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        if ((script.lines[i].keys & ~kAllKeys) != 0) return "a line holds an unknown key";
        // The repressed bits must be a subset of the held keys: keys 0b011 with repressed 0b100
        // fails here.
        if ((script.lines[i].repressed & ~script.lines[i].keys) != 0) {
            return "a line presses again a key it does not hold";
        }
        // A strict comparison, so two lines with the same frame also fail.
        if (i > 0 && script.lines[i].frame <= script.lines[i - 1].frame) {
            return "frames not strictly increasing";
        }
    }
    KeyScript again;
    std::string error;
    for (std::size_t i = 1; i < script.checkpoints.size(); ++i) {
        if (script.checkpoints[i].frame <= script.checkpoints[i - 1].frame) {
            return "checkpoint frames not strictly increasing";
        }
    }
    // This runs only for counted scripts. The last checkpoint is the largest after the loop above,
    // so checking it alone covers all of them.
    if (script.counted && !script.checkpoints.empty() &&
        script.checkpoints.back().frame >= script.frameCount) {
        return "a checkpoint lies beyond the frame count";
    }
    if (!parseKeyScript(writeScript(script), again, error) || !sameScript(script, again)) {
        return "the script written back out does not parse to the same lines";
    }
    // Played into the key tables, exactly each line's keys are down from its frame on,
    // and a key pressed again counts as a fresh press even though it stayed held.
    for (const KeyLetter& k : kKeyLetters) onKeyUp(k.virtualKey);
    KeyScriptPlayer player(script);
    for (const KeyScriptLine& line : script.lines) {
        // Every key goes through keyPressedOnce before each feed; after the feed, a key that is
        // pressed again must show a keyLatched of zero.
        for (const KeyLetter& k : kKeyLetters) keyPressedOnce(k.virtualKey);
        player.feed(line.frame);
        for (const KeyLetter& k : kKeyLetters) {
            // Compared as booleans: a key's table entry must be down exactly when the line's keys
            // hold its bit.
            if ((keyDown[k.virtualKey] != 0) != ((line.keys & k.bit) != 0)) {
                return "the key tables do not hold frame " + std::to_string(line.frame) + "'s keys";
            }
            if ((line.repressed & k.bit) != 0 && keyLatched[k.virtualKey] != 0) {
                return "a key pressed again at frame " + std::to_string(line.frame) +
                       " is not a fresh press";
            }
        }
    }
    return {};
}

}  // namespace

FuzzOutcome checkKeyScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyScript script;
    std::string error;
    FuzzOutcome outcome;
    outcome.accepted = parseKeyScript(text, script, error);
    outcome.fault = outcome.accepted ? checkAccepted(script) : checkRejected(script, error);
    return outcome;
}
