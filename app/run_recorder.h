// Recording a run played in the window: the keys held as each frame ran, as a
// key script the trace tools replay, with the frame hashes of the trace every
// kCheckpointPeriod frames so a replay can prove it drew the very same frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/render.h"
#include "tools/trace/tee_target.h"
#include "tools/trace/trace_recorder.h"

inline constexpr std::uint32_t kCheckpointPeriod = 300;

class RunRecorder {
  public:
    RunRecorder() = default;
    // An unfinished recording leaves its temporary file, as a killed program would.
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Starts the file under a temporary name beside path, with the header
    // naming program, version and edition. Refuses an existing path unless
    // force; on failure returns false with one line in error.
    bool open(const std::string& path, bool force, const std::string& program,
              const std::string& version, int edition, std::string& error);
    bool recording() const { return file_ != nullptr; }
    const std::string& temporaryPath() const { return temporaryPath_; }

    // Around each frame the game runs: the keys as the frame sees them are
    // written down, and the frame drawn on the returned target, which is the
    // given one with the trace recorder beside it.
    platform::RenderTarget* beginFrame(platform::RenderTarget* target);
    void endFrame();
    // A sound the frame plays belongs to its hash, in its place among the drawing.
    void hearSound(std::wstring_view alias);

    // Writes the last frame's hash and the frame count and gives the file its
    // name. False with one line in error when that fails (the run then stays
    // under the temporary name if it was written whole).
    bool finish(std::string& error);

    // Drops the run and its temporary file (the program could not start).
    void discard();

    // Set when a write failed: the recording stopped, its file was removed,
    // and this one line says why. Cleared when read.
    bool failed() const { return !failure_.empty(); }
    std::string takeFailure();
    std::uint32_t frames() const { return frames_; }

  private:
    void write(const char* text, std::size_t size);
    void fail(const std::string& what, int error);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string temporaryPath_;
    bool force_ = false;
    std::string failure_;

    TraceRecorder trace_;
    TeeTarget tee_{trace_, trace_};
    bool inFrame_ = false;
    std::uint32_t frames_ = 0;
    std::uint64_t lastHash_ = 0;
    std::uint8_t held_ = 0;
    std::uint32_t releases_[8] = {};
    bool unflushed_ = false;
};

// The run the window records; idle unless --record was given.
extern RunRecorder runRecorder;
