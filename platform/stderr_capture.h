// Holds back what libraries write to standard error while they probe for
// devices that may not exist (sound cards, displays): their lines mean nothing
// to a player, who gets one plain line of ours instead. When the probe finds
// what it wanted, the held-back text is passed on unchanged.
#pragma once

#include <unistd.h>

#include <cstdio>

namespace platform {

class StderrCapture {
  public:
    StderrCapture() {
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = dup(STDERR_FILENO);
        if (held_ == nullptr || saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) restore();
    }
    ~StderrCapture() {
        restore();
        if (held_ != nullptr) std::fclose(held_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Standard error as it was, with what was held back written to it.
    void passOn() {
        if (!restore() || held_ == nullptr) return;
        std::rewind(held_);
        char buffer[4096];
        std::size_t length;
        while ((length = std::fread(buffer, 1, sizeof buffer, held_)) > 0) {
            std::fwrite(buffer, 1, length, stderr);
        }
        std::fflush(stderr);
    }

    // Standard error as it was; what was held back is dropped.
    void drop() { restore(); }

  private:
    // True when this call put standard error back.
    bool restore() {
        if (saved_ < 0) return false;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        return true;
    }

    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace platform
