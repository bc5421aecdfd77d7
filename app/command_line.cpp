/*
 * Turns the program's arguments into LaunchOptions or an early exit, and builds the --help text.
 * Each option is one row of kOptions. readCommandLine finds a row with findOption, then either
 * returns the row's print text with status 0 or calls its store function to fill LaunchOptions.
 * Every mistake goes through mistake(), which gives exit status 2 and one line for standard error.
 * usageText walks the same option table, then the key and environment tables, through addRow, so a
 * new row appears in --help with no other change.
 */
#include "app/command_line.h"

#include <string_view>

#include "app/version.h"
#include "assets/data_folder.h"
#include "game/edition.h"

namespace {

// readCommandLine calls print only for an option without a value, and otherwise calls store
// without a null check, so a row with a valueName must set store.
struct Option {
    const char* name;       // without the leading "--"
    const char* valueName;  // shown in --help; null for an option without a value
    const char* help;
    // Prints instead of playing (--help, --version); null for the rest.
    std::string (*print)();
    // Stores the value (null when the option takes none); false when it is bad.
    bool (*store)(const char* value, LaunchOptions& options);
};

// The --version output, ending in a newline like usageText's.
std::string versionText() {
    return std::string(kProgramName) + " " + kVersion + "\n";
}

// A scale from the command line is marked required, so chooseWindowScale refuses it rather than
// shrinking it when the desktop cannot hold it. A failed parse leaves the options untouched.
bool storeScale(const char* value, LaunchOptions& options) {
    if (!parseWindowScale(value, &options.display.scale)) return false;
    options.display.scaleRequired = true;
    return true;
}

bool storeFullscreen(const char*, LaunchOptions& options) {
    options.display.fullscreen = true;
    return true;
}

bool storeSmooth(const char*, LaunchOptions& options) {
    options.display.smooth = true;
    return true;
}

// A file name may be anything but empty.
bool storePath(const char* value, std::string& path) {
    // Rejects "--record=" with nothing after the sign, or an empty next argument; readCommandLine
    // then reports a bad value.
    if (*value == '\0') return false;
    path = value;
    return true;
}

// Rows appear in --help in this order. findOption takes the first row whose name matches, so a
// later row with the same name would never be reached.
constexpr Option kOptions[] = {
    {"help", nullptr, "print this help and exit", usageText, nullptr},
    {"version", nullptr, "print the version and exit", versionText, nullptr},
    {"scale", "N", "open the window at N times 600 x 720 (1 to what the desktop holds)", nullptr,
     storeScale},
    {"fullscreen", nullptr, "start in desktop fullscreen", nullptr, storeFullscreen},
    {"smooth", nullptr, "scale smoothly to the largest fit, not by whole factors", nullptr,
     storeSmooth},
    {"record", "FILE", "record the run as a key script in FILE", nullptr,
     [](const char* value, LaunchOptions& options) {
         return storePath(value, options.recordPath);
     }},
    {"force", nullptr, "let --record replace an existing FILE", nullptr,
     [](const char*, LaunchOptions& options) {
         // Allowed only together with --record. readCommandLine checks this after all arguments
         // are read, so the two may come in either order.
         options.force = true;
         return true;
     }},
    {"replay", "FILE", "play the run recorded in FILE, then play on", nullptr,
     [](const char* value, LaunchOptions& options) {
         return storePath(value, options.replayPath);
     }},
};

struct Key {
    const char* keys;
    const char* action;
};

// Text only: usageText is the only reader of this table.
constexpr Key kKeys[] = {
    {"arrow keys", "move the ship (held)"},
    {"space", "fire one volley per press"},
    {"P, Pause", "pause and resume"},
    {"M", "mute and unmute all sound"},
    {"minus, plus", "volume down, up (also the keypad's and the volume keys)"},
    {"F11, Alt+Enter", "desktop fullscreen on and off"},
    {"F10", "sharp whole-factor or smooth scaling"},
    {"F12", "save the game's frame as a PNG screenshot"},
    {"game controller", "d-pad or left stick to move, south button to fire, Start to pause"},
    {"close button, Alt+F4", "quit"},
};

struct EnvironmentVariable {
    const char* name;
    const char* effect;
};

// Text only: usageText is the only reader of this table.
constexpr EnvironmentVariable kEnvironment[] = {
    {"SKYRAIL_DATA_DIR", "read the pictures and sounds from this folder only"},
    {"SKYRAIL_NO_MESSAGE_BOX=1", "no message boxes (the text still goes to standard error)"},
    {"SDL_AUDIODRIVER=dummy", "play silently"},
    {"SDL_RENDER_DRIVER", "SDL's renderer for showing frames (software by default)"},
    {"SDL_GAMECONTROLLERCONFIG", "mappings for game controllers SDL does not know"},
};

// One line of a two-column list, the first column padded to width.
void addRow(std::string& text, std::string_view left, std::string_view right, std::size_t width) {
    // Pads left to width characters; a left column of width or more gets a single space instead.
    // Example: "--scale N" is 9 characters, so 17 spaces follow, and the right column starts 28
    // characters in, after the two-space indent.
    text += "  ";
    text += left;
    text += std::string(left.size() < width ? width - left.size() : 1, ' ');
    text += right;
    text += '\n';
}

// Exact match against the name without "--". It returns null for an unknown name, which
// readCommandLine reports as a mistake.
const Option* findOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// Exit status 2, no standard output, and an error such as "<program>: unknown option '--x' (see
// <program> --help)".
CommandLineOutcome mistake(const std::string& what) {
    return {
        2, {}, std::string(kProgramName) + ": " + what + " (see " + kProgramName + " --help)\n"};
}

}  // namespace

std::string usageText() {
    // The left column's width in every section, padding included; longer entries get one space.
    constexpr std::size_t kWidth = 26;
    std::string text = std::string("Usage: ") + kProgramName + " [OPTION]...\n";
    text += std::string("A vertical-scrolling neon shoot-'em-up (") + kEditionSummary + ").\n";
    text += "\nOptions:\n";
    for (const Option& option : kOptions) {
        std::string left = std::string("--") + option.name;
        if (option.valueName != nullptr) left += std::string(" ") + option.valueName;
        addRow(text, left, option.help, kWidth);
    }
    text += "\nKeys:\n";
    for (const Key& key : kKeys) addRow(text, key.keys, key.action, kWidth);
    text +=
        "\nFiles:\n"
        "  images/back01.png, images/jiki1.png and six sounds in sound/ (bgm01.mp3,\n"
        "  bgm02.mp3, bgm03.mp3, bom2.mp3, SHOT.mp3, Loc2.mp3), read at start-up from\n"
        "  the first of these folders:\n"
        "    1. $SKYRAIL_DATA_DIR, when it is set (then no other folder is tried)\n"
        "    2. the current directory, when it has both images/ and sound/\n"
        "    3. the installed data folder, ";
    // The installed folder is computed when the help is built, not written into the text.
    text += installedDataFolder().string() + "\n";
    text +=
        "  $XDG_CONFIG_HOME/skyrail/settings.ini (else ~/.config/skyrail/): fullscreen,\n"
        "  scale, smoothing, volume and mute, written when the player changes one\n"
        "  $XDG_CONFIG_HOME/skyrail/gamecontrollerdb.txt: mappings for more controllers\n"
        "  <pictures>/Skyrail/: the screenshots (XDG_PICTURES_DIR, else ~/Pictures)\n";
    text += "\nEnvironment:\n";
    for (const EnvironmentVariable& variable : kEnvironment) {
        addRow(text, variable.name, variable.effect, kWidth);
    }
    text +=
        "\nExit status:\n"
        "  0  the window was closed normally, or --help or --version\n"
        "  1  the game could not start: no display, or a missing or broken picture\n"
        "     or sound (standard error names the file and the folders looked in);\n"
        "     or its display went away during play; or the recording could not be saved\n"
        "  2  an unknown option or a bad value, or a --scale the desktop cannot hold;\n"
        "     a run to replay that is malformed or of the other edition; a file to\n"
        "     record that exists without --force\n";
    return text;
}

CommandLineOutcome readCommandLine(int argc, const char* const* argv, LaunchOptions& options) {
    // argv[0] is skipped. The loop returns at the first word that ends the program, so later words
    // are never looked at: "--help --bogus" prints the help with status 0, while "--bogus --help"
    // is a mistake.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // No option takes positional arguments, so any word not starting with '-' is rejected.
        if (!word.starts_with("-"))
            return mistake("unexpected argument '" + std::string(word) + "'");
        // Short forms, a lone "-" and a bare "--" end up here, because an option needs at least
        // one character after "--".
        if (word.size() < 3 || !word.starts_with("--")) {
            return mistake("unknown option '" + std::string(word) + "'");
        }
        const std::size_t equals = word.find('=');
        // The name runs from after "--" to the first '=' or to the end. For "--scale=3", equals is
        // 7, so the name is 7 - 2 = 5 characters: "scale".
        const std::string_view name = word.substr(2, equals == word.npos ? word.npos : equals - 2);
        const Option* option = findOption(name);
        if (option == nullptr) return mistake("unknown option '--" + std::string(name) + "'");
        const std::string shownName = "--" + std::string(name);
        if (option->valueName == nullptr) {
            // Even an empty value ("--help=") is a mistake for an option that takes none.
            if (equals != word.npos) return mistake("option '" + shownName + "' takes no value");
            // --help and --version exit at once with status 0; options stored before them go
            // unused.
            if (option->print != nullptr) return {0, option->print(), {}};
            option->store(nullptr, options);
            continue;
        }
        // The value is the text after the first '=' or else the whole next argument, taken even if
        // it starts with "--": "--record --force" records to a file named "--force".
        const char* value = nullptr;
        if (equals != word.npos) {
            // Points into argv[i] itself, since word views it: for "--scale=3", equals is 7 and
            // the value starts at offset 8.
            value = argv[i] + equals + 1;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return mistake("option '" + shownName + "' needs a value (" + option->valueName + ")");
        }
        if (!option->store(value, options)) {
            return mistake("bad value '" + std::string(value) + "' for option '" + shownName + "'");
        }
    }
    // Checked after the loop so that --force may come before or after --record.
    if (options.force && options.recordPath.empty()) {
        return mistake("option '--force' only goes with --record FILE");
    }
    return {};
}
