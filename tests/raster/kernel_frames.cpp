// Pictures rendered by one build of the pixel kernels, the build this program
// is linked with: frames of a stage pass played with a key script, and the
// benchmark's busy made-up frame. One line per picture, "<name> <hash>", the
// hash an FNV-1a of its pixels. Exits with 77 when the CPU cannot run the build.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "game/game_state.h"
#include "platform/raster/software_target.h"
#include "tools/bench/bench_assets.h"
#include "tools/bench/op_buffer.h"
#include "tools/bench/synthetic_frame.h"
#include "tools/trace/key_script.h"

using namespace platform;

namespace {

constexpr SizeU kFrameSize{600, 720};
constexpr std::uint32_t kPassFrames = 14300;
// Every 50th frame, and every 10th through the closing texts and the stage picture.
bool isRendered(std::uint32_t frame) {
    return frame % 50 == 0 || (frame >= 13500 && frame % 10 == 0);
}

std::uint64_t hashPixels(const PixelImage& image) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::uint32_t pixel : image.pixels) {
        hash ^= pixel;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void printPicture(const char* name, std::uint32_t frame, const OpBuffer& ops,
                  SoftwareRenderTarget& target) {
    target.BeginDraw();
    ops.replay(target);
    target.EndDraw();
    std::printf("%s %" PRIu32 " %016" PRIx64 "\n", name, frame, hashPixels(target.frame()));
}

}  // namespace

int main(int argc, char** argv) {
#if defined(SKYRAIL_RASTER_KERNELS) && SKYRAIL_RASTER_KERNELS == 3
    if (!__builtin_cpu_supports("x86-64-v3")) {
        std::puts("this CPU cannot run x86-64-v3 code");
        return 77;
    }
#endif
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KEY_SCRIPT DATA_DIR\n", argv[0]);
        return 2;
    }
    KeyScript keys;
    std::string error;
    if (!readKeyScript(argv[1], keys, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::string notes = setUpBenchResources(argv[2]);
    if (!notes.empty()) {
        std::fputs(notes.c_str(), stderr);
        return 2;
    }

    SoftwareRenderTarget target(kFrameSize);
    OpBuffer ops(kFrameSize);
    ops.BeginDraw();
    drawSyntheticFrame(&ops);
    printPicture("synthetic", 0, ops, target);

    resetGame();
    KeyScriptPlayer player(keys);
    for (std::uint32_t frame = 0; frame < kPassFrames; ++frame) {
        player.feed(frame);
        ops.BeginDraw();
        composeFrame(&ops);
        if (isRendered(frame)) printPicture("frame", frame, ops, target);
    }
    return 0;
}
