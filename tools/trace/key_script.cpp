/*
 * Parses key scripts into a KeyScript and plays a parsed script into the key handlers.
 * readKeyScript reads a file of bounded size and hands the text to parseKeyScript. parseKeyScript
 * sends each non-blank line to parseNote for '#' lines or to parseLine for frame lines, and
 * parseLine uses parseFrameNumber and parseKeys. Any fault clears the script and reports the
 * line's number. KeyScriptPlayer keeps a cursor into the lines and the bit set it holds, so feed
 * only moves forward through the script.
 */
#include "tools/trace/key_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/input.h"

namespace {

// Line feeds are not blanks here because lines are split at '\n' first; '\r' counts as a blank so
// lines ending in "\r\n" parse like the rest.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Printable characters as they are, anything else as a byte code, so the message stays one line.
std::string describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Only bytes 33 to 126 are shown as characters, so a space comes out as "byte 0x20".
    if (byte > 32 && byte < 127) return std::string("'") + c + "'";
    char code[16];
    // "byte 0x" and two hex digits take 11 characters, well inside the 16-byte buffer, since byte
    // is at most 0xff.
    std::snprintf(code, sizeof code, "byte 0x%02x", byte);
    return code;
}

// At most 24 characters, control bytes and non-ASCII shown as '?', to keep the message one line.
std::string printable(std::string_view word) {
    std::string shown;
    for (const char c : word.substr(0, 24)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte > 32 && byte < 127 ? c : '?';
    }
    if (word.size() > 24) shown += "...";
    return shown;
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

// Splits off the leading run of non-blank characters and advances text past it; the word is empty
// when text is empty or starts with a blank, so callers skip blanks first.
std::string_view takeWord(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && !isBlank(text[n])) ++n;
    const std::string_view word = text.substr(0, n);
    text.remove_prefix(n);
    return word;
}

// Only the upper-case letters of kKeyLetters match; 0 is no key's bit, so parseKeys reads it as an
// unknown key.
std::uint8_t keyBit(char c) {
    for (const KeyLetter& k : kKeyLetters) {
        if (k.letter == c) return k.bit;
    }
    return 0;
}

bool parseKeys(std::string_view word, KeyScriptLine& parsed, std::string& fault) {
    parsed.keys = 0;
    parsed.repressed = 0;
    // Only the whole word "-" means no keys; "L-" fails on '-' as an unknown key.
    if (word == "-") return true;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const bool repressed = word[i] == '*';
        // A '*' takes the next character as its key, so "**L" fails on the second '*' as an
        // unknown key.
        if (repressed && ++i == word.size()) {
            fault = "'*' at the end of the keys (it goes before a key letter)";
            return false;
        }
        const char c = word[i];
        const std::uint8_t bit = keyBit(c);
        if (bit == 0) {
            fault = "unknown key " + describe(c) +
                    " (keys are L U R D S, each may follow a '*', or - for none)";
            return false;
        }
        // Repeats are refused whether or not a '*' comes first, so "L*L" fails.
        if ((parsed.keys & bit) != 0) {
            fault = "key " + describe(c) + " given twice";
            return false;
        }
        parsed.keys |= bit;
        // For example "U*S" gives keys 2 | 16 = 18 and repressed 16.
        if (repressed) parsed.repressed |= bit;
    }
    return true;
}

bool parseHash(std::string_view text, std::uint64_t& hash) {
    // Exactly 16 hex digits in either case, so the 16 shifts of 4 bits fill the 64 bits without
    // losing a digit.
    if (text.size() != 16) return false;
    hash = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        hash = hash << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A comment line. The notes a recorded run writes are checked and kept, since a
// verification leans on them; any other comment is skipped.
bool parseNote(std::string_view line, KeyScript& script, std::string& fault) {
    // Blanks after '#' are skipped, so "#hash" and "# hash" read the same; the kind must match
    // exactly, so "# Hash" is a plain comment.
    std::string_view rest = skipBlanks(line.substr(1));
    const std::string_view kind = takeWord(rest);
    if (kind != "edition" && kind != "hash" && kind != "frames") return true;
    rest = skipBlanks(rest);
    const std::string_view first = takeWord(rest);
    rest = skipBlanks(rest);
    const std::string_view second = takeWord(rest);
    // Whatever follows the second word; only a hash note has a second word, so the other notes
    // fail as soon as a second word is there.
    const std::string_view extra = skipBlanks(rest);
    std::uint32_t number = 0;
    if (kind == "edition") {
        if ((first != "1" && first != "2") || !second.empty()) {
            fault = "bad edition note (# edition 1 or # edition 2)";
            return false;
        }
        if (script.edition != 0) {
            fault = "second edition note";
            return false;
        }
        // first is "1" or "2" here, giving 1 or 2; edition 0 means no note yet, which is how a
        // second note is caught.
        script.edition = first[0] - '0';
        return true;
    }
    if (kind == "frames") {
        if (!parseFrameNumber(first, number) || !second.empty()) {
            fault = "bad frame count note (# frames <count>)";
            return false;
        }
        if (script.counted) {
            fault = "second frame count note";
            return false;
        }
        // The count must be above the last hash's frame: with a hash at frame 100, "# frames 100"
        // is refused and "# frames 101" is taken.
        if (!script.checkpoints.empty() && script.checkpoints.back().frame >= number) {
            fault = "frame count " + std::to_string(number) + " leaves out the hash of frame " +
                    std::to_string(script.checkpoints.back().frame);
            return false;
        }
        script.counted = true;
        script.frameCount = number;
        return true;
    }
    FrameCheckpoint checkpoint{};
    if (!parseFrameNumber(first, checkpoint.frame) || !parseHash(second, checkpoint.hash) ||
        !extra.empty()) {
        fault = "bad hash note (# hash <frame> <16 hex digits>)";
        return false;
    }
    // Hashes must come before the count; with the check above this keeps every checkpoint below
    // frameCount.
    if (script.counted) {
        fault = "hash note after the frame count";
        return false;
    }
    // Checkpoint frames strictly increase; an equal frame is refused like a smaller one.
    if (!script.checkpoints.empty() && checkpoint.frame <= script.checkpoints.back().frame) {
        fault = "hash of frame " + std::to_string(checkpoint.frame) +
                " does not come after the hash of frame " +
                std::to_string(script.checkpoints.back().frame);
        return false;
    }
    script.checkpoints.push_back(checkpoint);
    return true;
}

bool parseLine(std::string_view line, std::uint32_t previousFrame, bool first,
               KeyScriptLine& parsed, std::string& fault) {
    std::string_view rest = line;
    const std::string_view frameWord = takeWord(rest);
    // The word is never empty here, since the line was stripped of leading blanks and is not
    // empty, but it may be a key word such as "L".
    if (!parseFrameNumber(frameWord, parsed.frame)) {
        fault =
            "bad frame number '" + printable(frameWord) + "' (a whole number from 0 to 4294967295)";
        return false;
    }
    // The first line may start at any frame, 0 included; each later one must be strictly greater.
    if (!first && parsed.frame <= previousFrame) {
        fault = "frame " + std::to_string(parsed.frame) + " does not come after frame " +
                std::to_string(previousFrame);
        return false;
    }
    rest = skipBlanks(rest);
    if (rest.empty()) {
        fault = "frame " + std::to_string(parsed.frame) + " has no keys (use - for none)";
        return false;
    }
    if (!parseKeys(takeWord(rest), parsed, fault)) return false;
    rest = skipBlanks(rest);
    // Only one key word is allowed; any second word on the line is a fault.
    if (!rest.empty()) {
        fault = "unexpected " + describe(rest.front()) + " after the keys";
        return false;
    }
    return true;
}

}  // namespace

bool parseFrameNumber(std::string_view text, std::uint32_t& frame) {
    // At most 10 digits keeps the 64-bit sum below 10^10 so it cannot overflow; leading zeros are
    // accepted, so "0000000042" is 42, and "4294967296" is refused by the limit check.
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return false;
    frame = static_cast<std::uint32_t>(value);
    return true;
}

std::string formatKeys(std::uint8_t keys, std::uint8_t repressed) {
    // Repressed bits outside keys are dropped; keys 18 with repressed 16 give "U*S", which
    // parseKeys reads back to the same bits.
    if (keys == 0) return "-";
    std::string text;
    for (const KeyLetter& k : kKeyLetters) {
        if ((keys & k.bit) == 0) continue;
        if ((repressed & k.bit) != 0) text += '*';
        text += k.letter;
    }
    return text;
}

bool parseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
    // Reset first so nothing of an earlier script survives in the result.
    script = KeyScript{};
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Counts every line, blank and note lines too, so the number in an error matches the file.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = skipBlanks(text.substr(0, end));
        // A last line without '\n' is taken whole and ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;

        KeyScriptLine parsed{};
        std::string fault;
        // Only frame lines decide which line is first; notes before it do not.
        const bool first = script.lines.empty();
        const bool good =
            line.front() == '#'
                ? parseNote(line, script, fault)
                : parseLine(line, first ? 0 : script.lines.back().frame, first, parsed, fault);
        if (!good) {
            error = "line " + std::to_string(lineNumber) + ": " + fault;
            // On failure the caller gets an empty script, never a half-filled one.
            script = KeyScript{};
            return false;
        }
        // Notes were already stored by parseNote; only frame lines are appended here.
        if (line.front() != '#') script.lines.push_back(parsed);
    }
    return true;
}

bool readKeyScript(const std::string& path, KeyScript& script, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open key script '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[65536];
    std::size_t n;
    // Reading stops once more than the limit is held, so an endless source costs at most one chunk
    // past 16 MiB; a file of exactly 16 MiB reads to its end and is accepted.
    while (text.size() <= kMaxKeyScriptBytes &&
           (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, n);
    }
    const bool readFailed = std::ferror(file) != 0;
    // errno is saved before fclose, which could change it.
    const int readErrno = errno;
    std::fclose(file);
    if (readFailed) {
        error = "cannot read key script '" + path + "': " + std::strerror(readErrno);
        return false;
    }
    if (text.size() > kMaxKeyScriptBytes) {
        error = "key script '" + path + "' is larger than 16 MiB";
        return false;
    }
    if (!parseKeyScript(text, script, error)) {
        // The parse error already starts with "line N: ", so the path goes before it.
        error = "key script '" + path + "', " + error;
        return false;
    }
    return true;
}

bool fitsEdition(const KeyScript& script, const std::string& path, int edition,
                 std::string& error) {
    // A script with no edition note (edition 0) fits every edition.
    if (script.edition == 0 || script.edition == edition) return true;
    error = "key script '" + path + "' was recorded by edition " + std::to_string(script.edition) +
            ", not edition " + std::to_string(edition);
    return false;
}

void KeyScriptPlayer::feed(std::uint32_t frame) {
    std::uint8_t wanted = held_;
    // Keys let go on the way, by a line that leaves them out or presses them again.
    std::uint8_t released = 0;
    // All lines due by this frame are taken at once; only the last one's keys are wanted, but
    // releases from every skipped line add up.
    while (next_ < script_.lines.size() && script_.lines[next_].frame <= frame) {
        const KeyScriptLine& line = script_.lines[next_++];
        // ~keys marks each key the line leaves out; for keys L (1) and nothing repressed this
        // gives 0xFE.
        released |= static_cast<std::uint8_t>(~line.keys | line.repressed);
        wanted = line.keys;
    }
    // Keys held before and still wanted that were released on the way: holding L, feeding lines
    // "-" and "L" together gives L, which is sent up and then down again.
    const std::uint8_t repressed = held_ & wanted & released;
    // Releases first, then presses, each through the same handling as the window messages.
    for (const KeyLetter& k : kKeyLetters) {
        if ((held_ & k.bit) != 0 && (wanted & k.bit) == 0) onKeyUp(k.virtualKey);
    }
    for (const KeyLetter& k : kKeyLetters) {
        // Without this up-then-down a key let go and taken again within one feed would look as if
        // held all along.
        if ((held_ & k.bit) != 0 && (repressed & k.bit) != 0) {
            onKeyUp(k.virtualKey);
            onKeyDown(k.virtualKey);
        } else if ((held_ & k.bit) == 0 && (wanted & k.bit) != 0) {
            onKeyDown(k.virtualKey);
        }
    }
    held_ = wanted;
}

// held_ is cleared but the cursor stays, so a later feed goes on from the next unread line.
void KeyScriptPlayer::releaseAll() {
    for (const KeyLetter& k : kKeyLetters) {
        if ((held_ & k.bit) != 0) onKeyUp(k.virtualKey);
    }
    held_ = 0;
}
