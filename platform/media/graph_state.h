// What one filter graph is: its stream, its mixer channel, where it plays
// from, and its event queue. The interfaces of platform/media.h share one
// GraphState; control calls come from one thread, the stream is decoded and
// its end reported on the audio thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/media.h"
#include "platform/media/audio_output.h"
#include "platform/media/mp3_stream.h"

namespace platform {

class GraphState final : public ChannelSource {
  public:
    GraphState() = default;
    GraphState(const GraphState&) = delete;
    GraphState& operator=(const GraphState&) = delete;
    ~GraphState();

    // Takes a mixer channel; fails when no output opens or none is free.
    HResult open();
    HResult renderFile(const wchar_t* path);

    HResult run();
    HResult stop();
    HResult seek(ReferenceTime position);

    HResult setNotifyWindow(WindowHandle window, std::uint32_t message, LParam instanceData);
    HResult getEvent(std::int32_t* code, LParam* param1, LParam* param2, std::uint32_t timeoutMs);

    void fill(std::uint8_t* out, int len) override;

  private:
    struct Event {
        std::int32_t code;
        LParam param1, param2;
    };
    static constexpr int kQueueLength = 8;

    std::uint32_t currentFrame() const;
    void playFromPosition();
    void reportEnd();

    int channel_ = -1;
    bool loaded_ = false;
    std::uint32_t frames_ = 0;

    // The audio thread's while the channel plays, the control thread's while
    // it is halted: haltChannel hands it over.
    Mp3Stream stream_;
    bool ended_ = false;  // the stream has run out since it last started

    // Control thread only.
    bool running_ = false;
    std::uint32_t startFrame_ = 0;  // where the current or next play begins
    std::uint64_t startTicks_ = 0;  // when the current play began

    // Shared with the audio thread.
    std::mutex eventLock_;
    std::condition_variable eventArrived_;
    Event queue_[kQueueLength]{};
    int queueHead_ = 0;
    int queueCount_ = 0;
    WindowHandle notifyWindow_ = nullptr;
    std::uint32_t notifyMessage_ = 0;
    LParam instanceData_ = 0;
};

}  // namespace platform
