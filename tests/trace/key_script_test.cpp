/*
 * Tests the key-script reader, writer and player. parseKeyScript turns lines of a frame number and
 * key letters into script lines, where '*' marks a key pressed again, reads '# edition', '# hash'
 * and '# frames' notes, and treats other '#' lines as comments. formatKeys writes keys back,
 * readKeyScript loads a file, and KeyScriptPlayer feeds a parsed script into the global keyDown
 * and keyLatched arrays frame by frame. The player tests clear those arrays first, because every
 * test in the process shares them.
 */
#include "tools/trace/key_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "app/input.h"

namespace {

// Lines may be indented and split by tabs or CRLF, '-' means no key held, and frame numbers must
// strictly increase.
TEST(KeyScript, ReadsFramesAndKeysSkippingBlankAndCommentLines) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(
        parseKeyScript("# frame keys\n\n10 LS\n12\tL\r\n  14 SRUD\n30 -\n# end", script, error))
        << error;
    ASSERT_EQ(script.lines.size(), 4u);
    const KeyScriptLine expected[] = {{10, kKeyLeft | kKeySpace, 0},
                                      {12, kKeyLeft, 0},
                                      {14, kKeySpace | kKeyRight | kKeyUp | kKeyDown, 0},
                                      {30, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(script.lines[i].frame, expected[i].frame);
        EXPECT_EQ(script.lines[i].keys, expected[i].keys);
    }
    // An empty text parses to an empty script and also drops the four lines the previous parse
    // left in script.
    ASSERT_TRUE(parseKeyScript("", script, error));
    EXPECT_TRUE(script.lines.empty());
    // 4294967295 is the largest 32-bit frame and is accepted; 4294967296 is rejected among the
    // malformed cases.
    ASSERT_TRUE(parseKeyScript("0 L\n4294967295 -", script, error)) << error;
    EXPECT_EQ(script.lines[1].frame, 4294967295u);
}

TEST(KeyScript, ReadsPressesAgainAndTheNotesOfARecordedRun) {
    KeyScript script;
    std::string error;
    // A hash note is read with or without a space after '#', in either hex case, as a full 64-bit
    // value; the frame count must not come before the last hash.
    ASSERT_TRUE(
        parseKeyScript("# skyrail 1.0.0\n# edition 2\n0 S\n120 L*S\n121 *L*S\n"
                       "# hash 0 00000000000000ff\n#hash 300 FFFFFFFFFFFFFFFE\n"
                       "# hashes and frames in prose are comments\n# frames 301\n",
                       script, error))
        << error;
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[1].keys, kKeyLeft | kKeySpace);
    // keys holds every key held on the line, repressed only those marked with '*', so a '*' key
    // counts in both.
    EXPECT_EQ(script.lines[1].repressed, kKeySpace);
    EXPECT_EQ(script.lines[2].repressed, kKeyLeft | kKeySpace);
    EXPECT_EQ(script.edition, 2);
    ASSERT_EQ(script.checkpoints.size(), 2u);
    EXPECT_EQ(script.checkpoints[0].frame, 0u);
    EXPECT_EQ(script.checkpoints[0].hash, 0xffu);
    EXPECT_EQ(script.checkpoints[1].hash, 0xfffffffffffffffeu);
    EXPECT_TRUE(script.counted);
    EXPECT_EQ(script.frameCount, 301u);

    // Written back in the one order, each key pressed again after its '*'.
    EXPECT_EQ(formatKeys(kKeySpace | kKeyLeft, kKeySpace), "L*S");
    EXPECT_EQ(formatKeys(kKeyDown | kKeyUp, kKeyDown | kKeyUp), "*U*D");
    // Keys come out in one fixed order whatever order their bits were set in, and no keys at all
    // come out as '-'.
    EXPECT_EQ(formatKeys(0, 0), "-");
}

// A malformed script and a fragment its error message must contain.
struct BadScript {
    std::string text;
    std::string fault;  // expected part of the message
};

// Lowercase letters, signs, overflowing numbers and text after the keys are all refused; bytes
// outside printable ASCII are named in hex, or shown as '?' inside a quoted frame number.
TEST(KeyScript, MalformedScriptsAreRejectedWithTheLineAndTheFault) {
    const BadScript cases[] = {
        {"10 X", "line 1: unknown key 'X'"},
        {"10 l", "unknown key 'l'"},
        {"10 LL", "key 'L' given twice"},
        {"10 -L", "unknown key '-'"},
        {"10 L-", "unknown key '-'"},
        {"10", "line 1: frame 10 has no keys"},
        {"10   ", "has no keys"},
        {"10 L junk", "unexpected 'j' after the keys"},
        {"10 L # note", "unexpected '#' after the keys"},
        {"abc L", "bad frame number 'abc'"},
        {"-5 L", "bad frame number '-5'"},
        {"+5 L", "bad frame number '+5'"},
        {"4294967296 L", "bad frame number '4294967296'"},
        {"99999999999999999999 L", "bad frame number"},
        {"10 L\n5 R", "line 2: frame 5 does not come after frame 10"},
        {"# c\n10 L\n\n10 R", "line 4: frame 10 does not come after frame 10"},
        {std::string("10 L\x00", 5), "unknown key byte 0x00"},
        {std::string("10 L \x00", 6), "unexpected byte 0x00 after the keys"},
        {std::string("1\x00 L", 5), "bad frame number '1?'"},
        {"10 \xc3\xa9", "unknown key byte 0xc3"},
        {"10 L*", "line 1: '*' at the end of the keys"},
        {"10 *", "'*' at the end of the keys"},
        {"10 **S", "unknown key '*'"},
        {"10 *-", "unknown key '-'"},
        {"10 S*S", "key 'S' given twice"},
        {"# hash 5 0123", "line 1: bad hash note"},
        {"# hash 5 0123456789abcdeg", "bad hash note"},
        {"# hash x 0123456789abcdef", "bad hash note"},
        {"# hash 5 0123456789abcdef 7", "bad hash note"},
        {"# hash 5 0123456789abcdef\n# hash 5 0123456789abcdef",
         "line 2: hash of frame 5 does not come after the hash of frame 5"},
        {"# frames 5\n# hash 3 0123456789abcdef", "line 2: hash note after the frame count"},
        {"# hash 5 0123456789abcdef\n# frames 5", "frame count 5 leaves out the hash of frame 5"},
        {"# frames", "bad frame count note"},
        {"# frames 5\n# frames 6", "second frame count note"},
        {"# edition 3", "bad edition note"},
        {"# edition 1\n# edition 1", "second edition note"},
    };
    for (const BadScript& c : cases) {
        KeyScript script;
        std::string error;
        // A failed parse must also leave no lines or checkpoints behind, so a half-read script is
        // never used.
        EXPECT_FALSE(parseKeyScript(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << "got: " << error;
        // Errors stay on one line so a tool can print each as a single stderr line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(script.lines.empty());
        EXPECT_TRUE(script.checkpoints.empty());
    }
}

// Seed 5 makes the 20000 scripts the same every run; the alphabet mixes valid keys with 'x',
// '\xff' and line endings.
TEST(KeyScript, RandomInputNeverCrashesAndErrorsStayOnOneLine) {
    std::mt19937 random(5);
    const char alphabet[] = "0123456789 LURDS-#\n\t\rx\xff";
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 40, ' ');
        // sizeof alphabet - 1 leaves out the terminating NUL.
        for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
        KeyScript script;
        std::string error;
        if (!parseKeyScript(text, script, error)) {
            ASSERT_FALSE(error.empty());
            ASSERT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST(KeyScript, UnreadableOrEndlessFileIsAnError) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(readKeyScript("/nonexistent/keys.txt", script, error));
    EXPECT_NE(error.find("cannot open key script '/nonexistent/keys.txt'"), std::string::npos)
        << error;
    // A directory opens but fails on read, which must still be an error naming the path.
    EXPECT_FALSE(readKeyScript("/", script, error));  // a directory opens but cannot be read
    EXPECT_NE(error.find("key script '/'"), std::string::npos) << error;
    // /dev/zero never reaches its end, so the reader must stop at its 16 MiB limit instead of
    // reading forever.
    EXPECT_FALSE(readKeyScript("/dev/zero", script, error));  // never ends
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
}

TEST(KeyScript, PlayerFeedsChangesThroughTheKeyHandlers) {
    // The player writes into global arrays, so state left by earlier tests is cleared first.
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyLatched, 0, sizeof keyLatched);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript("2 LS\n4 L\n5 LS\n7 -", script, error));
    KeyScriptPlayer player(script);

    // Per frame: left held, and whether the space bar fires a volley.
    const struct {
        bool left;
        bool fires;
    } frames[] = {{false, false}, {false, false}, {true, true},  {true, false},
                  {true, false},  {true, true},   {true, false}, {false, false}};
    // Trace of "2 LS, 4 L, 5 LS, 7 -": left is held on frames 2 to 6; space goes down at 2, up at
    // 4 and down again at 5, so only frames 2 and 5 fire, and held frames 3 and 6 do not.
    for (std::uint32_t frame = 0; frame < 8; ++frame) {
        player.feed(frame);
        EXPECT_EQ(keyDown[kVkLeft] == 1, frames[frame].left) << "frame " << frame;
        EXPECT_EQ(keyPressedOnce(kVkSpace) == 1, frames[frame].fires) << "frame " << frame;
    }
}

// A '*' line fires a fresh volley although the space bar looks held on both
// frames; fed with frames left out, a release on the way still counts.
TEST(KeyScript, PlayerPressesAgainWhatWasReleasedBetweenFrames) {
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyLatched, 0, sizeof keyLatched);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript("1 S\n2 *S\n3 LS\n4 L*S\n6 -\n7 S\n8 L\n9 S", script, error));
    KeyScriptPlayer player(script);
    const struct {
        std::uint32_t frame;
        bool fires;
    } frames[] = {{0, false}, {1, true},  {2, true},  {3, false},
                  {4, true},  {5, false}, {8, false}, {9, true}};
    for (const auto& f : frames) {
        player.feed(f.frame);
        EXPECT_EQ(keyPressedOnce(kVkSpace) == 1, f.fires) << "frame " << f.frame;
    }
    // Space has been held since frame 9; releaseAll lets go of it.
    player.releaseAll();
    EXPECT_EQ(keyDown[kVkSpace], 0);

    KeyScript skipping;
    ASSERT_TRUE(parseKeyScript("0 S\n2 -\n3 S", skipping, error));
    KeyScriptPlayer skipper(skipping);
    skipper.feed(0);
    EXPECT_EQ(keyPressedOnce(kVkSpace), 1);
    // Jumping from 0 to 5 passes the release at 2 and the press at 3, so space counts as a new
    // press although it was held at both fed frames.
    skipper.feed(5);
    EXPECT_EQ(keyPressedOnce(kVkSpace), 1) << "released at 2 and pressed at 3";
}

}  // namespace
