/*
 * Parses the benchmark's arguments into BenchOptions from left to right. The three flags just set
 * their field, every other option takes the next argument as its value, and a later option
 * overwrites what an earlier one set. Any unknown word, missing value or bad number stops parsing
 * with a one-line error.
 */
#include "tools/bench/bench_options.h"

#include <cstdint>
#include <string_view>

#include "tools/trace/key_script.h"

namespace {

constexpr const char* kUsage =
    "usage: [--frames N] [--from F] [--frame F] [--keys FILE] [--threads T] [--repeat R] "
    "[--synthetic] [--png FILE] [--soak] [--cold]";

// A lone frame is timed best of this many unless --repeat says otherwise.
constexpr int kLoneFrameRepeat = 7;

// A count from 1 to max.
bool parseCount(std::string_view text, int max, int& count) {
    // parseFrameNumber gives the unsigned value, and the range check runs before the narrowing
    // cast, so a number above max never reaches count.
    std::uint32_t value = 0;
    if (!parseFrameNumber(text, value) || value < 1 || value > static_cast<std::uint32_t>(max))
        return false;
    count = static_cast<int>(value);
    return true;
}

}  // namespace

bool parseBenchOptions(int argc, const char* const* argv, BenchOptions& options,
                       std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        bool* flag = option == "--synthetic" ? &options.synthetic
                     : option == "--soak"    ? &options.soak
                     : option == "--cold"    ? &options.cold
                                             : nullptr;
        if (flag != nullptr) {
            *flag = true;
            continue;
        }
        // A word starting with "-" is reported as an unknown option and anything else as a stray
        // argument, each with the usage text.
        if (option != "--frames" && option != "--from" && option != "--frame" &&
            option != "--keys" && option != "--threads" && option != "--repeat" &&
            option != "--png") {
            error = (option.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                    option + "' (" + kUsage + ")";
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + option;
            return false;
        }
        const std::string_view value = argv[++i];
        bool good = true;
        if (option == "--frames") {
            good = parseFrameNumber(value, options.frames);
            options.framesGiven = true;
        } else if (option == "--from") {
            good = parseFrameNumber(value, options.from);
        } else if (option == "--frame") {
            // Frame F alone: the frames before it run untimed.
            good = parseFrameNumber(value, options.from) && options.from < UINT32_MAX;
            options.frames = options.from + 1;
            options.framesGiven = true;
        } else if (option == "--threads") {
            good = parseCount(value, 64, options.threads);
        } else if (option == "--repeat") {
            good = parseCount(value, 1000, options.repeat);
            options.repeatGiven = true;
        } else if (option == "--keys") {
            options.keysPath = value;
        } else {
            options.pngPath = value;
        }
        if (!good) {
            error = "bad number for " + option + ": '" + std::string(value) + "'";
            return false;
        }
    }
    // This is also true when --from and --frames name a single frame, as in --from 99 --frames
    // 100. An explicit --repeat wins wherever it stands.
    if (options.frames == options.from + 1 && !options.repeatGiven)
        options.repeat = kLoneFrameRepeat;
    return true;
}
