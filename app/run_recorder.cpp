#include "app/run_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "app/input.h"
#include "assets/sound_bank.h"
#include "tools/trace/key_script.h"

using namespace platform;

RunRecorder runRecorder;

namespace {

// The recorder the sound bank tells of every sound.
RunRecorder* soundRecorder = nullptr;

void watchRecordedSound(std::wstring_view alias) {
    if (soundRecorder != nullptr) soundRecorder->hearSound(alias);
}

// A hard link refuses a name that is taken in one step, where a check and a
// rename would leave a moment between them; file systems without hard links
// get that check and rename. -1 with errno set when the name stays as it was.
int renameUnlessTaken(const char* from, const char* to) {
    if (::link(from, to) == 0) {
        ::unlink(from);  // if that fails, the run is saved and a copy stays beside it
        return 0;
    }
    if (errno == EEXIST) return -1;
    struct stat taken {};
    if (::lstat(to, &taken) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

}  // namespace

RunRecorder::~RunRecorder() {
    if (file_ != nullptr) std::fclose(file_);
    if (soundRecorder == this) {
        soundRecorder = nullptr;
        soundReplayWatcher = nullptr;
    }
}

bool RunRecorder::open(const std::string& path, bool force, const std::string& program,
                       const std::string& version, int edition, std::string& error) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            error = "cannot record to '" + path + "': it is a folder";
            return false;
        }
        if (!force) {
            error = "'" + path + "' already exists (--force records over it)";
            return false;
        }
    }
    // Beside the target, so the final rename stays on one file system.
    temporaryPath_ = path + "." + std::to_string(getpid()) + ".part";
    const int descriptor =
        ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 || (file_ = fdopen(descriptor, "w")) == nullptr) {
        error = "cannot record to '" + path + "': cannot create '" + temporaryPath_ +
                "': " + std::strerror(errno);
        if (descriptor >= 0) ::close(descriptor);
        temporaryPath_.clear();
        return false;
    }
    path_ = path;
    force_ = force;
    const std::string header = "# " + program + " " + version +
                               ": a run recorded in the window\n# edition " +
                               std::to_string(edition) + "\n";
    write(header.data(), header.size());
    soundRecorder = this;
    soundReplayWatcher = watchRecordedSound;
    return recording();
}

RenderTarget* RunRecorder::beginFrame(RenderTarget* target) {
    if (!recording()) return target;
    std::uint8_t held = 0;
    std::uint8_t repressed = 0;
    int index = 0;
    for (const KeyLetter& k : kKeyLetters) {
        const std::uint32_t releases = keyReleases[k.virtualKey];
        if (keyDown[k.virtualKey] != 0) {
            held |= k.bit;
            // Held on the last frame and on this one, but let go in between.
            if ((held_ & k.bit) != 0 && releases != releases_[index]) repressed |= k.bit;
        }
        releases_[index++] = releases;
    }
    if (held != held_ || repressed != 0) {
        const std::string line = std::to_string(frames_) + " " + formatKeys(held, repressed) + "\n";
        write(line.data(), line.size());
        held_ = held;
    }
    trace_.beginFrame(false);
    inFrame_ = true;
    tee_.setFirst(*target);
    return &tee_;
}

void RunRecorder::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    lastHash_ = trace_.hash();
    if (frames_ % kCheckpointPeriod == 0) {
        char line[64];
        const int size = std::snprintf(line, sizeof line, "# hash %" PRIu32 " %016" PRIx64 "\n",
                                       frames_, lastHash_);
        write(line, static_cast<std::size_t>(size));
    }
    ++frames_;
    // Lines are few (key changes and checkpoints): each frame that wrote one
    // hands it to the system, so a crash or a kill loses at most this frame.
    if (unflushed_ && recording()) {
        unflushed_ = false;
        if (std::fflush(file_) != 0) fail("cannot write", errno);
    }
}

void RunRecorder::hearSound(std::wstring_view alias) {
    if (inFrame_) trace_.recordSound(alias);
}

bool RunRecorder::finish(std::string& error) {
    if (!recording()) return true;
    inFrame_ = false;
    char tail[96];
    int size = 0;
    const std::uint32_t last = frames_ - 1;
    if (frames_ > 0 && last % kCheckpointPeriod != 0) {
        size = std::snprintf(tail, sizeof tail, "# hash %" PRIu32 " %016" PRIx64 "\n", last,
                             lastHash_);
    }
    size += std::snprintf(tail + size, sizeof tail - static_cast<std::size_t>(size),
                          "# frames %" PRIu32 "\n", frames_);
    write(tail, static_cast<std::size_t>(size));
    if (!recording()) {
        error = takeFailure();
        return false;
    }
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        const int code = errno;
        std::remove(temporaryPath_.c_str());
        error =
            "recording not saved: cannot write '" + temporaryPath_ + "': " + std::strerror(code);
        return false;
    }
    // Without --force a file that appeared meanwhile is kept, and so is the run.
    const int renamed = force_ ? std::rename(temporaryPath_.c_str(), path_.c_str())
                               : renameUnlessTaken(temporaryPath_.c_str(), path_.c_str());
    if (renamed != 0) {
        error = "recording left in '" + temporaryPath_ + "': cannot name it '" + path_ +
                "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void RunRecorder::discard() {
    if (!recording()) return;
    std::fclose(file_);
    file_ = nullptr;
    inFrame_ = false;
    std::remove(temporaryPath_.c_str());
}

std::string RunRecorder::takeFailure() {
    std::string failure;
    failure.swap(failure_);
    return failure;
}

void RunRecorder::write(const char* text, std::size_t size) {
    if (!recording()) return;
    if (std::fwrite(text, 1, size, file_) != size) {
        fail("cannot write", errno);
        return;
    }
    unflushed_ = true;
}

void RunRecorder::fail(const std::string& what, int error) {
    std::fclose(file_);
    file_ = nullptr;
    inFrame_ = false;
    std::remove(temporaryPath_.c_str());
    failure_ = "recording stopped: " + what + " '" + temporaryPath_ + "': " + std::strerror(error);
}
