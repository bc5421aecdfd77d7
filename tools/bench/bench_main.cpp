// The renderer benchmark: replays the stage headless (or a made-up busy
// frame), records each frame's drawing calls, then renders the recorded frame
// a few times with the software renderer and keeps the fastest run. On a busy
// machine one unlucky run can make any frame look slow, so the slowest frames
// of the run are played again at the end and timed with more renders; those
// figures replace the first ones. With --cold every render starts with the
// processor's caches emptied, as the game's frames do (cold_caches.h). No
// sound is loaded into the sound bank, so the game's sounds cost a look-up and
// play nothing. Prints the re-timed frames, then
//   edition E stage|synthetic threads T repeat R most_ops N [caches cold]
//   frames N median_ms X worst_ms Y worst_frame F peak_rss_kb M
// With --soak, every pass of the stage also reports on its own, with the stage
// clock after its last frame (0 when the stage wrapped) and the peak memory:
//   pass K median_ms X worst_ms Y stage_clock C peak_rss_kb M
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/edition.h"
#include "game/game_state.h"
#include "gfx/draw_resources.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/software_target.h"
#include "tools/bench/bench_assets.h"
#include "tools/bench/bench_options.h"
#include "tools/bench/cold_caches.h"
#include "tools/bench/op_buffer.h"
#include "tools/bench/peak_memory.h"
#include "tools/bench/synthetic_frame.h"
#include "tools/trace/key_script.h"

using namespace platform;

namespace {

constexpr SizeU kFrameSize{600, 720};
constexpr auto kPassFrames = static_cast<std::uint32_t>(kStageLength);
// The slowest frames of a run are timed again with this many times the renders.
constexpr std::size_t kRetimedFrames = 20;
constexpr int kRetimeFactor = 5;
constexpr int kRetimeLeastRepeat = 15;

// The fastest of `repeat` renders of the recorded frame, in milliseconds,
// each started with the caches emptied where `cold` is given.
double timeFrame(const OpBuffer& ops, SoftwareRenderTarget& target, int repeat,
                 CacheEmptier* cold) {
    double best = 1e30;
    for (int r = 0; r < repeat; ++r) {
        if (cold != nullptr) cold->empty();
        const auto start = std::chrono::steady_clock::now();
        target.BeginDraw();
        ops.replay(target);
        target.EndDraw();
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// Records frame n of the run into ops.
void recordFrame(std::uint32_t n, const BenchOptions& options, KeyScriptPlayer& player,
                 OpBuffer& ops) {
    ops.BeginDraw();
    if (options.synthetic) {
        drawSyntheticFrame(&ops);
    } else {
        player.feed(n);
        composeFrame(&ops);
    }
    ops.EndDraw();
}

// Indices into times of the slowest frames, slowest first.
std::vector<std::size_t> slowestFrames(const std::vector<double>& times) {
    std::vector<std::size_t> order(times.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t kept = std::min(kRetimedFrames, order.size());
    std::partial_sort(order.begin(), order.begin() + kept, order.end(),
                      [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
    order.resize(kept);
    return order;
}

// Plays the run again from the start (the game is deterministic) and times the
// slowest frames anew, keeping the better figure of each; prints one line per
// frame, slowest first. Returns the index of the slowest frame after that.
std::size_t retimeSlowest(std::vector<double>& times, const BenchOptions& options,
                          const KeyScript& keys, SoftwareRenderTarget& target, OpBuffer& ops,
                          CacheEmptier* cold) {
    std::vector<std::size_t> slow = slowestFrames(times);
    if (slow.empty()) return 0;
    const std::vector<double> before = times;
    std::vector<std::size_t> pending = slow;
    std::sort(pending.begin(), pending.end());
    const int repeat = std::max(kRetimeLeastRepeat, kRetimeFactor * options.repeat);
    resetGame();
    KeyScriptPlayer player(keys);
    std::size_t next = 0;
    for (std::uint32_t n = 0; next < pending.size(); ++n) {
        recordFrame(n, options, player, ops);
        if (n < options.from || n - options.from != pending[next]) continue;
        times[pending[next]] = std::min(times[pending[next]], timeFrame(ops, target, repeat, cold));
        ++next;
    }
    std::sort(slow.begin(), slow.end(),
              [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
    std::printf("slowest %zu frames, re-timed best of %d:\n", slow.size(), repeat);
    for (std::size_t index : slow) {
        std::printf("  frame %zu ms %.3f first_ms %.3f\n", options.from + index, times[index],
                    before[index]);
    }
    return slow.front();
}

// The picture of frame `frame` of the run, played from the start once more.
PixelImage pictureOf(std::uint32_t frame, const BenchOptions& options, const KeyScript& keys,
                     SoftwareRenderTarget& target, OpBuffer& ops) {
    resetGame();
    KeyScriptPlayer player(keys);
    for (std::uint32_t n = 0; n <= frame; ++n) recordFrame(n, options, player, ops);
    timeFrame(ops, target, 1, nullptr);
    return target.frame();
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    std::string error;
    KeyScript keys;
    if (!parseBenchOptions(argc, argv, options, error) ||
        (!options.keysPath.empty() && !readKeyScript(options.keysPath, keys, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.synthetic && !options.framesGiven) options.frames = 20;

    const std::string notes = setUpBenchResources(SKYRAIL_DATA_DIR);
    if (!notes.empty()) std::fputs(notes.c_str(), stderr);

    // A machine short of memory gets a message, not an abort.
    std::unique_ptr<CacheEmptier> cold;
    if (options.cold) {
        try {
            cold = std::make_unique<CacheEmptier>(kColdCacheBytes);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "not enough memory for --cold: it reads through %zu MiB\n",
                         kColdCacheBytes >> 20);
            return 1;
        }
    }
    SoftwareRenderTarget target(kFrameSize);
    target.setThreadCount(options.threads);
    OpBuffer ops(kFrameSize);
    renderTarget = &ops;
    resetGame();
    KeyScriptPlayer player(keys);

    std::vector<double> times;
    times.reserve(options.soak ? std::min(options.frames, kPassFrames) : options.frames);
    std::size_t mostOps = 0;
    std::size_t worstIndex = 0;
    for (std::uint32_t n = 0; n < options.frames; ++n) {
        recordFrame(n, options, player, ops);
        if (n < options.from) continue;
        mostOps = std::max(mostOps, ops.size());
        times.push_back(timeFrame(ops, target, options.repeat, cold.get()));
        if (times.back() >= times[worstIndex]) worstIndex = times.size() - 1;
        // The timings of a pass are dropped once reported, so a soak run's memory stays flat.
        if (options.soak && (n + 1) % kPassFrames == 0) {
            std::printf("pass %u median_ms %.3f worst_ms %.3f stage_clock %g peak_rss_kb %ld\n",
                        (n + 1) / kPassFrames, median(times), times[worstIndex],
                        static_cast<double>(stageClock), peakResidentKb());
            std::fflush(stdout);
            times.clear();
            worstIndex = 0;
        }
    }
    if (times.empty()) {
        // A soak run has reported all its passes already.
        if (!options.soak)
            std::printf("frames 0 median_ms 0 worst_ms 0 worst_frame 0 peak_rss_kb %ld\n",
                        peakResidentKb());
        return 0;
    }
    if (!options.soak) worstIndex = retimeSlowest(times, options, keys, target, ops, cold.get());
    const std::uint32_t worstFrame = options.from + static_cast<std::uint32_t>(worstIndex);
    if (!options.pngPath.empty() &&
        !writePng(pictureOf(worstFrame, options, keys, target, ops), options.pngPath)) {
        std::fprintf(stderr, "cannot write %s\n", options.pngPath.c_str());
        return 1;
    }

    std::printf("edition %d %s threads %d repeat %d most_ops %zu%s\n", kEdition,
                options.synthetic ? "synthetic" : "stage", options.threads, options.repeat, mostOps,
                options.cold ? " caches cold" : "");
    std::printf("frames %zu median_ms %.3f worst_ms %.3f worst_frame %u peak_rss_kb %ld\n",
                times.size(), median(times), times[worstIndex], worstFrame, peakResidentKb());
    return 0;
}
