/*
 * Reads the trace tools' command line into TraceOptions and then checks the options that depend on
 * each other. Each option except --verify takes the next argument as its value. An unknown option
 * or a bare argument stops the parse with the usage line. A repeated option overrides the earlier
 * one, and fields that no option sets keep what the caller's TraceOptions held.
 */
#include "tools/trace/trace_options.h"

#include <string_view>

#include "tools/trace/key_script.h"

namespace {

constexpr const char* kUsage =
    "usage: [--frames N] [--keys FILE [--verify]] [--dump A-B] [--png DIR]";

// "A" alone dumps the single frame A; the first dash splits "A-B", so "5-" and "-5" fail on an
// empty number. dumpFirst and dumpLast may be written even when this fails.
bool parseDumpRange(std::string_view text, TraceOptions& options) {
    const std::size_t dash = text.find('-');
    const std::string_view first = text.substr(0, dash);
    const std::string_view last = dash == std::string_view::npos ? first : text.substr(dash + 1);
    return parseFrameNumber(first, options.dumpFirst) && parseFrameNumber(last, options.dumpLast) &&
           options.dumpFirst <= options.dumpLast;
}

}  // namespace

bool parseTraceOptions(int argc, const char* const* argv, TraceOptions& options,
                       std::string& error) {
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // The only option without a value.
        if (option == "--verify") {
            options.verify = true;
            continue;
        }
        if (option != "--frames" && option != "--keys" && option != "--dump" && option != "--png") {
            error = (option.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                    std::string(option) + "' (" + kUsage + ")";
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(option);
            return false;
        }
        // The value is taken as it stands even if it starts with '-': "--keys --verify" names a
        // file called "--verify".
        const std::string_view value = argv[++i];
        if (option == "--frames") {
            framesGiven = true;
            if (!parseFrameNumber(value, options.frames)) {
                error = "bad number for --frames: '" + std::string(value) +
                        "' (a whole number from 0 to 4294967295)";
                return false;
            }
        } else if (option == "--keys") {
            options.keysPath = value;
        } else if (option == "--png") {
            options.pngDirectory = value;
        } else {
            if (!parseDumpRange(value, options)) {
                error = "bad frame range for --dump: '" + std::string(value) +
                        "' (A or A-B with A <= B)";
                return false;
            }
            options.dump = true;
        }
    }
    // These checks come after the loop, so the order of the options does not matter.
    if (options.verify && options.keysPath.empty()) {
        error = "--verify checks a recorded run: give it with --keys FILE";
        return false;
    }
    // framesGiven counts any --frames, even one equal to the default 14300.
    if (options.verify && (options.dump || framesGiven)) {
        error =
            "--verify runs the frames the key script counts and prints no trace: leave out "
            "--frames, --dump and --png";
        return false;
    }
    if (!options.pngDirectory.empty() && !options.dump) {
        error = "--png draws the dumped frames: give them with --dump A-B";
        return false;
    }
    return true;
}
