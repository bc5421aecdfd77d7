/*
 * Runs the game headlessly frame by frame through a TraceRecorder. runTrace writes each dumped
 * frame's op lines and every frame's summary line, and verifyRun compares frame hashes with a key
 * script's checkpoints. TraceSession points the game's drawing pointers at the recorder and its
 * own resources, loads the sound bank, routes each sound play into the recorder, then resets the
 * game; its destructor undoes this. Each frame feeds the scripted keys and starts a recorder frame
 * before composing, so the count and hash cover only that frame.
 */
#include "tools/trace/trace_run.h"

#include <cinttypes>

#include "assets/asset_loader.h"
#include "assets/sound_bank.h"
#include "game/game_state.h"
#include "gfx/draw_resources.h"
#include "platform/headless/headless.h"
#include "tools/trace/tee_target.h"
#include "tools/trace/trace_recorder.h"

using namespace platform;

namespace {

// The shared drawing resources of a trace, made as the application makes them.
struct TraceResources {
    Brush brush{{0.0f, 0.0f, 0.0f, 1.0f}};
    StrokeStyle stroke{{CapStyle::Round, CapStyle::Round, CapStyle::Flat, LineJoin::Miter, 10.0f,
                        DashStyle::Solid, 0.0f}};
    TextFormat largeText{
        {L"メイリオ", kFontWeightBlack, FontStyle::Normal, kFontStretchExtraExpanded, 56.0f, L""}};
    // Only the names of the bitmaps reach the trace; pictures need the real ones.
    Bitmap ship{PixelImage{}};
    Bitmap background{PixelImage{}};
};

// Puts the trace's recorder and resources where the game draws, for one run.
class TraceSession {
  public:
    TraceSession(TraceRecorder& recorder, FramePictures* pictures) {
        renderTarget = &recorder;
        brush = &resources_.brush;
        glowStroke = &resources_.stroke;
        largeTextFormat = &resources_.largeText;
        shipBitmap = pictures != nullptr ? pictures->ship() : &resources_.ship;
        backgroundBitmap = pictures != nullptr ? pictures->background() : &resources_.background;
        // The game plays through the real sound bank, loaded as start-up loads it,
        // into the headless backend's silent graphs; each play becomes a "sound"
        // line of the frame.
        for (const SoundFile& file : kSoundFiles) soundLoad(file.path, file.alias);
        // The listener holds the recorder by reference; the recorder is declared before the
        // session in both callers, so it outlives the listener, which the destructor clears.
        headless::setPlayListener(
            [&recorder](std::wstring_view file) { recorder.recordSound(soundAliasOf(file)); });
        resetGame();
    }
    // Clearing the listener first keeps sound shutdown from reaching the recorder.
    ~TraceSession() {
        headless::setPlayListener(nullptr);
        soundShutdown();
        renderTarget = nullptr;
        brush = nullptr;
        glowStroke = nullptr;
        largeTextFormat = nullptr;
        shipBitmap = nullptr;
        backgroundBitmap = nullptr;
    }
    // A copy's destructor would clear the listener and pointers while the original session is
    // still in use.
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

  private:
    TraceResources resources_;
};

}  // namespace

bool runTrace(const TraceOptions& options, const KeyScript& keys, FramePictures* pictures,
              std::FILE* out, std::string& error) {
    TraceRecorder recorder;
    TraceSession session(recorder, pictures);
    KeyScriptPlayer player(keys);
    // Without pictures the tee's second side is the recorder itself, but the tee is never drawn to
    // then.
    TeeTarget tee(recorder, pictures != nullptr ? *pictures->target() : recorder);
    bool written = true;
    for (std::uint32_t frame = 0; frame < options.frames && written; ++frame) {
        player.feed(frame);
        // The dump range is inclusive: dumpFirst 3 and dumpLast 5 dump frames 3, 4 and 5.
        const bool dump = options.dump && frame >= options.dumpFirst && frame <= options.dumpLast;
        RenderTarget* target = &recorder;
        if (dump && pictures != nullptr) target = &tee;
        recorder.beginFrame(dump);
        composeFrame(target);
        // A frame's op lines come before its summary line.
        if (dump) std::fwrite(recorder.keptLines().data(), 1, recorder.keptLines().size(), out);
        std::fprintf(out, "frame %" PRIu32 " ops %" PRIu32 " hash %016" PRIx64 "\n", frame,
                     recorder.opCount(), recorder.hash());
        // A failed picture ends the loop after that frame's summary line is already written.
        if (target == &tee) written = pictures->write(frame, error);
    }
    return written;
}

VerifyResult verifyRun(const KeyScript& keys) {
    TraceRecorder recorder;
    TraceSession session(recorder, nullptr);
    KeyScriptPlayer player(keys);
    VerifyResult result;
    const std::uint32_t frames = verifiedFrames(keys);
    std::size_t next = 0;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        player.feed(frame);
        recorder.beginFrame(false);
        composeFrame(&recorder);
        // Only the next unmatched checkpoint is compared, so a checkpoint whose frame is earlier
        // than a previous one is never reached.
        if (next == keys.checkpoints.size() || keys.checkpoints[next].frame != frame) continue;
        if (keys.checkpoints[next].hash != recorder.hash()) {
            result.equal = false;
            result.difference = keys.checkpoints[next];
            result.replayedHash = recorder.hash();
            // With checkpoints at frames 10 and 20 and frame 20 differing, lastEqual is 10; if the
            // first differs, anyEqual is false.
            result.lastEqual = next > 0 ? keys.checkpoints[next - 1].frame : 0;
            result.anyEqual = next > 0;
            return result;
        }
        ++next;
    }
    result.frames = frames;
    return result;
}

std::uint32_t verifiedFrames(const KeyScript& keys) {
    if (keys.counted) return keys.frameCount;
    // A last checkpoint at frame 41 gives 42 frames, 0 to 41.
    return keys.checkpoints.empty() ? 0 : keys.checkpoints.back().frame + 1;
}
