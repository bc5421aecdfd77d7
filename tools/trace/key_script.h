// Key scripts: which keys are held from which frame on, for running the game
// without a keyboard. A script is lines of "<frame> <keys>", frames strictly
// increasing, keys any of L U R D S (the arrows and the space bar) or "-" for
// none; a '*' before a letter says that key was released and pressed again
// just before the frame. Blank lines and lines starting with '#' are ignored,
// except the recorded run's notes "# edition N", "# hash <frame> <16 hex>" and
// "# frames <count>", which must be well formed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/input.h"

// The held keys as a set of bits, one per key letter.
enum KeyBit : std::uint8_t {
    kKeyLeft = 1,
    kKeyUp = 2,
    kKeyRight = 4,
    kKeyDown = 8,
    kKeySpace = 16,
};

// The letters of a key script, their bits and the keys they hold.
struct KeyLetter {
    char letter;
    std::uint8_t bit;
    int virtualKey;
};
inline constexpr KeyLetter kKeyLetters[] = {
    {'L', kKeyLeft, kVkLeft}, {'U', kKeyUp, kVkUp},       {'R', kKeyRight, kVkRight},
    {'D', kKeyDown, kVkDown}, {'S', kKeySpace, kVkSpace},
};

struct KeyScriptLine {
    std::uint32_t frame;
    std::uint8_t keys;       // KeyBit set held from this frame on
    std::uint8_t repressed;  // of those, the keys released and pressed again just before it
};

// The hash of one frame of the frame trace, as a recorded run carries it.
struct FrameCheckpoint {
    std::uint32_t frame;
    std::uint64_t hash;
};

struct KeyScript {
    std::vector<KeyScriptLine> lines;
    int edition = 0;                           // 0: the script does not say
    std::vector<FrameCheckpoint> checkpoints;  // frames strictly increasing
    bool counted = false;                      // the script says how many frames ran:
    std::uint32_t frameCount = 0;              // every checkpoint lies before it
};

// The keys of one line as a script writes them: "-" or the letters in L U R D S
// order, each repressed one after a '*'.
std::string formatKeys(std::uint8_t keys, std::uint8_t repressed);

// A frame number: decimal digits only, no sign, at most 4294967295.
bool parseFrameNumber(std::string_view text, std::uint32_t& frame);

// On failure returns false and sets error to one line naming the line and the fault.
bool parseKeyScript(std::string_view text, KeyScript& script, std::string& error);
// Files larger than this are refused rather than read without end (a device, a pipe).
inline constexpr std::size_t kMaxKeyScriptBytes = 16u << 20;
bool readKeyScript(const std::string& path, KeyScript& script, std::string& error);
// False, with one line in error, when the script was recorded by another edition
// than the one given; a script that does not say fits both.
bool fitsEdition(const KeyScript& script, const std::string& path, int edition, std::string& error);

// Plays a script into the key tables through onKeyDown / onKeyUp, as the window
// messages would. Call feed for every frame, in order, before the frame runs.
class KeyScriptPlayer {
  public:
    explicit KeyScriptPlayer(const KeyScript& script) : script_(script) {}
    void feed(std::uint32_t frame);
    // Releases whatever the script still holds.
    void releaseAll();

  private:
    const KeyScript& script_;
    std::size_t next_ = 0;
    std::uint8_t held_ = 0;
};
