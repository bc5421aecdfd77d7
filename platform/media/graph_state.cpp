/*
 * Carries out one graph's playback on its mixer channel: renderFile loads a stream once, run and
 * seek start the channel from startFrame_, and stop records where play reached. The play position
 * is not read back from the mixer but reckoned from the ticks since the play began, capped at the
 * stream's length. The audio thread fills the channel from the stream and, on its first short
 * read, queues a completion event under eventLock_, wakes getEvent and posts the window message.
 */
#include "platform/media/graph_state.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/window.h"

namespace platform {

GraphState::~GraphState() {
    // Halted and given back before the stream goes, so the mixer never reads it.
    if (channel_ >= 0) releaseChannel(channel_);
}

HResult GraphState::open() {
    channel_ = acquireChannel(this);
    return channel_ >= 0 ? kOk : kFailed;
}

HResult GraphState::renderFile(const wchar_t* path) {
    if (loaded_) return kWrongState;
    std::vector<std::uint8_t> bytes;
    const HResult read = readDataFile(path, bytes);
    if (failed(read)) return read;
    const HResult opened = stream_.open(std::move(bytes));
    if (failed(opened)) return opened;
    frames_ = stream_.frames();
    loaded_ = true;
    return kOk;
}

std::uint32_t GraphState::currentFrame() const {
    if (!running_) return startFrame_;
    // Elapsed milliseconds times 44100 / 1000: 500 ms after a start at frame 1000 gives 1000 +
    // 22050 = 23050, never beyond frames_.
    const std::uint64_t played = (SDL_GetTicks64() - startTicks_) * kOutputRate / 1000;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(startFrame_ + played, frames_));
}

void GraphState::playFromPosition() {
    startTicks_ = SDL_GetTicks64();
    haltChannel(channel_);               // the stream is ours from here
    if (startFrame_ >= frames_) return;  // at the end: nothing is left to play
    stream_.seek(startFrame_);
    ended_ = false;
    playChannel(channel_);
}

HResult GraphState::run() {
    if (!loaded_ || running_) return kOk;
    running_ = true;
    playFromPosition();
    return kOk;
}

HResult GraphState::stop() {
    if (!loaded_ || !running_) return kOk;
    // The position is taken before running_ clears, since currentFrame reckons elapsed time only
    // while running.
    startFrame_ = currentFrame();
    running_ = false;
    haltChannel(channel_);
    return kOk;
}

HResult GraphState::seek(ReferenceTime position) {
    if (!loaded_) return kOk;
    // Milliseconds first, clamped, so no position overflows the conversion.
    const std::uint64_t ms = static_cast<std::uint64_t>(
        std::clamp<ReferenceTime>(position / 10000, 0, static_cast<ReferenceTime>(frames_)));
    // A position of 25,000,000 (2.5 s) is 2500 ms, then 2500 * 44100 / 1000 = 110250 frames.
    startFrame_ =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(ms * kOutputRate / 1000, frames_));
    if (running_) playFromPosition();
    return kOk;
}

HResult GraphState::setNotifyWindow(WindowHandle window, std::uint32_t message,
                                    LParam instanceData) {
    std::lock_guard lock(eventLock_);
    notifyWindow_ = window;
    notifyMessage_ = message;
    instanceData_ = instanceData;
    return kOk;
}

HResult GraphState::getEvent(std::int32_t* code, LParam* param1, LParam* param2,
                             std::uint32_t timeoutMs) {
    if (code == nullptr || param1 == nullptr || param2 == nullptr) return kNullPointer;
    std::unique_lock lock(eventLock_);
    eventArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return queueCount_ > 0; });
    // Only a time-out with the queue still empty reaches here.
    if (queueCount_ == 0) return kAborted;
    const Event& event = queue_[queueHead_];
    *code = event.code;
    *param1 = event.param1;
    *param2 = event.param2;
    // The head advances round the ring and the count falls, freeing the slot for reportEnd to
    // reuse.
    queueHead_ = (queueHead_ + 1) % kQueueLength;
    --queueCount_;
    return kOk;
}

// Audio thread.
void GraphState::fill(std::uint8_t* out, int len) {
    const int got = ended_ ? 0 : stream_.read(out, len);
    if (got < len) std::memset(out + got, 0, static_cast<std::size_t>(len - got));
    // ended_ makes the end reported once per play; playFromPosition clears it before starting
    // again.
    if (got < len && !ended_) {
        ended_ = true;
        reportEnd();
    }
}

// Audio thread: queue the event and post the notification, nothing more.
void GraphState::reportEnd() {
    WindowHandle window;
    std::uint32_t message;
    LParam instanceData;
    {
        std::lock_guard lock(eventLock_);
        // A full queue nobody reads drops the newest event rather than grow.
        if (queueCount_ < kQueueLength) {
            queue_[(queueHead_ + queueCount_) % kQueueLength] = {kStreamComplete, kOk, 0};
            ++queueCount_;
        }
        window = notifyWindow_;
        message = notifyMessage_;
        instanceData = instanceData_;
    }
    // The window values were copied under the lock, so the wake and the post happen outside it.
    eventArrived_.notify_all();
    if (window != nullptr) PostWindowMessage(window, message, 0, instanceData);
}

}  // namespace platform
