// skyrail-trace / skyrail2-trace: runs the game headless and writes its frame trace.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/edition.h"
#include "tools/trace/frame_pictures.h"
#include "tools/trace/key_script.h"
#include "tools/trace/trace_options.h"
#include "tools/trace/trace_run.h"

namespace {

// Prints how the recorded run compared; 0 when every checkpoint was equal, else 1.
int reportVerification(const VerifyResult& result) {
    if (result.equal) {
        std::printf("verified %" PRIu32 " frames\n", result.frames);
        return 0;
    }
    const std::uint32_t differs = result.difference.frame;
    std::printf("checkpoint at frame %" PRIu32 " differs: recorded %016" PRIx64
                ", replayed %016" PRIx64 "\n",
                differs, result.difference.hash, result.replayedHash);
    // Between the last equal checkpoint and this one the run carries no hash.
    const std::uint32_t from = result.anyEqual ? result.lastEqual + 1 : 0;
    if (from == differs) {
        std::printf("first differing frame: %" PRIu32 "\n", differs);
    } else {
        std::printf("first differing frame: one of %" PRIu32 " to %" PRIu32 "\n", from, differs);
    }
    return 1;
}

// Status 2: the command line or an input is wrong and no frame has run; 1: a run failed.
int fail(const char* program, const std::string& message, int status = 2) {
    const char* slash = std::strrchr(program, '/');
    std::fprintf(stderr, "%s: %s\n", slash != nullptr ? slash + 1 : program, message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "skyrail-trace";
    TraceOptions options;
    KeyScript keys;
    std::string error;
    if (!parseTraceOptions(argc, argv, options, error)) return fail(program, error);
    if (!options.keysPath.empty() && !readKeyScript(options.keysPath, keys, error)) {
        return fail(program, error);
    }
    if (!fitsEdition(keys, options.keysPath, kEdition, error)) return fail(program, error);
    if (options.verify) {
        if (keys.checkpoints.empty()) {
            return fail(program, "key script '" + options.keysPath + "' carries no frame hashes");
        }
        const int status = reportVerification(verifyRun(keys));
        if (std::fflush(stdout) != 0) return fail(program, "cannot write the result", 1);
        return status;
    }

    FramePictures pictures;
    const bool drawing = !options.pngDirectory.empty();
    if (drawing && !pictures.open(SKYRAIL_DATA_DIR, options.pngDirectory, error)) {
        return fail(program, error);
    }

    static char outputBuffer[1 << 20];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    const bool ran = runTrace(options, keys, drawing ? &pictures : nullptr, stdout, error);
    if (std::fflush(stdout) != 0) return fail(program, "cannot write the trace", 1);
    if (!ran) return fail(program, error, 1);
    return 0;
}
